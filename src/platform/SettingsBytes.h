#pragma once
// The size rule of every reader of settings files and the lists kept beside them (ini files, histories,
// tips, favourites, phrase and command lists). Such a file is read whole and split into lines, which
// costs many times its size; the largest real ones hold a few dozen kilobytes. A file above
// MaxSettingsFileBytes (a hundred times that and more) is no settings file of this program's: it is
// refused whole before anything of it is read, so the settings in use stay as they are, and like any
// file that cannot be read it is never written over.

#include "platform/Exception.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

inline constexpr std::size_t MaxSettingsFileBytes = std::size_t{4} << 20;

// A settings file the program refuses to read, and so never writes over; the message names the file
// and gives the reason.
class ESettingsFileRefused : public EFOpenError {
public:
    ESettingsFileRefused(std::string fileName, const std::string& reason);
    const std::string& FileName() const { return FFileName; }
    // The reason alone, for a message that names the file itself.
    const std::string& RefusalReason() const { return FReason; }

private:
    std::string FFileName;
    std::string FReason;
};

// A settings file refused for its size.
class ESettingsFileTooLarge : public ESettingsFileRefused {
public:
    explicit ESettingsFileTooLarge(std::string fileName);
    static std::string Reason();
};

// An ini file in which no section can be found although it holds text (binary bytes, a byte-order mark
// alone, the file saved as UTF-16 by another editor, every section line spoiled): whatever it was, the
// defaults written over it would lose it.
class ESettingsFileDamaged : public ESettingsFileRefused {
public:
    explicit ESettingsFileDamaged(std::string fileName);
    static std::string Reason();
};

// Reads the whole file as ReadFileBytes does (false when it does not exist; EFOpenError when it cannot
// be read); raises ESettingsFileTooLarge for a file larger than MaxSettingsFileBytes.
bool ReadSettingsFileBytes(const std::string& path, std::string& bytes);

// ReadSettingsFileBytes for an ini file; raises ESettingsFileDamaged for one that exists but holds no
// section (IsIniWithoutSections).
bool ReadSettingsIniBytes(const std::string& path, std::string& bytes);

// True when the text has lines that are neither blank nor comments (";", "//") and no section line
// ("[name]" with a name of text, no control bytes) at all.
bool IsIniWithoutSections(std::string_view bytes);

// How many settings files were read since the program started (every reader of settings reads through
// ReadSettingsFileBytes): what is kept in memory is read once, and no keystroke, repaint or state
// update reads a file.
long SettingsFileReads();

} // namespace qx
