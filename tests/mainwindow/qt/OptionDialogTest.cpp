/*
 * Tests the options dialog as the main window runs it. Each test runs the options command with a
 * body in place of the modal loop, works the current page's controls by object name and closes
 * with a dialog button. It then checks the settings in State, the settings file on disk and the
 * window's widgets. Pages are shown by index into OptionPageTree, and only one page widget exists
 * at a time, so a control is found only after ShowPage. By the results checked, Button3Click is
 * OK, Button4Click is Cancel and Button1Click applies while the dialog stays open.
 */
#include "dialogs/qt/OptionDialog.h"

#include "dialogs/qt/ProjectTreeView.h"

#include "documents/GlobalState.h"
#include "documents/MainSettings.h"
#include "editor/QxEditor.h"
#include "mainwindow/bars/qt/CuteControlBar.h"
#include "mainwindow/bars/qt/MainMenuBar.h"
#include "mainwindow/qt/OptionHost.h"
#include "mainwindow/qt/QxEditorMain.h"
#include "platform/IniFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "mainwindow/qt/WindowFixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace qx {
namespace {

struct OptionDialogTest : test::WindowFixture {
    void SetUp() override
    {
        MakeWindow();
        Window->NewTab();
        // Writing the settings once here gives the file a known starting content, which the Cancel
        // test compares byte for byte and the OK test reads back.
        SaveMainSettings(State, Window.get());
    }
    // Reads raw bytes, so any rewrite of the file shows up, even one that keeps every value.
    std::string Ini() { return test::ReadBytes(Dir.File("QxEditor.ini")); }
    // Runs the options command with Body in place of the modal loop; the dialog's result.
    int Run(const std::function<void(TOptionDialog&)>& Body)
    {
        int result = -1;
        // The callback stands in for the modal loop; the result is read after Body, so it reflects
        // whichever button Body pressed, and it stays -1 if the callback never runs.
        ShowOptionDialog(*Window, false, [&](QDialog& Dialog) {
            Body(static_cast<TOptionDialog&>(Dialog));
            result = Dialog.result();
        });
        return result;
    }
    template <class W> static W* Find(TOptionDialog& D, const char* Name)
    {
        // Searches only the page now shown; a control on another page is not found until that page
        // is shown.
        W* widget = D.Page()->findChild<W*>(Name);
        // A missing control is recorded as a failure naming it, but the null is still returned, so
        // a caller that dereferences it ends the test there.
        EXPECT_NE(widget, nullptr) << Name;
        return widget;
    }
    static QAbstractButton* Choice(TOptionDialog& D, const char* Group, int Index)
    {
        // Index counts the group's radio buttons in the order findChildren returns them and must
        // be within that count.
        return Find<QGroupBox>(D, Group)->findChildren<QRadioButton*>().at(Index);
    }
};

TEST_F(OptionDialogTest, OpensOnTheFirstHeadingAndBuildsEveryPage)
{
    Run([](TOptionDialog& D) {
        EXPECT_EQ(D.PageIndex(), 0);
        QTreeWidget* tree = D.Tree();
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
        EXPECT_FALSE(tree->topLevelItem(1)->isExpanded());
        EXPECT_FALSE(tree->topLevelItem(2)->isExpanded());
        EXPECT_FALSE(D.findChild<QPushButton*>("Button9")->isEnabled());
        // Entry i names one control expected on page i; an empty entry means page i is only
        // checked for its class name.
        const char* someControl[] = {
            "",          "UseTrayCheck", "TabPosRadioGroup", "RadioGroup13", "BtnFlatCheck", "RadioGroup5",
            "CheckListBoxFileMenu", "SpinEdit1", "ClipHistNum", "SpinEditWheelScroll", "", "ProjectViewFormatRadio",
            "TreeViewPre", "ProjectDirPath", "", "FilePathCheckBox", "SpinEditFHist", "Edit6", "OpenDirPath",
            "CursorDir"};
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE(i);
            D.ShowPage(i);
            ASSERT_NE(D.Page(), nullptr);
            // Page i's object name must match the PageClass of entry i in the page tree.
            EXPECT_EQ(D.Page()->objectName().toStdString(), OptionPageTree()[static_cast<std::size_t>(i)].PageClass);
            if (*someControl[i]) {
                EXPECT_NE(D.Page()->findChild<QWidget*>(someControl[i]), nullptr);
            }
        }
        // Only one page lives at a time.
        int pages = 0;
        // Counts OptPanel's direct children named like pages; a count above one means an earlier
        // page was not destroyed when the next was shown.
        for (QWidget* child : D.findChild<QWidget*>("OptPanel")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            pages += child->objectName().startsWith("Toptionpanel");
        EXPECT_EQ(pages, 1);
    });
}

TEST_F(OptionDialogTest, OkTakesTheTabPositionIntoTheFile)
{
    const int result = Run([&](TOptionDialog& D) {
        D.ShowPage(2);
        QGroupBox* style = Find<QGroupBox>(D, "TabStyleRadioGroup");
        // The style is chosen before the position, so the bottom position's forced style 0
        // overrides choice 2, and the file shows 0.
        Choice(D, "TabStyleRadioGroup", 2)->click();
        Choice(D, "TabPosRadioGroup", 1)->click();
        // The bottom position takes the notebook style and locks the choice.
        EXPECT_FALSE(style->isEnabled());
        EXPECT_TRUE(Choice(D, "TabStyleRadioGroup", 0)->isChecked());
        D.Button3Click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    TMemIniFile ini(Dir.File("QxEditor.ini"));
    EXPECT_EQ(ini.ReadInteger("Option", "TabPosition", -1), 1);
    EXPECT_EQ(ini.ReadInteger("Option", "TabStyle", -1), 0);
    // The window shows it from the next start.
    EXPECT_EQ(Window->Pages()->tabPosition(), QTabWidget::North);
}

TEST_F(OptionDialogTest, CancelChangesNothingOnDisk)
{
    State.Settings.Basic.AlwaysQxEditor = true;
    const std::string before = Ini();
    const int result = Run([&](TOptionDialog& D) {
        D.ShowPage(1);
        auto* resident = Find<QCheckBox>(D, "AlwsCheck");
        EXPECT_TRUE(resident->isChecked());
        EXPECT_TRUE(Find<QLineEdit>(D, "HotKey1")->isEnabled());
        // The click changes two checks and the hot key field at once; after Cancel, State must
        // still hold the values it had before any of them.
        Find<QCheckBox>(D, "UseTrayCheck")->click();
        EXPECT_FALSE(resident->isChecked());
        EXPECT_FALSE(resident->isEnabled());
        EXPECT_FALSE(Find<QLineEdit>(D, "HotKey1")->isEnabled());
        // Switching to another page before Cancel checks that edits left on an earlier page are
        // discarded as well.
        D.ShowPage(9);
        Find<QSpinBox>(D, "SpinEditWheelScroll");
        D.Button4Click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Ini(), before);
    EXPECT_TRUE(State.Settings.Basic.UseTray);
    EXPECT_TRUE(State.Settings.Basic.AlwaysQxEditor);
}

TEST_F(OptionDialogTest, MenuBandFollowsOkAndTheTabRowTheStart)
{
    auto* grip = dynamic_cast<TBandGripWidget*>(Window->findChild<QWidget*>("MenuBandGrip"));
    ASSERT_TRUE(grip);
    Run([&](TOptionDialog& D) {
        D.ShowPage(3);
        Find<QRadioButton>(D, "MenuRadioButton1")->click();
        EXPECT_FALSE(Find<QGroupBox>(D, "RadioGroup13")->isEnabled());
        // Button1Click applies without closing, so the grip is already hidden while the dialog is
        // open.
        D.Button1Click();
        EXPECT_TRUE(grip->isHidden()) << "the plain menu has no grip";
        Find<QRadioButton>(D, "MenuRadioButton2")->click();
        Choice(D, "RadioGroup13", 2)->click();
        D.Button3Click();
    });
    EXPECT_FALSE(grip->isHidden());
    // Choice 2 of RadioGroup13 is stored as BarStyle 2, and the grip's band type follows
    // BandTypeOfStyle for it.
    EXPECT_EQ(grip->BandType, BandTypeOfStyle(2));
    EXPECT_EQ(State.Settings.Menu.BarStyle, 2);

    // The tab row's look is the start's: buttons or flat buttons at the top only, and every tab in
    // view when several rows were asked for.
    QTabBar* tabs = Window->Pages()->tabBar();
    EXPECT_TRUE(tabs->styleSheet().isEmpty());
    EXPECT_TRUE(tabs->usesScrollButtons());
    // Tab style and rows are set in State and applied directly, because the dialog only stores
    // them for the next start.
    State.Settings.Option.TabStyle = 1;
    State.Settings.Option.TabMultiLine = true;
    Window->ApplyMainSettings(State);
    EXPECT_TRUE(tabs->styleSheet().contains("QTabBar::tab"));
    EXPECT_FALSE(tabs->usesScrollButtons());
    // Several rows: every tab whole, a press on one in a lower row makes it current.
    for (int i = 0; i < 6; ++i) Window->NewTab();
    for (int i = 0; i < Window->Count(); ++i)
        Window->Pages()->setTabText(i, QString("a_rather_long_document_name_%1.txt").arg(i));
    // A 500-pixel-wide window cannot hold all the long tab names in one row, so the bar has to
    // wrap.
    Window->resize(500, 400);
    Window->show();
    QCoreApplication::processEvents();
    auto* bar = dynamic_cast<TPageTabBar*>(tabs);
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->RowCount(), 2);
    EXPECT_LE(bar->width(), Window->Pages()->width());
    // Rows are stacked without gaps: the bar's height is the row count times one cell's height.
    EXPECT_EQ(bar->height(), bar->RowCount() * bar->CellRect(0).height());
    const QRect last = bar->CellRect(Window->Count() - 1);
    EXPECT_LE(last.right(), Window->Pages()->width());
    // A top above 0 puts the last tab in a lower row, so the hit test and the click below work
    // there and not only on the first row.
    EXPECT_GT(last.top(), 0);
    EXPECT_EQ(bar->TabIndexAt(last.center()), Window->Count() - 1);
    Window->Pages()->setCurrentIndex(0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, last.center());
    EXPECT_EQ(Window->Pages()->currentIndex(), Window->Count() - 1);
    State.Settings.Option.TabPosition = 1;
    Window->ApplyMainSettings(State);
    EXPECT_EQ(Window->Pages()->tabPosition(), QTabWidget::South);
    // Moving the tabs to the bottom drops the style sheet, as bottom tabs keep the notebook look.
    EXPECT_TRUE(tabs->styleSheet().isEmpty());
}

// [Project] "ProjectMenu": the project menu stands in the menu bar (0) or in the project tool bar above
// the tree (1, the default), the same at the start and after OK; either way its commands stay reachable.
TEST_F(OptionDialogTest, TheProjectMenuOrItsToolBarAtStartAndAfterOk)
{
    QMenu* menu = Window->MainMenu()->Menu("ProjectMenu");
    auto* bar = Window->findChild<QToolBar*>("ProjectToolBar");
    ASSERT_NE(bar, nullptr);
    auto* button = bar->findChild<QToolButton*>("ProjectMenuButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->menu(), menu);
    EXPECT_TRUE(menu->actions().contains(Window->MainMenu()->Item("ActionProjectNew")));
    // The pair is {menu hidden from the menu bar, tool bar shown}: both true means the menu lives
    // in the tool bar, both false means it is in the menu bar.
    const auto shown = [&] { return std::pair{!menu->menuAction()->isVisible(), !bar->isHidden()}; };
    const std::pair<bool, bool> inTheBar{true, true}, inTheMenu{false, false};
    // Starting from 1 makes choose(0) a real change, and choose(1) then changes it back.
    State.Settings.Project.ProjectMenu = 1;
    Window->ApplyMainSettings(State);
    EXPECT_EQ(shown(), inTheBar);
    const auto choose = [&](int Index) {
        Run([&](TOptionDialog& D) {
            D.ShowPage(11);
            Choice(D, "ShowMenuRadioGroup", Index)->click();
            D.Button3Click();
        });
    };
    choose(0);
    EXPECT_EQ(shown(), inTheMenu);
    choose(1);
    EXPECT_EQ(shown(), inTheBar);
    State.Settings.Project.ProjectMenu = 0;
    Window->ApplyMainSettings(State);
    EXPECT_EQ(shown(), inTheMenu);
}

TEST_F(OptionDialogTest, HotKeyAndUserFilterReachTheCopy)
{
    Run([&](TOptionDialog& D) {
        D.ShowPage(1);
        auto* hotKey = Find<QLineEdit>(D, "HotKey1");
        EXPECT_FALSE(hotKey->isEnabled());
        Find<QCheckBox>(D, "AlwsCheck")->click();
        ASSERT_TRUE(hotKey->isEnabled());
        // Ctrl+Shift+F5 is written with Shift first, the order in which the field names modifiers.
        QTest::keyClick(hotKey, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(hotKey->text().toStdString(), "Shift+Ctrl+F5");
        D.ShowPage(17);
        auto* which = Find<QComboBox>(D, "ComboBox1");
        which->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is sent by hand; only then does
        // the filter field switch to the second user filter, leaving UserFilter1 at its default.
        emit which->activated(1);
        auto* filter = Find<QLineEdit>(D, "Edit6");
        filter->clear();
        QTest::keyClicks(filter, "*.md");
        D.Button3Click();
    });
    EXPECT_EQ(State.Settings.Basic.HotKey, "Shift+Ctrl+F5");
    EXPECT_EQ(State.Settings.Option.UserFilter2, "*.md");
    EXPECT_EQ(State.Settings.Option.UserFilter1, TOptionSettings().UserFilter1);
}

TEST_F(OptionDialogTest, ColourBoxesOpenOnAKeyWithTheNamedColoursAndWriteOnlyAChoice)
{
    // The stored value has its low byte as red: 0x123456 shows as R 0x56, G 0x34, B 0x12, as
    // checked below.
    State.Settings.Project.FontColor = 0x123456;
    Run([&](TOptionDialog& D) {
        D.ShowPage(12);
        auto* font = Find<QComboBox>(D, "FontColorConbo");
        ASSERT_TRUE(font);
        // Until a key is pressed the box holds only its one label, and the list is filled on
        // demand.
        ASSERT_EQ(font->count(), 1);
        EXPECT_EQ(font->itemText(0).toStdString(), "選択色");
        // Enter, Esc and a modifier alone are the dialog's; any other key opens the list.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Shift}) {
            QTest::keyClick(font, key);
            EXPECT_EQ(font->count(), 1) << key;
        }
        QTest::keyClick(font, Qt::Key_A);
        EXPECT_EQ(font->count(), 142) << "the 140 names, the stored colour and その他...";
        // The stored colour matches no name, so it is listed and selected as "$" followed by its
        // hex value.
        EXPECT_EQ(font->currentText().toStdString(), "$123456");
        EXPECT_EQ(font->itemText(0).toStdString(), "aliceblue");
        font->hidePopup();
        // Filling one box leaves the others unfilled until their own key.
        EXPECT_EQ(Find<QComboBox>(D, "BackColorConbo")->count(), 1);
        // Opening wrote nothing; a choice does.
        EXPECT_EQ(D.Page()->findChild<QTreeWidget*>("TreeViewPre")->palette().color(QPalette::Text), QColor(0x56, 0x34, 0x12));
        emit font->activated(font->findText("aqua"));
        EXPECT_EQ(D.Page()->findChild<QTreeWidget*>("TreeViewPre")->palette().color(QPalette::Text), QColor(0, 0xFF, 0xFF));
        D.Button3Click();
    });
    // Aqua (R 0, G 0xFF, B 0xFF) is stored with red in the low byte: 0xFFFF00.
    EXPECT_EQ(State.Settings.Project.FontColor, 0xFFFF00);
    EXPECT_EQ(State.Settings.Project.BackGroundColor, TProjectSettings().BackGroundColor);
    EXPECT_EQ(State.Settings.Project.TitleFontColor, TProjectSettings().TitleFontColor);
}

TEST_F(OptionDialogTest, TheProjectPaneShowsItsTitleInTheChosenColours)
{
    const QLabel* title = Window->ProjectPane().findChild<QLabel*>("Label1");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text().toStdString(), "プロジェクトマネージャ");
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white)) << "clWhite on clNavy at first";
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(0, 0, 0x80));
    Run([&](TOptionDialog& D) {
        D.ShowPage(12);
        auto* text = Find<QComboBox>(D, "TitleFontColorConbo");
        // Opening and closing the popup fills the list, so findText can find the named colour.
        text->showPopup();
        text->hidePopup();
        emit text->activated(text->findText("yellow"));
        D.Button3Click();  // OK
    });
    // Yellow (R 0xFF, G 0xFF, B 0) is stored as 0x00FFFF.
    EXPECT_EQ(State.Settings.Project.TitleFontColor, 0x00FFFF);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0));
    EXPECT_TRUE(title->autoFillBackground());
}

TEST_F(OptionDialogTest, CursorFilesLoadWhereQtReadsThem)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(Dir.File("pen.png"))));
    // The .ani file has the same bytes as the PNG, so its rejection below does not come from its
    // content.
    std::filesystem::copy_file(Dir.File("pen.png"), Dir.File("pen.ani"));
    TQtOptionHost host(*Window);
    EXPECT_TRUE(host.LoadCursorFile(Dir.File("pen.png")));
    EXPECT_FALSE(host.LoadCursorFile(Dir.File("pen.ani")));
    EXPECT_FALSE(host.LoadCursorFile(Dir.File("missing.cur")));

    // An animated cursor chosen on the page takes the failure road: the default cursor and one message.
    Run([&](TOptionDialog& D) {
        D.ShowPage(19);
        // Checking the custom cursor box disables the built-in cursor choices.
        Find<QCheckBox>(D, "CursorCheckBox")->click();
        EXPECT_FALSE(Find<QGroupBox>(D, "RadioGroup2")->isEnabled());
        Find<QLineEdit>(D, "CursorDir")->setText(QString::fromStdString(Dir.File("pen.ani")));
        D.Button3Click();
    });
    // A failed load keeps the chosen path but resets the cursor choice to 0, shows one message and
    // leaves the editor on its default cursor.
    EXPECT_EQ(State.Settings.Cursor.Cursor, 0);
    EXPECT_EQ(State.Settings.Cursor.CursorDir, Dir.File("pen.ani"));
    ASSERT_EQ(Prompter.Texts(), std::vector<std::string>{"カーソルが読み込めません"});
    EXPECT_EQ(Window->CurrentEditor()->Caret().Cursors().DefaultCursor, -4);

    Run([&](TOptionDialog& D) {
        D.ShowPage(19);
        Find<QCheckBox>(D, "CursorCheckBox")->click();
        Find<QLineEdit>(D, "CursorDir")->setText(QString::fromStdString(Dir.File("pen.png")));
        D.Button3Click();
    });
    // A successful load records choice 6 in the settings, and the editor's cursor follows it.
    EXPECT_EQ(State.Settings.Cursor.Cursor, 6);
    EXPECT_EQ(Window->CurrentEditor()->Caret().Cursors().DefaultCursor, 6);
}

} // namespace
} // namespace qx
