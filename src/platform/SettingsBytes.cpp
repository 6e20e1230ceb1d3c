/*
 * Implements the size and damage checks that settings readers go through, and the refusal
 * exceptions they raise. ReadSettingsFileBytes counts each call and refuses a regular file above
 * MaxSettingsFileBytes both before and after reading it. ReadSettingsIniBytes adds the section
 * test of IsIniWithoutSections on top of that.
 */
#include "platform/SettingsBytes.h"

#include "platform/FileBytes.h"

#include <algorithm>
#include <atomic>

#include <sys/stat.h>

namespace qx {

ESettingsFileRefused::ESettingsFileRefused(std::string fileName, const std::string& reason)
    : EFOpenError("ファイル \"" + fileName + "\" は" + reason), FFileName(std::move(fileName)), FReason(reason)
{
}

ESettingsFileTooLarge::ESettingsFileTooLarge(std::string fileName) : ESettingsFileRefused(std::move(fileName), Reason())
{
}

ESettingsFileDamaged::ESettingsFileDamaged(std::string fileName) : ESettingsFileRefused(std::move(fileName), Reason())
{
}

std::string ESettingsFileDamaged::Reason()
{
    return "設定ファイルとして読める内容がないため読み込みません（[セクション] がひとつもありません）。"
           "このファイルはそのまま残し、既定の設定を使います。";
}

std::string ESettingsFileTooLarge::Reason()
{
    // The limit is shown in megabytes: 4 << 20 shifted right by 20 gives "4".
    return "設定ファイルとしては大きすぎるため読み込みません（" + std::to_string(MaxSettingsFileBytes >> 20) + " MB まで）。";
}

namespace {
std::atomic<long> Reads{0};
} // namespace

long SettingsFileReads() { return Reads.load(std::memory_order_relaxed); }

bool ReadSettingsFileBytes(const std::string& path, std::string& bytes)
{
    // Counted before any check, so refused and missing files count as reads too.
    Reads.fetch_add(1, std::memory_order_relaxed);
    bytes.clear();
    struct stat st {};
    // Only a regular file is measured here. If stat fails, reading goes ahead and ReadFileBytes
    // reports the outcome.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::size_t>(st.st_size) > MaxSettingsFileBytes)
        throw ESettingsFileTooLarge(path);
    const bool found = ReadFileBytes(path, bytes);
    // A file that grew after the look at its size.
    if (bytes.size() > MaxSettingsFileBytes) {
        bytes.clear();
        throw ESettingsFileTooLarge(path);
    }
    return found;
}

bool ReadSettingsIniBytes(const std::string& path, std::string& bytes)
{
    const bool found = ReadSettingsFileBytes(path, bytes);
    if (found && IsIniWithoutSections(bytes)) {
        bytes.clear();
        throw ESettingsFileDamaged(path);
    }
    return found;
}

bool IsIniWithoutSections(std::string_view bytes)
{
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    const auto blank = [&](char c) { return isControl(c) || c == ' '; };
    bool text = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // Either CR or LF ends a line, so a CR LF pair leaves an empty line between them, which
        // the blank test skips.
        start = end + 1;
        while (!line.empty() && blank(line.front())) line.remove_prefix(1);
        while (!line.empty() && blank(line.back())) line.remove_suffix(1);
        if (line.empty() || line.front() == ';' || line.starts_with("//")) continue;
        // A section line needs a name of at least one byte, so "[]" does not count while "[ a ]"
        // does.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']' &&
            std::none_of(line.begin() + 1, line.end() - 1, isControl))
            return false;
        text = true;
    }
    // An empty or all-comment text gives false, so an empty file is not taken as damaged.
    return text;
}

} // namespace qx
