/*
 * Tests the view commands' helpers: cutting a Shift-JIS row into a bookmark label, building a
 * bookmark's menu caption, asking for the wrap width, and reporting that reconversion is
 * unsupported. Rows are built with Utf8ToCp932, so every length in the label cases is a Shift-JIS
 * byte count. The prompt tests use a ScriptedMessagePrompter that plays back the scripted answers
 * and records each input dialog and message box for checking.
 */
#include "mainwindow/commands/ViewCommands.h"

#include "platform/Cp932.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(BookmarkLabel, CutsAtTheLastCharacterBoundaryWithinFortyBytes)
{
    const std::string a40(40, 'a');
    const std::string small20 = [] {
        std::string s;
        for (int i = 0; i < 20; ++i) s += Utf8ToCp932("ぁ");  // 82 9F: the trail byte looks like a lead byte
        return s;
    }();
    struct Case {
        std::string Row;
        std::string Label;
    };
    // Two-byte characters show the boundary rule: 39 'a' plus "あ" is 41 bytes, and keeping "あ"
    // would end at byte 41, so the label keeps the 39 letters.
    const Case cases[] = {
        {"", ""},
        {a40, a40},
        {a40 + "a", a40 + " ..."},
        {std::string(60, 'a'), a40 + " ..."},
        {std::string(39, 'a') + Utf8ToCp932("あ"), std::string(39, 'a') + " ..."},
        {std::string(38, 'a') + Utf8ToCp932("あ") + "b", std::string(38, 'a') + Utf8ToCp932("あ") + " ..."},
        {small20 + "b", small20 + " ..."},
        // Byte 40 is the lead byte of the twentieth character: the label stops before it, never past the row.
        {"a" + small20, "a" + small20.substr(0, 38) + " ..."},
    };
    // The row is printed as UTF-8 so that a failing case is readable.
    for (const Case& c : cases) EXPECT_EQ(BookmarkLabel(c.Row), c.Label) << Cp932ToUtf8(c.Row);
}

TEST(BookmarkMenuCaption, DigitThenTheLabelShownAsItIs)
{
    EXPECT_EQ(BookmarkMenuCaption(3, Utf8ToCp932("見出し")), "&3 見出し");
    // The leading "&3" makes the digit the accelerator, and an "&" in the label is doubled so that
    // it shows as itself.
    EXPECT_EQ(BookmarkMenuCaption(0, "a&b"), "&0 a&&b");
    EXPECT_EQ(BookmarkMenuCaption(9, ""), "&9 ");
}

TEST(InputWrapByte, TakesTheNumberTypedAndRefusesAnythingElse)
{
    struct Case {
        bool Accepted;
        std::string Typed;
        std::optional<int> Result;
        std::size_t Messages;
    };
    // Surrounding spaces are trimmed and "$50" is read as hexadecimal, giving 80. Zero, negative,
    // non-numeric, empty or overflowing text gives one error box and no result. A declined dialog
    // gives no result and no message, even for valid text.
    const Case cases[] = {
        {true, "80", 80, 0},  {true, " 72 ", 72, 0},          {true, "$50", 80, 0},
        {true, "abc", std::nullopt, 1}, {true, "", std::nullopt, 1}, {true, "99999999999", std::nullopt, 1},
        {true, "0", std::nullopt, 1},   {true, "-5", std::nullopt, 1}, {true, "1", 1, 0},
        {false, "100", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        test::ScriptedMessagePrompter prompter;
        prompter.InputAnswers = {{c.Accepted, c.Typed}};
        EXPECT_EQ(InputWrapByte(prompter, 70), c.Result) << c.Typed;
        ASSERT_EQ(prompter.Requests.size(), c.Messages) << c.Typed;
        if (c.Messages) {
            EXPECT_EQ(prompter.Requests[0].Kind, TMsgDlgType::mtError) << c.Typed;
        }
        // The dialog is shown exactly once, even after an error, with the current width 70 as its
        // starting text.
        ASSERT_EQ(prompter.Inputs.size(), 1u);
        EXPECT_EQ(prompter.Inputs[0].Caption, "折り返し文字数の指定");
        EXPECT_EQ(prompter.Inputs[0].Prompt, "折り返し文字数：");
        EXPECT_EQ(prompter.Inputs[0].Initial, "70");
    }
}

TEST(ReportReconversionUnsupported, SaysSoInAnErrorBox)
{
    test::ScriptedMessagePrompter prompter;
    ReportReconversionUnsupported(prompter);
    ASSERT_EQ(prompter.Requests.size(), 1u);
    EXPECT_EQ(prompter.Requests[0].Text, "サポートされていません。");
    EXPECT_EQ(prompter.Requests[0].Caption, "エラー");
    EXPECT_EQ(prompter.Requests[0].Kind, TMsgDlgType::mtError);
    EXPECT_EQ(prompter.Requests[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbOK}));
}

} // namespace
} // namespace qx
