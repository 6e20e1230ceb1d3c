// The find, replace and grep windows driven through their controls without exec(): what they show,
// what their buttons hand to the logic, and the grep window's state while a run goes on.

#include "dialogs/qt/QxGrepDialog.h"
#include "dialogs/qt/QxSearchDialogs.h"

#include "../FakeGrepHost.h"
#include "documents/GlobalState.h"
#include "platform/Cp932.h"
#include "platform/Prompter.h"
#include "platform/qt/WindowPlacement.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace qx::test {
namespace {

// Builds a QString from UTF-8 bytes, so the Japanese literals can be compared with the texts the
// windows show.
QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

// Each test gets a fresh temporary folder as the program folder, so any history or settings the
// windows save there do not carry over into the next test.
struct SearchWindowTest : ::testing::Test {
    TempDir dir;
    TGlobalState state;
    SearchWindowTest()
    {
        state.ProgramFolder = dir.Path() + "/";
        // Sets up the global lists that the windows read their history from, such as FindHistory
        // and ReplaceHistory.
        CreateGlobalLists(state);
    }
};

TEST_F(SearchWindowTest, FindDialogHandsItsControlsToTheSearch)
{
    // The flag is false here and true for the replace window below.
    TFindDialogModel model(state, false);
    TFindDialog dialog(model);
    // Showing the window and pressing OK once puts "前回" into the history, which the run below then
    // finds as the newest entry.
    dialog.FormShow(nullptr);
    dialog.FindTextComboBox->setEditText(U("前回"));
    dialog.OKButton->click();
    EXPECT_EQ(dialog.windowTitle(), U("検索"));
    // Checks that the member and the child found by its object name are the same widget.
    EXPECT_EQ(dialog.findChild<QComboBox*>("FindTextComboBox"), dialog.FindTextComboBox);
    EXPECT_EQ(dialog.DirectRadioGroup->title(), U(" 検索範囲 "));
    EXPECT_EQ(dialog.EscapeCheck->text(), U("改行：\\n, TAB：\\t, \\：\\\\(&E)"));

    // ExecuteFind over a run that uses the window as a person would.
    std::string text;
    TEditorSearchOptions options = 0;
    // Takes the place of exec(): it drives the controls as a user would and returns the result
    // that exec() would have returned.
    const TRunModal run = [&](TFindDialogModel&) {
        dialog.FormShow(nullptr);
        EXPECT_EQ(dialog.FindTextComboBox->currentText(), U("前回")) << "the newest entry";
        EXPECT_TRUE(dialog.DirectRadio[0]->isChecked());
        dialog.FindTextComboBox->setEditText(U("漢字\\t"));
        dialog.EscapeCheck->setChecked(true);
        dialog.MatchCaseCheck->setChecked(true);
        dialog.DirectRadio[1]->setChecked(true);
        dialog.OKButton->click();
        return dialog.result();
    };
    // ExecuteFind calls run and, on OK, reads the text and the options back out of the window.
    ASSERT_TRUE(ExecuteFind(dialog.Model(), run, nullptr, text, options));
    // The escape box turned the typed "\t" into a real tab, and the text comes back in CP932.
    EXPECT_EQ(text, Utf8ToCp932("漢字\t"));
    // Match case with DirectRadio[1] gives soMatchCase alone; the default radio, DirectRadio[0],
    // adds soForward, as the replace test shows.
    EXPECT_EQ(options, soMatchCase);
    // The history keeps the pattern as it was typed, before its escapes were turned into
    // characters.
    EXPECT_EQ(state.FindHistory[0], Utf8ToCp932("漢字\\t"));

    dialog.FormShow(nullptr);
    // Two entries: "前回" and "漢字\t".
    EXPECT_EQ(dialog.FindTextComboBox->count(), 2);
    EXPECT_TRUE(dialog.EscapeCheck->isChecked()) << "the options were stored";
    EXPECT_TRUE(dialog.DirectRadio[1]->isChecked());
    dialog.ReplaceCancelButton->click();
    EXPECT_EQ(dialog.result(), mr::Cancel);
}

TEST_F(SearchWindowTest, ReplaceDialogClosesWithOkOrAll)
{
    TFindDialogModel model(state, true);
    TReplaceDialog dialog(model);
    EXPECT_EQ(dialog.windowTitle(), U("置換"));
    EXPECT_EQ(dialog.AllReplaceButton->text(), U("すべて置換(&A)"));
    // Both closing buttons go through the same steps, and each must leave its own result and its
    // own step flag.
    for (QPushButton* button : {dialog.OKButton, dialog.AllReplaceButton}) {
        dialog.FormShow(nullptr);
        // The replacement field starts empty on every showing, even after the previous round
        // stored "ｂ".
        EXPECT_EQ(dialog.ReplaceText->currentText(), QString()) << "the replacement starts empty";
        dialog.FindText->setEditText("a");
        dialog.ReplaceText->setEditText(U("ｂ"));
        dialog.ReplaceConfirmCheck->setChecked(false);
        button->click();
        const bool all = button == dialog.AllReplaceButton;
        EXPECT_EQ(dialog.result(), all ? mr::All : mr::Ok);
        // No radio was touched, so the default direction gives soForward; the button decides
        // between soReplaceAll and soReplaceStep.
        EXPECT_EQ(dialog.Model().Options(), soForward | (all ? soReplaceAll : soReplaceStep));
        EXPECT_EQ(dialog.Model().Controls.ReplaceText, Utf8ToCp932("ｂ"));
    }
    // The same "ｂ" was entered in both rounds, but the history holds it only once.
    EXPECT_EQ(state.ReplaceHistory.Count(), 1);
    // "全文検索(&A)" and "すべて置換(&A)" share their letter: Alt+A replaces all.
    dialog.FormShow(nullptr);
    dialog.FindText->setEditText("a");
    // Clears the previous result, so the wait below sees only the result of the key press.
    dialog.setResult(0);
    dialog.show();
    // The window has to be active before the Alt key press reaches its mnemonics.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.result() != 0; }, 2000));  // a mnemonic clicks after a moment
    EXPECT_EQ(dialog.result(), mr::All);
    // DirectRadio[2] uses the same letter, yet the result was All, so Alt+A went to the
    // replace-all button.
    EXPECT_EQ(dialog.DirectRadio[2]->text(), U("全文検索(&A)"));
}

struct GrepWindowTest : SearchWindowTest {
    FakeGrepHost host;
    TGrepDialog dialog{state, host};
    // A zero interval makes the run poll as often as it can, so OnPoll gets to look at the window
    // even while the short runs here are going.
    GrepWindowTest() { dialog.Model().Grep().Poll.Interval = std::chrono::milliseconds(0); }
    // The files searched, apart from the settings the dialog writes into the program folder.
    std::string Data(const std::string& Name = "") { return dir.File("data") + (Name.empty() ? "" : "/" + Name); }
    void Put(const std::string& Name, const std::string& Bytes)
    {
        // Creating folders that already exist is harmless, so Put can be called for every file.
        std::filesystem::create_directories(Data());
        WriteBytes(Data(Name), Bytes);
    }
};

TEST_F(GrepWindowTest, RunsFromTheControlsAndLocksThemWhileRunning)
{
    Put("a.txt", Utf8ToCp932("一\r\n二 hit\r\n"));
    Put("b.txt", "hit\n");
    // Takes the place of the folder browser that Button1 opens.
    dialog.ChooseFolder = [&] { return Data(); };
    dialog.FormShow(Utf8ToCp932("選択"));
    EXPECT_EQ(dialog.windowTitle(), U("Grepの実行"));
    EXPECT_EQ(dialog.ComboBox1->currentText(), U("選択"));
    EXPECT_EQ(dialog.CancelButton->text(), U("閉じる"));
    dialog.Button1->click();
    EXPECT_EQ(dialog.ComboBox2->currentText().toStdString(), Data() + "/*.*");
    dialog.ComboBox1->setEditText("hit");

    std::vector<QString> titles;
    // Runs while the search is busy: it records each title and checks that the controls are locked
    // and that the close button reads CANCEL.
    host.OnPoll = [&] {
        titles.push_back(dialog.windowTitle());
        EXPECT_FALSE(dialog.OKButton->isEnabled());
        EXPECT_FALSE(dialog.ComboBox1->isEnabled());
        EXPECT_FALSE(dialog.CheckBoxSubDir->isEnabled());
        EXPECT_EQ(dialog.CancelButton->text(), U("CANCEL"));
    };
    // The click returns only after the whole run has finished.
    dialog.OKButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(host.Docs.size(), 1u);
    EXPECT_EQ(host.Names[0], "Grep \"hit\"");
    // Each hit is written as the path, "(line number) :" and the line, ending in CRLF; the LF line
    // of b.txt comes out with CRLF too.
    EXPECT_EQ(host.Text(), Utf8ToCp932(Data("a.txt") + "(2) :二 hit\r\n" + Data("b.txt") + "(1) :hit\r\n"));
    // During the run the title names the file being searched.
    EXPECT_NE(std::find(titles.begin(), titles.end(), U("Grepの実行 \"b.txt\"")), titles.end());
    EXPECT_TRUE(dialog.OKButton->isEnabled());
    EXPECT_EQ(dialog.CancelButton->text(), U("閉じる"));
    EXPECT_EQ(dialog.windowTitle(), U("Grepの実行"));
}

TEST_F(GrepWindowTest, ALongHistoryEntryLeavesTheWindowItsWidthAndOnTheScreen)
{
    Put("a.txt", "x\r\n");
    dialog.ChooseFolder = [&] { return Data(); };
    dialog.FormShow("x");
    dialog.adjustSize();
    CentreOnScreen(dialog);
    // The width with a short pattern is the reference for the long one below.
    const int width = dialog.width();
    // A whole document once taken as the pattern goes into the history.
    dialog.Button1->click();
    // A pattern of 3000 characters goes into the history that the next window reads.
    dialog.ComboBox1->setEditText(QString(3000, 'a'));
    dialog.OKButton->click();
    TGrepDialog next{state, host};
    next.FormShow("");
    ASSERT_EQ(next.ComboBox1->itemText(0).size(), 3000);
    next.adjustSize();
    CentreOnScreen(next);
    next.show();
    // The long history entry must not widen the window.
    EXPECT_EQ(next.width(), width);
    const QRect area = next.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(next.geometry())) << next.geometry().x() << "," << next.geometry().width();
    // Maps the OK button's bottom-right corner to screen coordinates, so the button must lie fully
    // on the screen.
    EXPECT_TRUE(area.contains(next.OKButton->mapTo(&next, next.OKButton->rect().bottomRight()) + next.pos()));
}

TEST_F(GrepWindowTest, TheCancelButtonOrClosingTheWindowStopsTheRun)
{
    // Three files give the run several polls, and the stop can come at any one of them.
    for (int i = 0; i < 3; ++i) Put("f" + std::to_string(i) + ".txt", "hit\n");
    for (int way = 0; way < 3; ++way) {
        dialog.FormShow("");
        dialog.ComboBox1->setEditText("hit");
        dialog.ComboBox2->setEditText(QString::fromStdString(Data() + "/*.txt"));
        host.OnPoll = [&] {
            if (way == 0) dialog.CancelButton->click();
            if (way == 1) {
                // close() refuses while the run is still going.
                EXPECT_FALSE(dialog.close()) << "the window stays until the run has ended";
            }
            if (way == 2) dialog.reject();  // Esc
        };
        dialog.OKButton->click();
        // Each of the three ways ends with the same "run interrupted" prompt.
        EXPECT_EQ(host.Prompts.Requests.back().Text, "Grepの実行を中断しました。") << way;
        EXPECT_FALSE(dialog.Model().Running());
    }
    // Exactly one prompt per way.
    EXPECT_EQ(host.Prompts.Requests.size(), 3u);
}

} // namespace
} // namespace qx::test
