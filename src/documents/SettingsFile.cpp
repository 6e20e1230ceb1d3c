/*
 * Provides what every settings file shares: a CP932 comment header, opening that turns refusals
 * into one-time reports, a write that is skipped when nothing changed, and the per-section key
 * readers and writers. ReportSettingsRefusal keeps a process-wide record of files already
 * reported, and SetSettingsRefusalReport resets that record. TKeyReader and TKeyWriter wrap one
 * TMemIniFile section, so a key list can be run once to load and once to store. The two classes
 * use matching spellings: quoted strings and colours, and styles as integers.
 */
#include "documents/SettingsFile.h"

#include "documents/GlobalState.h"
#include "documents/MessageTexts.h"
#include "documents/SettingsCodec.h"
#include "platform/Cp932.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/SettingsBytes.h"

#include <algorithm>
#include <set>


namespace qx {

TStringList SettingsFileHeader(std::string_view title)
{
    TStringList header;
    // The empty view at the end becomes the blank line between the header and the first section.
    for (std::string_view line : {title, std::string_view("//"),
                                  std::string_view("// このファイルをむやみに改変しないでください。"),
                                  std::string_view("// 正常に動作しなくなる可能性があります。"),
                                  std::string_view("// --------------------------------------------"),
                                  std::string_view()})
        header.Add(Utf8ToCp932(line));
    return header;
}

std::optional<TMemIniFile> OpenSettingsFile(const std::string& path)
{
    try {
        std::string bytes;
        ReadSettingsIniBytes(path, bytes);
        return TMemIniFile(path, bytes);
    } catch (const Exception& e) {
        // Any Exception from reading or parsing is passed on to be reported and yields nothing, so
        // start-up goes on with defaults.
        ReportSettingsRefusal(e);
        return std::nullopt;
    }
}

namespace {

// Holds the window's callback and the names of the files already reported in this run. It lives as
// a function-local static, built on first use.
struct TRefusalReport {
    std::function<void(const std::string&)> Report;
    std::set<std::string> Told;
};

TRefusalReport& RefusalReport()
{
    static TRefusalReport report;
    return report;
}

} // namespace

void SetSettingsRefusalReport(std::function<void(const std::string& text)> report)
{
    // Replacing the callback also empties Told, so every file may be reported once more.
    RefusalReport() = {std::move(report), {}};
}

void ReportSettingsRefusal(const Exception& error)
{
    const auto* refused = dynamic_cast<const ESettingsFileRefused*>(&error);
    TRefusalReport& report = RefusalReport();
    // The name is recorded only after the type and callback checks pass. A refusal with no
    // callback set therefore still leaves the file to be reported later. A second insert of the
    // same name returns false, so the file is not reported twice.
    if (!refused || !report.Report || !report.Told.insert(refused->FileName()).second) return;
    report.Report(MsgFileReadError(refused->FileName(), refused->RefusalReason()));
}

bool WriteSettingsFile(TMemIniFile& ini, std::string_view title)
{
    // The header is set before FileBytes, so the comparison below covers the exact bytes a write
    // would produce.
    ini.SetHeader(title.empty() ? TStringList() : SettingsFileHeader(title));
    try {
        // A store that changes nothing (a search run again with the same words and switches) costs a
        // read, not a flushed write.
        const std::string bytes = ini.FileBytes();
        std::string old;
        // A failed read or different content leads to the write. Any Exception from either step
        // returns false.
        if (ReadSettingsFileBytes(ini.FileName(), old) && old == bytes) return true;
        WriteFileBytesSafely(ini.FileName(), bytes);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool WriteSettingsBytes(const std::string& path, const std::string& bytes)
{
    try {
        std::string old;
        // Only a throw from this read matters. It stops the function before WriteFileBytesSafely,
        // so an unreadable file is left as it was.
        ReadSettingsFileBytes(path, old);
        WriteFileBytesSafely(path, bytes);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void WriteApplicationSection(TMemIniFile& ini, bool quotedVersion)
{
    ini.WriteString("Application", "Title", "QxEditor for Windows");
    const std::string version(VersionText);
    // Only the version is ever quoted; the title is always written bare.
    ini.WriteString("Application", "Version", quotedVersion ? AddQuotes(version) : version);
}

void TKeyReader::Bool(std::string_view key, bool& value, bool)
{
    // The current value is passed as the default, so a missing key leaves the caller's default in
    // place.
    value = FIni.ReadBool(FSection, key, value);
}

void TKeyReader::Int(std::string_view key, int& value, bool)
{
    value = FIni.ReadInteger(FSection, key, value);
}

void TKeyReader::Int(std::string_view key, int& value, TIntRange range, bool)
{
    // Both the file's value and the default are clamped. With kFontSizes, 123456789 becomes 72 and
    // 0 becomes 6.
    value = std::clamp(FIni.ReadInteger(FSection, key, value), range.Min, range.Max);
}

void TKeyReader::Str(std::string_view key, std::string& value, bool)
{
    // Checking ValueExists first keeps the default when the key is absent, instead of the empty
    // string ReadString would return.
    if (FIni.ValueExists(FSection, key)) value = StripQuotes(FIni.ReadString(FSection, key, ""));
}

void TKeyReader::Color(std::string_view key, TColor& value, bool)
{
    if (FIni.ValueExists(FSection, key))
        value = StringToColor(StripQuotes(FIni.ReadString(FSection, key, "")), value);
}

void TKeyReader::Style(std::string_view key, TFontStyles& value, bool)
{
    // The default goes through FontStylesToInt and back, so an absent key returns the same styles.
    value = IntToFontStyles(FIni.ReadInteger(FSection, key, FontStylesToInt(value)));
}

void TKeyWriter::Bool(std::string_view key, const bool& value, bool saved)
{
    // With `saved` false the key is not touched, and whatever the file already held stays.
    if (saved) FIni.WriteBool(FSection, key, value);
}

void TKeyWriter::Int(std::string_view key, const int& value, bool saved)
{
    if (saved) FIni.WriteInteger(FSection, key, value);
}

void TKeyWriter::Str(std::string_view key, const std::string& value, bool saved)
{
    // Quoted here and stripped by TKeyReader::Str, so blanks at the ends of a value survive a
    // round trip.
    if (saved) FIni.WriteString(FSection, key, AddQuotes(value));
}

void TKeyWriter::Color(std::string_view key, const TColor& value, bool saved)
{
    if (saved) FIni.WriteString(FSection, key, AddQuotes(ColorToString(value)));
}

void TKeyWriter::Style(std::string_view key, const TFontStyles& value, bool saved)
{
    if (saved) FIni.WriteInteger(FSection, key, FontStylesToInt(value));
}

} // namespace qx
