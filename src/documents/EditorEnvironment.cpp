/*
 * Reads, writes and lists the numbered environment files. ReadEnvironmentText splits a file's
 * bytes at the word-list section into an ini part and raw word lines. EnvironmentOf fills a
 * TEditorEnvironment from that split through EnvironmentKeys and ReadHilightWordLines.
 * SaveEnvironmentFile reads the same split again before writing, so the ini sections already in
 * the file carry over. Names, the menu and the extension bindings each read the files through this
 * split and only use the [EditorEnvironment] keys.
 */
#include "documents/EditorEnvironment.h"

#include "documents/SettingsFile.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/LeadByte.h"
#include "platform/OneLine.h"
#include "platform/SettingsBytes.h"

namespace qx {

namespace {

// An environment file split at its word lists: the ini part before "[EditorHilightStrings]" and the
// lines after it.
struct TEnvironmentText {
    bool Exists = false;
    TMemIniFile Ini{std::string()};
    std::vector<std::string> WordLines;
};

bool IsHilightLine(std::string_view Line) { return SameText(TrimBlanks(Line), kHilightSection); }

// Nothing when the file exists but cannot be read or holds no section.
std::optional<TEnvironmentText> ReadEnvironmentText(const std::string& FileName)
{
    TEnvironmentText Text;
    std::string Bytes;
    try {
        // A refusal is reported and gives nothing, so a caller neither loads defaults over its
        // settings nor writes over a file it could not read.
        Text.Exists = ReadSettingsIniBytes(FileName, Bytes);
    } catch (const Exception& E) {
        ReportSettingsRefusal(E);
        return std::nullopt;
    }
    TStringList Lines;
    Lines.SetText(Bytes);
    TStringList Before;
    int I = 0;
    // Lines up to the first "[EditorHilightStrings]" line, compared trimmed and in any case,
    // become the ini part.
    for (; I < Lines.Count() && !IsHilightLine(Lines[I]); ++I) Before.Add(Lines[I]);
    for (++I; I < Lines.Count(); ++I) Text.WordLines.push_back(Lines[I]);
    Text.Ini.SetStrings(Before);
    return Text;
}

TEditorEnvironment EnvironmentOf(const TEnvironmentText& Text)
{
    TEditorEnvironment Environment;
    TKeyReader Reader(Text.Ini, kEnvironmentSection);
    Reader.Str("EnvironmentName", Environment.EnvironmentName);
    std::string Ext;
    Reader.Str("FileExt", Ext);
    TStringList Patterns;
    // Only pieces ending in ";" survive, so "*.txt;*.log" yields just "*.txt"; the writer ends
    // every pattern with ";" for this reason.
    SplitBySemicolon(Ext, Patterns);
    Environment.FileExt = Patterns.Items();
    EnvironmentKeys(Reader, Environment);
    ReadHilightWordLines(Text.WordLines, Environment.HilightWords);
    return Environment;
}

TStringList EnvironmentHeader()
{
    TStringList Header;
    // Three header lines, converted to CP932: the title, a rule and an empty line.
    for (std::string_view Line : {kEnvironmentTitle, std::string_view("// --------------------------------------------"),
                                  std::string_view()})
        Header.Add(Utf8ToCp932(Line));
    return Header;
}

} // namespace

std::string CutHilightWord(std::string_view Word)
{
    std::size_t End = 0;
    while (End < Word.size()) {
        // A lead byte is counted with its trail byte, so a double-byte character is never split; a
        // lead byte in the last position counts alone. Example: 99 single bytes and then a
        // two-byte character give Next = 101 > 100, so the word is cut to 99 bytes.
        const std::size_t Next = End + ((IsDBCSLeadByte(Word[End]) && End + 1 < Word.size()) ? 2 : 1);
        if (Next > kHilightWordMax) break;
        End = Next;
    }
    return std::string(Word.substr(0, End));
}

void ReadHilightWordLines(const std::vector<std::string>& Lines, std::vector<std::string> (&Words)[3])
{
    for (auto& List : Words) List.clear();
    for (const std::string& Line : Lines) {
        // The brackets are not checked, only the second byte. "[2]abc" goes into list 1 as "abc",
        // and "[2]" alone gives an empty word.
        if (Line.size() < 2 || Line[1] < '1' || Line[1] > '3') continue;
        Words[Line[1] - '1'].push_back(CutHilightWord(Line.size() > 3 ? std::string_view(Line).substr(3) : ""));
    }
}

TKinsokuStrings KinsokuStrings(int Level, const TEditorEnvironment& Environment)
{
    // The presets are converted once, on the first call. Level 1 takes index 0 and level 2 takes
    // index 1.
    static const TKinsokuStrings Presets[2] = {
        {Utf8ToCp932("、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』!),.:;?]}｡｣､･ｰﾞﾟ"), Utf8ToCp932("（［｛「『([{｢"),
         Utf8ToCp932("、。，．,.｡､")},
        {Utf8ToCp932("、。，．・：；？！゛゜ヽヾゝゞ々ー’”）〕］｝〉》」』】°′″℃￠％ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
                     "!%),.:;?]}｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ"),
         Utf8ToCp932("‘“（〔［｛〈《「『【￥＄$([\\{｢"), Utf8ToCp932("、。，．,.｡､")},
    };
    switch (Level) {
    case 0: return {};
    case 1:
    case 2: return Presets[Level - 1];
    // Negative levels and every level above 2 take the environment's own strings.
    default: return {Environment.FollowString, Environment.LeadString, Environment.PunctuationString};
    }
}

std::string EnvironmentFileName(const TGlobalState& State, int N)
{
    return State.ProgramFile("qxeenv" + std::to_string(N) + ".ini");
}

std::optional<TEditorEnvironment> LoadEnvironmentFile(const std::string& FileName)
{
    const std::optional<TEnvironmentText> Text = ReadEnvironmentText(FileName);
    if (!Text) return std::nullopt;
    return EnvironmentOf(*Text);
}

bool SaveEnvironmentFile(const TEditorEnvironment& Environment, const std::string& FileName)
{
    // An unreadable old file means nothing is written at all.
    std::optional<TEnvironmentText> Text = ReadEnvironmentText(FileName);
    if (!Text) return false;
    TMemIniFile& Ini = Text->Ini;
    WriteApplicationSection(Ini, true);
    TKeyWriter Writer(Ini, kEnvironmentSection);
    Writer.Str("EnvironmentName", Environment.EnvironmentName);
    std::string Ext;
    // Each pattern ends with ";", which is the form SplitBySemicolon reads back.
    for (const std::string& Pattern : Environment.FileExt) Ext += Pattern + ";";
    Writer.Str("FileExt", Ext);
    EnvironmentKeys(Writer, Environment);
    Ini.SetHeader(EnvironmentHeader());

    std::string Bytes = Ini.FileBytes();
    Bytes.append(kHilightSection).append("\r\n");
    // Words are written after the ini bytes, in list order. A word that IsOneLine rejects is left
    // out, since it could not be read back as one "[n]" line.
    for (int List = 0; List < 3; ++List)
        for (const std::string& Word : Environment.HilightWords[List])
            if (IsOneLine(Word))
                Bytes.append("[").append(1, static_cast<char>('1' + List)).append("]").append(Word).append("\r\n");
    try {
        // Any Exception from the write becomes false.
        WriteFileBytesSafely(FileName, Bytes);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

std::optional<TEditorEnvironment> LoadEnvironmentToDialog(const TGlobalState& State, const std::string& FileName, int N)
{
    return LoadEnvironmentFile(FileName.empty() ? EnvironmentFileName(State, N) : FileName);
}

bool SaveEnvironment(const TGlobalState& State, TEditorEnvironment Environment, const std::string& Name, int N,
                     const std::string& FileName)
{
    // Environment is taken by value, so this name does not reach the caller's copy.
    Environment.EnvironmentName = Name;
    return SaveEnvironmentFile(Environment, FileName.empty() ? EnvironmentFileName(State, N) : FileName);
}

std::string ReadEnvironmentName(const TGlobalState& State, int N)
{
    const std::optional<TEnvironmentText> Text = ReadEnvironmentText(EnvironmentFileName(State, N));
    std::string Name;
    if (Text) TKeyReader(Text->Ini, kEnvironmentSection).Str("EnvironmentName", Name);
    return Name;
}

std::vector<std::string> ListEnvironmentNames(const TGlobalState& State)
{
    // Entry 0 is always this name, whatever environment 0's file holds.
    std::vector<std::string> Names{Utf8ToCp932("標準")};
    for (int N = 1; N < EnvironmentCount; ++N) {
        std::string Name = ReadEnvironmentName(State, N);
        // The list stops at the first unnamed environment, so named ones after a gap are not
        // listed.
        if (Name.empty()) break;
        Names.push_back(std::move(Name));
    }
    return Names;
}

void SplitBySemicolon(std::string_view Text, TStringList& Strings)
{
    Strings.Clear();
    // Text after the last ";" is dropped, and ";;" gives an empty piece.
    for (std::size_t Start = 0, End; (End = Text.find(';', Start)) != std::string_view::npos; Start = End + 1)
        Strings.Add(std::string(Text.substr(Start, End - Start)));
}

void BindEnvironmentFileExts(TGlobalState& State)
{
    for (int N = 0; N < EnvironmentCount; ++N) {
        const std::optional<TEnvironmentText> Text = ReadEnvironmentText(EnvironmentFileName(State, N));
        if (!Text) continue;  // unreadable: the list stays as it was
        std::string Ext;
        TKeyReader(Text->Ini, kEnvironmentSection).Str("FileExt", Ext);
        SplitBySemicolon(Ext, State.EnvExtList[N]);  // a missing file reads as empty
    }
}

int EnvironmentIndexOfExt(const TGlobalState& State, std::string_view Pattern)
{
    for (int N = 0; N < EnvironmentCount; ++N)
        if (State.EnvExtList[N].IndexOf(Pattern) >= 0) return N;
    // A pattern found in environment 0's list and a pattern found nowhere both give 0.
    return 0;
}

std::string EnvironmentPatternOf(std::string_view FileName)
{
    const std::size_t Slash = FileName.rfind('/');
    const std::size_t Dot = FileName.rfind('.');
    // A dot before the last slash belongs to a folder name: "a.b/c" gives "*". A name ending in a
    // dot, such as "file.", gives "*.".
    if (Dot == std::string_view::npos || (Slash != std::string_view::npos && Dot < Slash)) return "*";
    return "*" + std::string(FileName.substr(Dot));
}

void EraseEnvironmentSection(const TGlobalState& State, int N)
{
    std::optional<TMemIniFile> Ini = OpenSettingsFile(State.ProgramFile(IniFileName));
    // The section name is the environment section plus N, for example "EditorEnvironment3".
    const std::string Section = std::string(kEnvironmentSection) + std::to_string(N);
    // Nothing is written when the file does not open or the section is absent.
    if (!Ini || !Ini->SectionExists(Section)) return;
    Ini->EraseSection(Section);
    WriteSettingsFile(*Ini, kMainSettingsTitle);
}

std::vector<TMenuItemModel> BuildEditorEnvMenu(const TGlobalState& State)
{
    // Item N - 1 stands for environment N, and environment 0 has no item.
    std::vector<TMenuItemModel> Items(EnvironmentCount - 1);
    for (int N = 1; N < EnvironmentCount; ++N) {
        const std::string Name = ReadEnvironmentName(State, N);
        TMenuItemModel& Item = Items[N - 1];
        Item.Visible = !Name.empty();
        // The leading "&N" makes the digit the item's access key; the doubled ampersands keep the
        // name's own "&" shown as text.
        if (Item.Visible) Item.Caption = "&" + std::to_string(N) + " " + EscapeAmpersands(Cp932ToUtf8(Name));
    }
    return Items;
}

} // namespace qx
