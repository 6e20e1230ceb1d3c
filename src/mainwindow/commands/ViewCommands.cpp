/*
 * Gives the editor-free parts of the view and bookmark commands: byte-limited bookmark labels,
 * escaped menu captions, a validated wrap-width prompt, and the reconversion error box.
 */
#include "mainwindow/commands/ViewCommands.h"

#include "documents/MessageDialog.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/LeadByte.h"

namespace qx {

std::string BookmarkLabel(std::string_view rowText)
{
    if (rowText.size() <= BookmarkLabelBytes) return std::string(rowText);
    std::size_t end = 0;
    while (end < rowText.size()) {
        const std::size_t next = end + CharLengthAt(rowText, end);
        // The walk stops before a character that would cross the limit. For example, after 39
        // bytes a 2-byte character gives next = 41 > 40, so the text is cut at 39 and " ..." is
        // added.
        if (next > BookmarkLabelBytes) break;
        end = next;
    }
    return std::string(rowText.substr(0, end)) + " ...";
}

std::string BookmarkMenuCaption(int bookmark, std::string_view sjisLabel)
{
    std::string caption = "&" + std::to_string(bookmark) + " ";
    // The label is converted from CP932 first, so the doubling works on the UTF-8 text. For
    // example, "A&B" becomes "A&&B".
    for (char c : Cp932ToUtf8(sjisLabel)) {
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

std::optional<int> InputWrapByte(TPrompter& prompter, int currentWrapByte)
{
    std::string text = std::to_string(currentWrapByte);
    if (!prompter.InputQuery("折り返し文字数の指定", "折り返し文字数：", text)) return std::nullopt;
    int value;
    // Blanks around the number are accepted. A number of zero or less gets the first message, and
    // text that is not a number gets the second; both return nullopt.
    const bool number = TryStrToInt(TrimBlanks(text), value);
    if (number && value > 0) return value;
    ShowMessageDialog(prompter,
                      number ? "折り返し文字数には 1 以上の数を指定してください。"
                             : "「" + text + "」は正しい整数ではありません。",
                      "", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    return std::nullopt;
}

void ReportReconversionUnsupported(TPrompter& prompter)
{
    ShowMessageDialog(prompter, "サポートされていません。", "エラー", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

} // namespace qx
