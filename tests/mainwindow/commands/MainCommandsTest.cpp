/*
 * Drives the main window's command set through the actions' names, with BindMainCommands binding
 * it to a FakeCommandHost. Each test sets up the host's editor text, caret and settings, runs
 * actions with Execute, and then checks the editor, the actions' enabled and checked states, and
 * what the host logs, launches or prompts. The fixture binds in its constructor, so every test
 * starts from a fresh host and command set. Run fails the test when Execute reports that an action
 * did not run.
 */
#include "mainwindow/commands/MainCommands.h"

#include "mainwindow/FakeCommandHost.h"
#include "documents/MessageTexts.h"
#include "dialogs/CommandTable.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

using test::FakeCommandHost;

class MainCommandsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, Host before Commands, so both exist when the
    // constructor body binds them.
    MainCommandsTest() { BindMainCommands(Commands, Host); }

    // Enabled and Checked look the action up by name and only ask the command set; they run
    // nothing.
    bool Enabled(const char* Action) { return Commands.Enabled(FindAction(Action)); }
    bool Checked(const char* Action) { return Commands.Checked(FindAction(Action)); }
    void Run(const char* Action) { ASSERT_TRUE(Commands.Execute(Action)) << Action; }
    TEditor& Editor() { return *Host.Main.Editor; }
    // The expected texts show every line ended by CRLF after an edit, even when the text that was
    // set had no final line end.
    std::string Text() { return Editor().Lines().Text(); }

    FakeCommandHost Host;
    TCommandSet Commands;
};

// Cut, delete and the indent commands need a selection and an editable document; copy needs only
// the selection. One toggle of ActionEditMode makes the document write-protected, which also
// disables deleting the current line, and the second toggle makes it editable again.
TEST_F(MainCommandsTest, SelectionCommandsFollowTheSelectionAndTheEditMode)
{
    Editor().Lines().SetText("abc\r\ndef");
    const char* onSelectionWhenEditable[] = {"ActionCut", "ActionCutKeySub", "ActionDelete", "ActionTabIndent",
                                             "ActionSpaceUnindent"};
    const char* onSelection[] = {"ActionCopy", "ActionCopyKeySub"};
    for (const char* a : onSelectionWhenEditable) EXPECT_FALSE(Enabled(a)) << a;
    for (const char* a : onSelection) EXPECT_FALSE(Enabled(a)) << a;

    Run("ActionAllSelect");
    for (const char* a : onSelectionWhenEditable) EXPECT_TRUE(Enabled(a)) << a;
    for (const char* a : onSelection) EXPECT_TRUE(Enabled(a)) << a;

    Run("ActionEditMode");  // write-protected now
    EXPECT_FALSE(Checked("ActionEditMode"));
    for (const char* a : onSelectionWhenEditable) EXPECT_FALSE(Enabled(a)) << a;
    for (const char* a : onSelection) EXPECT_TRUE(Enabled(a)) << a;
    EXPECT_FALSE(Enabled("ActionDeleteCurLine"));
    Run("ActionEditMode");
    EXPECT_TRUE(Checked("ActionEditMode"));
}

TEST_F(MainCommandsTest, ASearchHitIsCopiedCutOrDeletedOnlyWhenShownAsASelection)
{
    // Only hsSelect shows a search hit as a real selection. With hsDraw and hsCaret the hit is
    // found, but cut, copy and delete stay disabled, both in the command set and in the popup menu
    // after PopupProc refreshes it.
    for (const TEditorHitStyle style : {hsSelect, hsDraw, hsCaret}) {
        SCOPED_TRACE(style);
        Editor().Lines().SetText("abc def");
        Editor().SetHitStyle(style);
        ASSERT_TRUE(Editor().Search("def", soForward));
        for (const char* a : {"ActionCut", "ActionCopy", "ActionDelete"}) EXPECT_EQ(Enabled(a), style == hsSelect) << a;
        TEditorPopupMenu& menu = Editor().PopupMenu();
        menu.PopupProc();
        for (const TEditorMenuItem* item : {menu.CutItem, menu.CopyItem, menu.DeleteItem})
            EXPECT_EQ(item->Enabled, style == hsSelect) << item->Caption;
        if (style == hsSelect) {
            Run("ActionDelete");
            // Deleting the selected "def" from "abc def" leaves "abc " and the line end.
            EXPECT_EQ(Text(), "abc \r\n");
        }
    }
}

// Copy and cut each log one PrepareClipboardHistory call on the host, and the copied text reaches
// the fake clipboard.
TEST_F(MainCommandsTest, CutAndCopyLetTheClipboardHistoryPrepareFirst)
{
    Editor().Lines().SetText("abc");
    Run("ActionAllSelect");
    Run("ActionCopy");
    EXPECT_EQ(Host.Main.Clipboard.Content, "abc");
    Run("ActionCut");
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"PrepareClipboardHistory", "PrepareClipboardHistory"}));
    // Undo and redo follow the focused pane.
    EXPECT_TRUE(Enabled("ActionUndo"));
    // The cut made one undo step and nothing has been undone yet, so redo stays disabled until the
    // undo below.
    EXPECT_FALSE(Enabled("ActionRedo"));
    Run("ActionUndo");
    EXPECT_EQ(Text(), "abc\r\n");
    EXPECT_TRUE(Enabled("ActionRedo"));
}

TEST_F(MainCommandsTest, PasteLeavesTheCaretAfterThePastedTextOnlyWithPasteCurPos)
{
    // With PasteCurPos 1 the caret ends after the pasted "XY", at offset 2 + 2 = 4; with 0 it
    // stays at offset 2, where the paste began.
    for (const int pasteCurPos : {1, 0}) {
        SCOPED_TRACE(pasteCurPos);
        Editor().Lines().SetText("abcd");
        Host.Qx().PasteCurPos = pasteCurPos;
        // Clearing Has empties the clipboard, so paste is disabled until SetText fills it.
        Host.Main.Clipboard.Has = false;
        EXPECT_FALSE(Enabled("ActionPaste"));
        Host.Main.Clipboard.SetText("XY", false);
        Editor().SetRowCol(0, 2);
        Run("ActionPaste");
        EXPECT_EQ(Text(), "abXYcd\r\n");
        EXPECT_EQ(Editor().SelStart(), pasteCurPos ? 4 : 2);
    }
    // This toggle write-protects the document, so paste is disabled even with text on the
    // clipboard.
    Run("ActionEditMode");
    EXPECT_FALSE(Enabled("ActionPaste"));
}

// The caret at row 1, column 2 sits between "de" and "f". StartToLine selects from the text's
// start and StartToLine2 from the line's start. LineToEnd runs to the text's end and LineToEnd2 to
// the line's end. SelectNowLine takes the whole line with its CRLF.
TEST_F(MainCommandsTest, SelectionsRunFromTheCaret)
{
    const struct {
        const char* Action;
        const char* Selected;
    } cases[] = {
        {"ActionStartToLine", "abc\r\nde"},
        {"ActionStartToLine2", "de"},
        {"ActionLineToEnd", "f\r\nghi"},
        {"ActionLineToEnd2", "f"},
        {"ActionSelectNowLine", "def\r\n"},
        {"ActionSelectWord", "def"},
    };
    for (const auto& c : cases) {
        Editor().Lines().SetText("abc\r\ndef\r\nghi");
        Editor().SetRowCol(1, 2);
        Run(c.Action);
        EXPECT_EQ(Editor().SelText(), c.Selected) << c.Action;
    }
}

TEST_F(MainCommandsTest, BottomJumpAndSelectToEndReachTheVeryEndOfTheText)
{
    // A text that ends with a line end ends on the empty row after its last line.
    const struct {
        const char* Text;
        int Row, Col;
        const char* Selected;  // from row 0, column 1
    } cases[] = {
        {"abc\r\ndef\r\n", 2, 0, "bc\r\ndef\r\n"},
        {"abc\r\ndef", 1, 3, "bc\r\ndef"},
        {"abc\r\n\r\n", 2, 0, "bc\r\n\r\n"},
        {"", 0, 0, ""},
    };
    // "abc\r\ndef" ends on row 1, column 3, after "def"; "abc\r\ndef\r\n" ends on row 2, column 0.
    // The empty text ends where it starts, at 0,0, so LineToEnd then selects nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Editor().Lines().SetText(c.Text);
        Editor().SetRowCol(0, 1);
        Run("ActionBottomJump");
        EXPECT_EQ(Editor().Row(), c.Row);
        EXPECT_EQ(Editor().Col(), c.Col);
        Run("ActionTopJump");
        EXPECT_EQ(Editor().Row(), 0);
        EXPECT_EQ(Editor().Col(), 0);
        Editor().SetRowCol(0, 1);
        // LineToEnd selects from column 1 of row 0 to the same end the bottom jump reached, and
        // leaves the caret on that row.
        Run("ActionLineToEnd");
        EXPECT_EQ(Editor().SelText(), c.Selected);
        EXPECT_EQ(Editor().Row(), c.Row);
        // A jump ends the selection; the next selection starts at the caret.
        for (const char* jump : {"ActionTopJump", "ActionBottomJump"}) {
            Run("ActionAllSelect");
            Run(jump);
            EXPECT_FALSE(Editor().SelectionShown()) << jump;
            EXPECT_EQ(Editor().SelLength(), 0) << jump;
        }
    }
}

// Mark 3 sits on row 2 ("three"). Deleting row 1 moves that line up, and the mark follows it to
// row 1. A single undo brings the deleted line back.
TEST_F(MainCommandsTest, DeleteCurLineIsOneUndoStepAndKeepsTheOtherRowsMarks)
{
    Editor().Lines().SetText("one\r\ntwo\r\nthree");
    Editor().PutRowMark(2, 3);
    Editor().SetRowCol(1, 1);
    Run("ActionDeleteCurLine");
    EXPECT_EQ(Text(), "one\r\nthree\r\n");
    EXPECT_EQ(Editor().FindRowMark(3), 1);
    EXPECT_EQ(Editor().Row(), 1);
    Run("ActionUndo");
    EXPECT_EQ(Text(), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(MainCommandsTest, ViewModesGoToBothPanesAndTheSecondCopiesTheFirst)
{
    Host.Split();
    // After the toggle both panes are on. The first pane's off was flipped and copied to the
    // second, so the second pane's own true was not flipped to false.
    Host.Second->Editor->SetOverWrite(true);  // out of step: the first pane's value decides
    Run("ActionOverWriteMode");
    EXPECT_TRUE(Editor().OverWrite());
    EXPECT_TRUE(Host.Second->Editor->OverWrite());
    EXPECT_TRUE(Checked("ActionOverWriteMode"));

    const bool free = Editor().Caret().FreeCaret();
    Run("ActionFreeCursorMode");
    EXPECT_EQ(Editor().Caret().FreeCaret(), !free);
    EXPECT_EQ(Host.Second->Editor->Caret().FreeCaret(), !free);

    Run("ActionWrap");
    EXPECT_TRUE(Editor().WordWrap());
    Run("ActionNoWrap");
    EXPECT_FALSE(Editor().WordWrap());

    // Host.Split() made the split, so ActionSplit starts checked, and running it removes the
    // split.
    EXPECT_TRUE(Checked("ActionSplit"));
    Run("ActionSplit");
    EXPECT_FALSE(Host.HasSplit());
    EXPECT_FALSE(Checked("ActionSplit"));
}

// With one tab, stepping between documents and closing all are disabled. With three tabs, next
// from 2 wraps to 0 and previous from 0 wraps to 2, and first and last go to 0 and 2.
TEST_F(MainCommandsTest, DocumentStepsWrapAroundAndNeedTwoTabs)
{
    EXPECT_FALSE(Enabled("ActionNextDoc"));
    EXPECT_FALSE(Enabled("ActionAllClose")) << "one tab: nothing to close all of";
    Host.Tabs = 3;
    const struct {
        const char* Action;
        int From, To;
    } cases[] = {{"ActionNextDoc", 2, 0}, {"ActionNextDoc", 0, 1}, {"ActionPrevDoc", 0, 2},
                 {"ActionFirstDoc", 2, 0}, {"ActionLastDoc", 0, 2}};
    for (const auto& c : cases) {
        Host.Tab = c.From;
        Run(c.Action);
        EXPECT_EQ(Host.Tab, c.To) << c.Action << " from " << c.From;
    }
}

// Save is disabled until the document is modified. The log records save, quit and close-window in
// the order the actions ran.
TEST_F(MainCommandsTest, SaveIsEnabledByTheCurrentDocumentsModifiedFlag)
{
    EXPECT_FALSE(Enabled("ActionSave"));
    Editor().SetModified(true);
    Run("ActionSave");
    Run("ActionShutQxEditor");
    Run("ActionCloseQxEditor");
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"FileSave", "Quit", "CloseWindow"}));
}

// While QuoteMarksAccepted is false, the host refuses the quote-mark prompt and the text stays as
// it was. Once it is accepted, ActionUserInyou puts InyouString2 "# " before each selected line
// and ActionInyou wraps the selection in brackets. The logged EditQuoteMarks argument is 4 for
// both user-quote runs, the refused one included, and 3 for the bracket quote.
TEST_F(MainCommandsTest, QuoteCommandsAskForTheirMarksFirst)
{
    Editor().Lines().SetText("a\r\nb");
    Host.MainSettings.Option.InyouString2 = "# ";
    Run("ActionAllSelect");
    Host.QuoteMarksAccepted = false;
    Run("ActionUserInyou");
    EXPECT_EQ(Text(), "a\r\nb\r\n");
    Host.QuoteMarksAccepted = true;
    Run("ActionAllSelect");
    Run("ActionUserInyou");
    EXPECT_EQ(Text(), "# a\r\n# b\r\n");
    Run("ActionAllSelect");
    Run("ActionInyou");
    EXPECT_EQ(Text(), "[# a\r\n# b]\r\n");
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"EditQuoteMarks 4", "EditQuoteMarks 4", "EditQuoteMarks 3"}));

    // Adding line ends is enabled only under word wrap.
    EXPECT_FALSE(Enabled("ActionAddCRLF")) << "only with word wrap";
    Run("ActionWrap");
    EXPECT_TRUE(Enabled("ActionAddCRLF"));
}

// Bookmark 3 is row mark 3 on the editor together with a label in the settings, taken from the
// marked line's text: "one" on row 1. Going to the bookmark is disabled until the mark exists.
TEST_F(MainCommandsTest, BookmarksToggleOnTheCaretRowWithTheirLabelAndGoBack)
{
    Editor().Lines().SetText("zero\r\none\r\ntwo");
    Editor().SetRowCol(1, 2);
    EXPECT_FALSE(Enabled("ActionShioriGo3"));
    Run("ActionShioriSet3");
    EXPECT_TRUE(Checked("ActionShioriSet3"));
    EXPECT_EQ(Editor().FindRowMark(3), 1);
    EXPECT_EQ(Host.Qx().GetBookmark(3), "one");
    Editor().SetRowCol(0, 0);
    Run("ActionShioriGo3");
    EXPECT_EQ(Editor().Row(), 1);
    // The checked item clears the bookmark, from whichever row it is pressed on; the next press sets it
    // on the caret row.
    Editor().SetRowCol(2, 0);
    Run("ActionShioriSet3");
    EXPECT_FALSE(Editor().RowMarkExists(3));
    EXPECT_FALSE(Checked("ActionShioriSet3"));
    EXPECT_EQ(Host.Qx().GetBookmark(3), "");
    Run("ActionShioriSet3");
    EXPECT_EQ(Editor().FindRowMark(3), 2);
    EXPECT_EQ(Host.Qx().GetBookmark(3), "two");
    Run("ActionShioriSet3");
    EXPECT_FALSE(Editor().RowMarkExists(3));
    // ShioriDelAll removes the marks and unchecks their set items.
    Run("ActionShioriSet5");
    Run("ActionShioriDelAll");
    EXPECT_FALSE(Editor().RowMarkExists(5));
    EXPECT_FALSE(Checked("ActionShioriSet5"));
}

// With UseClip false, PlusCopy appends the selection to what the text clipboard already holds: "x"
// + "ab\r\ncd". BoxPaste puts the pasted lines in a column at the caret's column 1 on consecutive
// rows, "12" into row 0 and "34" into row 1.
TEST_F(MainCommandsTest, ClipboardExtensionsBoxPasteAndTheMacroRunOnTheFocusedPane)
{
    Editor().Lines().SetText("ab\r\ncd");
    EXPECT_FALSE(Enabled("ActionPlusCopy"));
    Host.MainSettings.ClipBoardViewer.UseClip = false;  // the clipboard's own text is the base
    Host.TextClipboard.Content = "x";
    Run("ActionAllSelect");
    Run("ActionPlusCopy");
    EXPECT_EQ(Host.TextClipboard.Content, "xab\r\ncd");

    Host.Main.Clipboard.SetText("12\r\n34", false);
    Editor().SetRowCol(0, 1);
    Run("ActionBoxPaste");
    EXPECT_EQ(Text(), "a12b\r\nc34d\r\n");

    // Running a macro is disabled while none has been recorded, but recording is bound.
    EXPECT_FALSE(Enabled("ActionKeyMacExe")) << "no macro yet";
    EXPECT_TRUE(Commands.Bound(FindAction("ActionKeyMacRec")));
}

TEST_F(MainCommandsTest, WrapWidthsOnBothPanesAndTheCharacterUnderTheCaret)
{
    Host.Split();
    // Each InputAnswers entry scripts one input prompt: here it is accepted with the text "36".
    Host.Prompts.InputAnswers = {{true, "36"}};
    Run("ActionSetWrapByte");
    EXPECT_EQ(Editor().WrapOption().WrapByte(), 36);
    EXPECT_EQ(Host.Second->Editor->WrapOption().WrapByte(), 36);
    // A text that is no number, or a width below 1, changes nothing and is answered in Japanese.
    const std::pair<const char*, const char*> refused[] = {
        {"abc", "「abc」は正しい整数ではありません。"},
        {"0", "折り返し文字数には 1 以上の数を指定してください。"},
        {"-3", "折り返し文字数には 1 以上の数を指定してください。"},
    };
    // Each refused input leaves the width at 36 and raises exactly one error prompt. Clearing
    // Requests keeps the next check down to that one prompt.
    for (const auto& [typed, message] : refused) {
        Host.Prompts.InputAnswers = {{true, typed}};
        Run("ActionSetWrapByte");
        EXPECT_EQ(Editor().WrapOption().WrapByte(), 36) << typed;
        ASSERT_EQ(Host.Prompts.Requests.size(), 1u) << typed;
        EXPECT_EQ(Host.Prompts.Requests[0].Text, message);
        EXPECT_EQ(Host.Prompts.Requests[0].Kind, TMsgDlgType::mtError);
        Host.Prompts.Requests.clear();
    }
    // Wrapping by the window width sets WrapByWindow. The second pane gets the first pane's
    // visible columns less 4 as its wrap width.
    Run("ActionWrapWindow");
    EXPECT_TRUE(Editor().WordWrap());
    EXPECT_TRUE(Host.Qx().WrapByWindow);
    EXPECT_EQ(Host.Second->Editor->WrapOption().WrapByte(), Editor().VisibleCols() - 4)
        << "the second pane takes the first pane's width";
    Run("ActionNoWrap");
    EXPECT_FALSE(Host.Qx().WrapByWindow);

    // The text is in CP932, so "a表" is three bytes: 'a' at column 0 and the double-byte character
    // at columns 1 and 2. Column 1 reports that character in an information prompt; column 3 is
    // past the row's end and adds no prompt.
    Editor().Lines().SetText(Utf8ToCp932("a表"));
    Editor().SetRowCol(0, 1);
    Run("ActionCharCode");
    ASSERT_EQ(Host.Prompts.Requests.size(), 1u);
    EXPECT_EQ(Host.Prompts.Requests[0].Text, MsgCharInfo(Utf8ToCp932("表")));
    EXPECT_EQ(Host.Prompts.Requests[0].Caption, "情報");
    Editor().SetRowCol(0, 3);  // past the row's end: nothing
    Run("ActionCharCode");
    EXPECT_EQ(Host.Prompts.Requests.size(), 1u);
}

TEST_F(MainCommandsTest, ANewWindowStartsTheProgramFromItsFolderOnlyWhenASecondCopyMayRun)
{
    // A new window is disabled until SecondCopy allows another copy. It then starts
    // /opt/qx/QxEditor with no arguments, in the program's own folder. A failed launch shows one
    // prompt.
    EXPECT_FALSE(Enabled("ActionQxEditor"));
    Host.SecondCopy = true;
    Run("ActionQxEditor");
    ASSERT_EQ(Host.Launch.Calls.size(), 1u);
    EXPECT_EQ(Host.Launch.Calls[0].Kind, "start");
    EXPECT_EQ(Host.Launch.Calls[0].Target, "/opt/qx/QxEditor");
    EXPECT_TRUE(Host.Launch.Calls[0].Arguments.empty());
    EXPECT_EQ(Host.Launch.Calls[0].Folder, "/opt/qx");
    Host.Launch.Result = false;
    Run("ActionQxEditor");
    EXPECT_EQ(Host.Prompts.Requests.size(), 1u);

    // Stay-on-top toggles on; a second press while the window is minimized is ignored, so the item
    // stays checked.
    Run("ActionStayOnTop");
    EXPECT_TRUE(Checked("ActionStayOnTop"));
    Host.IsMinimized = true;
    Run("ActionStayOnTop");
    EXPECT_TRUE(Checked("ActionStayOnTop")) << "ignored while minimised";
}

// Mail and home open their addresses through the launcher with the kind "open" and show nothing.
// Only a failed open adds a prompt.
TEST_F(MainCommandsTest, TheMakersAddressesOpenThroughTheDesktopAndAFailureIsShown)
{
    Run("ActionMail");
    Run("ActionHome");
    ASSERT_EQ(Host.Launch.Calls.size(), 2u);
    EXPECT_EQ(Host.Launch.Calls[0].Kind + " " + Host.Launch.Calls[0].Target, "open mailto:qxeditor@example.org");
    EXPECT_EQ(Host.Launch.Calls[1].Kind + " " + Host.Launch.Calls[1].Target, "open https://example.org/qxeditor/");
    EXPECT_TRUE(Host.Prompts.Requests.empty());
    Host.Launch.Result = false;
    Run("ActionHome");
    EXPECT_EQ(Host.Prompts.Requests.size(), 1u);
}

} // namespace
} // namespace qx
