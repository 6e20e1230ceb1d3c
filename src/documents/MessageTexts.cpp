/*
 * Builds the UTF-8 texts of the program's recurring messages from file names, counts, line numbers
 * and text taken from the document. Each builder joins fixed Japanese phrases and its arguments
 * through Join. Shift-JIS arguments pass through Cp932ToUtf8 first, while names and dates go in
 * unchanged. Three private helpers do the shared work: Hex spells a byte or code, LinesText spells
 * changed-line lists, and FormatFileDate spells the dates that MsgFileChangedOutside shows.
 */
#include "documents/MessageTexts.h"

#include "documents/DocumentCodec.h"
#include "documents/DocumentCodes.h"
#include "documents/UnicodeCoding.h"
#include "platform/Cp932.h"
#include "platform/LeadByte.h"

#include <cstdio>

namespace qx {

namespace {

// Concatenates the parts in order, so a builder can mix literals, views and temporary strings in
// one braced list.
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

// Gives upper-case hex padded with zeros to at least `digits` places: Hex(0x8, 2) is "08". Eight
// hex digits at most fit an unsigned value, so the 16-byte buffer holds any result.
std::string Hex(unsigned value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

} // namespace

std::string MsgFileCannotOpen(std::string_view FileName)
{
    return Join({FileName, "\n", "ファイルが開けません。ファイル名が正しいか確認してください。"});
}

std::string MsgFilesCannotOpen(const std::vector<std::string>& FileNames)
{
    // One name goes to the single-file text. An empty list falls through, runs no loop pass and
    // gives the sentence alone.
    if (FileNames.size() == 1) return MsgFileCannotOpen(FileNames.front());
    std::string names;
    // With 12 names, the first 10 are listed one a line and the next line reads "ほか 2 個のファイル".
    for (std::size_t i = 0; i < FileNames.size() && i < MaxNamesInMessage; ++i) names += FileNames[i] + "\n";
    if (FileNames.size() > MaxNamesInMessage)
        names += "ほか " + std::to_string(FileNames.size() - MaxNamesInMessage) + " 個のファイル\n";
    return names + "ファイルが開けません。ファイル名が正しいか確認してください。";
}

std::string MsgFileLocked(std::string_view FileName)
{
    return Join({FileName, "\n", "ファイルが他のプロセスによってロックされています。", "\r\n", "読み取り専用で開きます。"});
}

std::string MsgFileOpenError(std::string_view FileName)
{
    return Join({FileName, "\n", "エラーでファイルを開くことができません。"});
}

std::string MsgDocumentModified(std::string_view FileName)
{
    return Join({FileName, "\n", "が変更されています。", "\n\n", "文書を保存しますか?"});
}

std::string MsgProjectModified(std::string_view ProjectName)
{
    return Join({"プロジェクト：", ProjectName, "\n", "が変更されています。", "\n\n", "プロジェクトを保存しますか?"});
}

std::string MsgFileExists(std::string_view FileName)
{
    return Join({FileName, "\n", "このファイルはすでに存在しています。", "\n\n", "上書きしますか?"});
}

std::string MsgReloadWithCode(std::string_view FileName, int CharType)
{
    const TCharCode* Code = FindCharType(CharType);
    // A CharType that FindCharType does not know leaves the brackets empty rather than failing.
    const std::string_view Name = Code ? Code->LongName : std::string_view();
    return Join({FileName, "\n", "の編集内容は破棄されます。", "\n\n", "文字コード[", Name, "]で読み直してよろしいですか?"});
}

std::string MsgSearchNotFound(std::string_view SjisPattern)
{
    // The pattern is document text in Shift-JIS, so it is converted before it joins the UTF-8
    // message.
    return Join({"検索文字列：[", Cp932ToUtf8(SjisPattern), "]", "\r\n", "は見つかりませんでした。"});
}

std::string MsgReplaceConfirm(std::string_view SjisFindText, std::string_view SjisReplaceText)
{
    return Join({Cp932ToUtf8(SjisFindText), " を", "\r\n", Cp932ToUtf8(SjisReplaceText), " に 置き換えますか?"});
}

std::string MsgCharInfo(std::string_view SjisChar)
{
    // An empty character, such as a caret past the text's end, gives an empty text.
    if (SjisChar.empty()) return {};
    const auto S1 = static_cast<unsigned char>(SjisChar[0]);
    // Two bytes are shown as one character only when the first is a lead byte. Otherwise only the
    // first byte is shown, labelled ANSI.
    if (SjisChar.size() >= 2 && IsDBCSLeadByte(S1)) {
        const auto S2 = static_cast<unsigned char>(SjisChar[1]);
        // The width of 2 is only a minimum, so a 16-bit JIS code still prints all four of its
        // digits.
        return Join({"文字: ", Cp932ToUtf8(SjisChar.substr(0, 2)), "\r\n", "Shift-JIS: ", Hex(S1, 2), Hex(S2, 2),
                     "\r\n", "JIS: ", Hex(SjisCodeToJisCode(S1 << 8 | S2), 2)});
    }
    return Join({"文字: ", Cp932ToUtf8(SjisChar.substr(0, 1)), "\r\n", "ANSI: ", Hex(S1, 2), "\r\n"});
}

std::string MsgFileChangedOutside(std::string_view FileName, std::string_view DateNow, std::string_view DateAtLoad)
{
    return Join({FileName, "\n", "は、他のアプリケーションによって書き換えられています。", "\n\n", "読み込み時： ", DateAtLoad,
                 "  ", "現在： ", DateNow, "\n\n", "読み直しますか?"});
}

std::string MsgShellOpenFailed(std::string_view Name)
{
    return Join({Name, "\r\n", "関連付けられたアプリケーションの起動に失敗したか、", "またはファイルが見つかりません。"});
}

namespace {

// "行: 3, 10, 12" with " ほか" when there are more lines than are named.
std::string LinesText(const std::vector<std::size_t>& Lines)
{
    std::string text = "行: ";
    for (std::size_t i = 0; i < Lines.size() && i < kChangedLinesShown; ++i)
        text += (i ? ", " : "") + std::to_string(Lines[i]);
    return Lines.size() > kChangedLinesShown ? text + " ほか" : text;
}

} // namespace

std::string MsgCharactersReplaced(std::string_view FileName, std::size_t Count, std::string_view Mark,
                                  const std::vector<std::size_t>& Lines)
{
    return Join({FileName, "\n", std::to_string(Count), " 文字がShift-JISで表せないため「", Mark, "」に置き換えられました。",
                 "\n", LinesText(Lines), "\n\n", "このファイルに上書き保存すると、元の文字は失われます。"});
}

std::string MsgCharactersRewritten(std::string_view FileName, std::size_t Count, const std::vector<std::size_t>& Lines)
{
    return Join({FileName, "\n", std::to_string(Count), " 文字が補助漢字(JIS X 0212)の符号で書かれています。", "\n",
                 LinesText(Lines), "\n\n", "保存すると、これらの文字はJIS X 0208などの別の符号で書き込まれます。"});
}

std::string MsgReplacedCharactersWillBeLost(std::string_view FileName, std::size_t Count)
{
    return Join({FileName, "\n", "読み込み時に ", std::to_string(Count), " 文字がShift-JISで表せないため置き換えられています。",
                 "\n", "上書き保存すると、ファイルから ", std::to_string(Count), " 文字が失われます。", "\n\n",
                 "［はい］：上書き保存 , ［いいえ］：名前を付けて保存 , ［キャンセル］：保存しない"});
}

std::string MsgNulBytesReplaced(std::string_view FileName, std::size_t Count)
{
    return Join({FileName, "\n", std::to_string(Count), " 個のNULバイトが空白に置き換えられました。",
                 "保存するとNULバイトは空白として書き込まれます。"});
}

std::string MsgPastedCharactersReplaced(std::size_t Count)
{
    return Join({std::to_string(Count), " 文字がShift-JISで表せないため「?」に置き換えて貼り付けました。"});
}

std::string MsgCharactersWillBeLost(std::string_view FileName, std::size_t Count)
{
    return Join({FileName, "\n", std::to_string(Count), " 文字が保存する文字コードで表せないため失われます。", "\n\n",
                 "保存してよろしいですか?"});
}

std::string MsgNotInCharCode(std::string_view FileName, std::string_view CodeName)
{
    return Join({FileName, "\n", "このファイルは", CodeName, "ではないため開けません。"});
}

std::string MsgFileReadError(std::string_view FileName, std::string_view Reason)
{
    return Join({FileName, "\n", "ファイルを読み込めませんでした。", "\n", Reason});
}

std::string MsgFileWriteError(std::string_view FileName, std::string_view Reason)
{
    return Join({FileName, "\n", "ファイルを保存できませんでした。元のファイルはそのまま残っています。", "\n", Reason});
}

std::string MsgSjisOrEuc()
{
    return Join({"Shift-JISまたはEUCで文字コードを判別できませんでした。", "\n", "EUCとして開いてよろしいですか。", "\n", "\n",
                 "［はい］：EUCで開く , ［いいえ］：Shift-JISで開く"});
}

std::string FormatFileDate(std::time_t Time)
{
    std::tm Local{};
    // Converts to local time with localtime_r. tm_year counts from 1900 and tm_mon from 0, hence
    // the corrections below.
    localtime_r(&Time, &Local);
    char buffer[64];
    // The hour is unpadded while minutes and seconds take two places, so 9 hours 7 minutes shows
    // as "9:07".
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %d:%02d:%02d", Local.tm_year + 1900, Local.tm_mon + 1,
                  Local.tm_mday, Local.tm_hour, Local.tm_min, Local.tm_sec);
    return buffer;
}

} // namespace qx
