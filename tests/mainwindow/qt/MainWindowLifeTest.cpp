// The main window as a user lives with it: what it remembers from one start to the next, what a
// keystroke costs it, names handed over by a later start, the lock and stamp of a file saved under a
// new name, coming back from another program, a resident window's close, and the roads that refuse.

#include "mainwindow/qt/QxEditorMain.h"

#include "documents/MainSettings.h"
#include "documents/SettingsFile.h"
#include "documents/SettingsValue.h"
#include "editor/EditorControl.h"
#include "documents/DocumentFiles.h"
#include "documents/EditorEnvironment.h"
#include "documents/MessageTexts.h"
#include "editor/QxEditor.h"
#include "mainwindow/files/TabModel.h"
#include "mainwindow/qt/EditorFrame.h"
#include "mainwindow/commands/qt/QtActions.h"
#include "mainwindow/bars/qt/QtUserToolBars.h"
#include "platform/Cp932.h"
#include "platform/SettingsBytes.h"
#include "platform/IniFile.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "mainwindow/qt/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

struct MainWindowLifeTest : test::WindowFixture {
    void SetUp() override
    {
        WriteBytes(Dir.File("a.txt"), "alpha\r\n");
        Start();
    }
    // A start of the program with Files on its command line: the settings read, the window shown, the
    // tips left out.
    void Start(const std::string& Ini = "", const std::vector<std::string>& Files = {})
    {
        Window.reset();
        WriteBytes(Dir.File("QxEditor.ini"), "[OnePoint]\r\nShowAtStart=0\r\n" + Ini);
        MakeWindow();
        LoadMainSettings(State, Window.get());
        Window->show();
        Window->FormShow(Files, Dir.Path());
        QApplication::processEvents();
    }
    TMemIniFile Saved()
    {
        SaveMainSettings(State, Window.get());
        return TMemIniFile(Dir.File("QxEditor.ini"));
    }
    // Editor environment 0, which every file takes here: its lock mode and time-stamp check.
    void Environment(int LockMode, bool CheckStamp)
    {
        TEditorEnvironment environment;
        environment.FileLockMode = LockMode;
        environment.FileTimeStampCheck = CheckStamp;
        ASSERT_TRUE(SaveEnvironmentFile(environment, EnvironmentFileName(State, 0)));
    }
    QAction* Action(const char* Name) { return Window->findChild<QAction*>(Name); }
    bool Enabled(const char* Name)
    {
        Window->Actions().UpdateStates();
        return Action(Name)->isEnabled();
    }
};

TEST_F(MainWindowLifeTest, ThePaneAndTheToolBarsComeBackAsTheyWereLeft)
{
    ASSERT_TRUE(Window->Commands().Execute("ActionProjectManager"));
    auto* splitter = Window->findChild<QSplitter*>("Splitter1");
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({300, Window->width() - 300});
    TMemIniFile ini = Saved();
    EXPECT_TRUE(ini.ReadBool("Project", "ProjectManager", false));
    EXPECT_EQ(ini.ReadInteger("Project", "ManagerWidth", 0), 300);
    // The default places are two rows; they stay two rows.
    const int top1 = ini.ReadInteger("ToolBar", "UserToolBarTop", 0);
    const int top2 = ini.ReadInteger("ToolBar", "UserToolBarTop2", 0);
    EXPECT_GE(top2 - top1, ToolBarRowHeight / 2);

    // The next start shows the pane as wide as it was; bars saved in one row come back in one row.
    Start("[Project]\r\nProjectManager=1\r\nManagerWidth=300\r\n"
          "[ToolBar]\r\nUserToolBarLeft=11\r\nUserToolBarTop=11\r\nUserToolBarLeft2=400\r\nUserToolBarTop2=11\r\n");
    splitter = Window->findChild<QSplitter*>("Splitter1");
    EXPECT_EQ(splitter->sizes().value(0), 300);
    QToolBar* bar1 = Window->ToolBars().Bar(1);
    QToolBar* bar2 = Window->ToolBars().Bar(2);
    ASSERT_TRUE(bar1 && bar2);
    EXPECT_EQ(bar1->y(), bar2->y());
    EXPECT_LT(bar1->x(), bar2->x());
    ini = Saved();
    EXPECT_EQ(ini.ReadInteger("ToolBar", "UserToolBarTop", 0), ini.ReadInteger("ToolBar", "UserToolBarTop2", 1));
    // Hidden, the pane keeps its width for the next showing.
    ASSERT_TRUE(Window->Commands().Execute("ActionProjectManager"));
    ini = Saved();
    EXPECT_FALSE(ini.ReadBool("Project", "ProjectManager", true));
    EXPECT_EQ(ini.ReadInteger("Project", "ManagerWidth", 0), 300);
}

// Documents opened at the start lex their first screens and nothing further, shown or not: every tab
// used to lex its whole text in idle slices, and the first keys after 300 documents waited behind them.
TEST_F(MainWindowLifeTest, DocumentsOpenedAtTheStartLexOnlyTheirFirstScreens)
{
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line of text " + std::to_string(i) + "\r\n";
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(Dir.File("doc" + std::to_string(i) + ".txt"));
        WriteBytes(files.back(), text);
    }
    Start("", files);
    QTest::qWait(LexPause * 3);  // the pause before lexing ahead, and time for its slices
    ASSERT_EQ(Window->Pages()->count(), 3);
    for (int page = 0; page < 3; ++page) {
        TQxEditor& editor = Window->FrameOfPage(page)->MainEditor();
        ASSERT_EQ(editor.RowCount(), 5000);
        EXPECT_LE(editor.List().TrustedStateRows(), editor.TopRow() + 2 * editor.ScreenRows() + 1) << "page " << page;
    }
}

TEST_F(MainWindowLifeTest, TheWindowOpensWhereItsPositionSettingSaysAndOnAScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 1: the fixed default place, whatever is stored.
    Start("[Window]\r\nWindowPosition=1\r\nLeft=150\r\nTop=120\r\nHeight=300\r\nWidth=400\r\n");
    // (The window is no narrower than its menu and bars.)
    EXPECT_EQ(Window->pos(), QPoint(0, 0) + screen.topLeft());
    EXPECT_EQ(Window->height(), 470);
    // 2: the stored place of the frame, moved onto the screen when it lay above it.
    Start("[Window]\r\nWindowPosition=2\r\nLeft=150\r\nTop=-20\r\nHeight=300\r\nWidth=400\r\n");
    EXPECT_EQ(Window->frameGeometry().topLeft(), QPoint(150, screen.top()));
    EXPECT_EQ(Window->height(), 300);
    TMemIniFile ini = Saved();
    EXPECT_EQ(ini.ReadInteger("Window", "Left", 0), 150);
    EXPECT_EQ(ini.ReadInteger("Window", "Top", -1), screen.top());
}

TEST_F(MainWindowLifeTest, TypingReadsNoSettingsFileAndTheStatesFollowMemory)
{
    TEditorWidget& pane = Window->CurrentFrame()->MainHost();
    pane.setFocus();
    const long opens = SettingsFileReads();
    QTest::keyClicks(&pane, "twenty characters...");
    QApplication::processEvents();
    EXPECT_EQ(Window->CurrentEditor()->Lines().Get(0), "twenty characters...");
    EXPECT_EQ(SettingsFileReads(), opens);
    // The states follow the typing: Undo and Save are there after the first key.
    EXPECT_TRUE(Action("ActionUndo")->isEnabled());
    EXPECT_TRUE(Action("ActionSave")->isEnabled());
    // The new-window command follows the single-copy switch as the program holds it.
    State.Settings.Basic.NotExecute = false;
    EXPECT_TRUE(Enabled("ActionQxEditor"));
    State.Settings.Basic.NotExecute = true;
    EXPECT_FALSE(Enabled("ActionQxEditor"));
}

TEST_F(MainWindowLifeTest, RelativeNamesOfAHandOverAreTheSendersAndUntitledNamesNoFiles)
{
    fs::create_directories(Dir.File("from/sub"));
    WriteBytes(Dir.File("from/sub/h.txt"), "handed\r\n");
    // A file in the running copy's folder named as its untitled tab.
    WriteBytes(Dir.File("無題 1"), "named so\r\n");
    const std::string cwd = fs::current_path();
    fs::current_path(Dir.Path());
    const auto send = [&](const std::string& Folder, const std::vector<std::string>& Args) {
        Window->HandOverRecord(HandOverProgramTag, "/usr/bin/QxEditor");
        Window->HandOverRecord(HandOverFolderTag, Folder);
        for (size_t i = 0; i < Args.size(); ++i) Window->HandOverRecord(static_cast<int>(i + 1), Args[i]);
    };
    ASSERT_EQ(Window->Name(0), "無題 1");
    send(Dir.Path(), {"無題 1"});
    EXPECT_EQ(Window->Name(0), Dir.File("無題 1"));
    EXPECT_EQ(Cp932ToUtf8(Window->CurrentEditor()->Lines().Text()), "named so\r\n");
    // Names with a folder part, from a sender in another folder.
    send(Dir.File("from"), {"sub/h.txt"});
    ASSERT_EQ(Window->Count(), 2);
    EXPECT_EQ(Window->Name(1), Dir.File("from/sub/h.txt"));
    send(Dir.File("from/sub"), {"../sub/./h.txt"});
    EXPECT_EQ(Window->Count(), 2);
    fs::current_path(cwd);
    EXPECT_TRUE(Prompter.Requests.empty());
}

// A "QxEditor.ini" in which no section can be found is no file to write the defaults over: a start and
// a quit leave it byte for byte, the user is told once, and the program runs on the defaults.
TEST_F(MainWindowLifeTest, ASettingsFileWithoutSectionsIsKeptToldOnceAndTheDefaultsRun)
{
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("[Option]\r\nInyouString1=\"#\"\r\n")) utf16 += std::string{c, '\0'};
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\x89PNG\r\n\x1A\n\xFF\xD8", 20)},
        {"a mark alone", "\xEF\xBB\xBF"},
        {"UTF-16", utf16},
        {"spoiled headers", "// QxEditor\r\n[Option\r\nInyouString1=\"#\"\r\nx[Window]\r\nWidth=300\r\n"},
    };
    const std::string ini = Dir.File("QxEditor.ini");
    for (const auto& c : cases) {
        Window.reset();
        WriteBytes(ini, c.Bytes);
        Prompter.Requests.clear();
        MakeWindow();
        LoadMainSettings(State, Window.get());
        Window->show();
        QApplication::processEvents();
        EXPECT_EQ(State.Settings.Option.InyouString1, ">") << c.What;
        // Every writer of the file leaves it: the main pair, a dialog's pair, a key written in place.
        State.Settings.Option.InyouString1 = "%";
        LoadPrinterSettings(State);
        SavePrinterSettings(State);
        EXPECT_FALSE(WriteSettingsValue(ini, "OnePoint", "ShowAtStart", "0", kMainSettingsTitle)) << c.What;
        EXPECT_TRUE(Window->close()) << c.What;
        EXPECT_EQ(ReadBytes(ini), c.Bytes) << c.What;
        EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{MsgFileReadError(ini, ESettingsFileDamaged::Reason())})
            << c.What;
    }
}

// With backups on, a save the user stops at a question (another program's change, characters the code
// cannot hold) leaves the backups as they were; the save that goes ahead makes them of the other
// program's version.
TEST_F(MainWindowLifeTest, ASaveStoppedAtAQuestionLeavesTheBackupsAsTheyWere)
{
    TEditorEnvironment environment;
    environment.FileTimeStampCheck = true;
    environment.BackUp1 = true;
    environment.BackUpFamily = 3;
    environment.BackUp2 = true;
    environment.BackUpDir = Dir.File("kept");
    fs::create_directory(Dir.File("kept"));
    ASSERT_TRUE(SaveEnvironmentFile(environment, EnvironmentFileName(State, 0)));
    Start();
    WriteBytes(Dir.File("a.bak"), "backup 1");
    WriteBytes(Dir.File("a.bk1"), "backup 2");
    ASSERT_TRUE(Window->OpenFile({"", "", "", Dir.File("a.txt")}, true));
    TQxEditor& editor = *Window->CurrentEditor();
    editor.Lines().SetText("mine");
    editor.SetModified(true);
    WriteBytes(Dir.File("a.txt"), "theirs\r\n");
    fs::last_write_time(Dir.File("a.txt"), fs::last_write_time(Dir.File("a.txt")) + std::chrono::seconds(5));

    Prompter.Answers = {mr::Cancel};
    ASSERT_TRUE(Window->Commands().Execute("ActionSave"));
    ASSERT_EQ(Prompter.Requests.size(), 1u);
    EXPECT_EQ(ReadBytes(Dir.File("a.txt")), "theirs\r\n");
    EXPECT_EQ(ReadBytes(Dir.File("a.bak")), "backup 1");
    EXPECT_EQ(ReadBytes(Dir.File("a.bk1")), "backup 2");
    EXPECT_FALSE(fs::exists(Dir.File("a.bk2")));
    EXPECT_FALSE(fs::exists(Dir.File("kept/a.txt")));

    Prompter.Answers = {mr::No};
    ASSERT_TRUE(Window->Commands().Execute("ActionSave"));
    EXPECT_EQ(ReadBytes(Dir.File("a.txt")), "mine");
    EXPECT_EQ(ReadBytes(Dir.File("a.bak")), "theirs\r\n");
    EXPECT_EQ(ReadBytes(Dir.File("a.bk1")), "backup 1");
    EXPECT_EQ(ReadBytes(Dir.File("a.bk2")), "backup 2");
    EXPECT_EQ(ReadBytes(Dir.File("kept/a.txt")), "theirs\r\n");

    // Stopped at the question of characters the code cannot hold: no backups either.
    editor.Lines().SetText("mine\xEB\x40");
    editor.SetSaveFileCharType(sfctUTF8);
    editor.SetModified(true);
    Prompter.Requests.clear();
    Prompter.Answers = {mr::No};
    Window->Commands().Execute("ActionSave");
    EXPECT_TRUE(editor.Modified());
    ASSERT_EQ(Prompter.Requests.size(), 1u);
    EXPECT_EQ(ReadBytes(Dir.File("a.txt")), "mine");
    EXPECT_EQ(ReadBytes(Dir.File("a.bak")), "theirs\r\n");
    EXPECT_EQ(ReadBytes(Dir.File("a.bk1")), "backup 1");
    EXPECT_EQ(ReadBytes(Dir.File("a.bk2")), "backup 2");
}

// A later start naming a thousand missing files among one that exists: the one opens, and the missing
// ones are told in one message that names the first of them.
TEST_F(MainWindowLifeTest, TheMissingFilesOfAHandOverAreToldInOneMessage)
{
    std::vector<std::string> args;
    for (int i = 0; i < 1022; ++i) args.push_back("missing-" + std::to_string(i) + "-" + std::string(300, 'x') + ".txt");
    args.insert(args.begin() + 500, "a.txt");
    Window->HandOverBatch(HandOverRecords("/usr/bin/QxEditor", Dir.Path(), args));
    EXPECT_EQ(Window->Name(0), Dir.File("a.txt"));
    EXPECT_EQ(Window->Count(), 1);
    ASSERT_EQ(Prompter.Requests.size(), 1u);
    const std::string& text = Prompter.Requests[0].Text;
    EXPECT_EQ(text.find(Dir.File(args[0])), 0u);
    EXPECT_NE(text.find("ほか 1012 個のファイル"), std::string::npos);
    EXPECT_EQ(Prompter.Requests[0].Kind, TMsgDlgType::mtError);
    // One missing name is told as the open road tells it.
    Window->HandOverBatch(HandOverRecords("/usr/bin/QxEditor", Dir.Path(), {"gone.txt"}));
    ASSERT_EQ(Prompter.Requests.size(), 2u);
    EXPECT_EQ(Prompter.Requests[1].Text, MsgFileCannotOpen(Dir.File("gone.txt")));
}

TEST_F(MainWindowLifeTest, AnUntitledTabLocksNoFileOfItsNameAndALoadedFileIsLocked)
{
    // Environment 0 locks its files; a file shares the next untitled tab's name.
    Environment(2, false);
    Start();
    WriteBytes(Dir.File("無題 2"), "named so\r\n");
    const std::string cwd = fs::current_path();
    fs::current_path(Dir.Path());
    Window->NewTab();
    fs::current_path(cwd);
    EXPECT_FALSE(Window->CurrentEditor()->Locked());
    EXPECT_EQ(TestOpenFile(Dir.File("無題 2")), otNormal);
    ASSERT_TRUE(Window->OpenFile({"", "", "", Dir.File("a.txt")}, true));
    EXPECT_EQ(TestOpenFile(Dir.File("a.txt")), otLocked);
    EXPECT_EQ(TestOpenFile(Dir.File("無題 2")), otNormal);
}

TEST_F(MainWindowLifeTest, SaveAsTakesTheLockAndTheStampOfTheNewFile)
{
    for (const bool locks : {true, false}) {
        const char* mode = locks ? "lock" : "stamp";
        Environment(locks ? 2 : 0, !locks);
        Start();
        auto* dialogs = new test::ScriptedFileDialogs;
        Window->SetDialogs(std::unique_ptr<TFileDialogService>(dialogs));
        ASSERT_TRUE(Window->OpenFile({"", "", "", Dir.File("a.txt")}, true));
        TQxEditor& editor = *Window->CurrentEditor();
        ASSERT_EQ(editor.LockFile, locks);
        fs::remove(Dir.File("b.txt"));
        dialogs->Files.push_back(Dir.File("b.txt"));
        ASSERT_TRUE(Window->Commands().Execute("ActionSaveAs"));
        ASSERT_EQ(Window->Name(0), Dir.File("b.txt"));
        if (locks) {
            // A second copy finds the file being edited held, the old one free.
            EXPECT_EQ(TestOpenFile(Dir.File("b.txt")), otLocked) << mode;
            EXPECT_EQ(TestOpenFile(Dir.File("a.txt")), otNormal) << mode;
        } else {
            // Nobody touched the new file: the next save asks nothing.
            editor.Lines().Add("more");
            editor.SetModified(true);
            ASSERT_TRUE(Window->Commands().Execute("ActionSave")) << mode;
            EXPECT_TRUE(Prompter.Requests.empty()) << mode;
            EXPECT_EQ(ReadBytes(Dir.File("b.txt")), "alpha\r\nmore\r\n");
        }
    }
}

TEST_F(MainWindowLifeTest, ComingBackFromAnotherProgramOffersARewrittenFile)
{
    Environment(0, true);
    Start();
    ASSERT_TRUE(Window->OpenFile({"", "", "", Dir.File("a.txt")}, true));
    WriteBytes(Dir.File("a.txt"), "rewritten elsewhere\r\n");
    fs::last_write_time(Dir.File("a.txt"), fs::last_write_time(Dir.File("a.txt")) + std::chrono::seconds(5));
    Prompter.Answers = {mr::Yes, mr::Yes};
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_FALSE(Prompter.Requests.empty());
    EXPECT_EQ(Window->CurrentEditor()->Lines().Text(), "rewritten elsewhere\r\n");
}

TEST_F(MainWindowLifeTest, AResidentWindowStaysResidentAfterAnExitCancelledAtAQuestion)
{
    State.Settings.Basic.AlwaysQxEditor = true;
    Window->CurrentEditor()->Lines().SetText("unsaved");
    Window->CurrentEditor()->SetModified(true);
    Prompter.Answers = {mr::Cancel};
    ASSERT_TRUE(Window->Commands().Execute("ActionShutQxEditor"));
    EXPECT_TRUE(Window->isVisible());
    Window->CurrentEditor()->SetModified(false);
    // The next close: the window stays (minimised, the offscreen desktop has no tray).
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->windowState() & Qt::WindowMinimized);
}

TEST_F(MainWindowLifeTest, ReplaceIsOfferedOnlyWhereTheTextMayChange)
{
    ASSERT_TRUE(Window->OpenFile({"/R", "", "", Dir.File("a.txt")}, true));
    EXPECT_FALSE(Enabled("ActionReplace"));
    ASSERT_TRUE(Window->Commands().Execute("ActionEditMode"));
    EXPECT_TRUE(Enabled("ActionReplace"));
}

TEST_F(MainWindowLifeTest, ALoadCancelledAtTheCodeQuestionLeavesNoEmptyTab)
{
    WriteBytes(Dir.File("undecided.txt"), "\xA4\xA2\xA4\xA4");
    ASSERT_TRUE(Window->OpenFile({"", "", "", Dir.File("a.txt")}, true));
    Prompter.Answers = {mr::Cancel};
    EXPECT_FALSE(Window->OpenFile({"", "", "", Dir.File("undecided.txt")}, true));
    EXPECT_EQ(Window->Count(), 1);
    EXPECT_EQ(Window->CurFile(), Dir.File("a.txt"));
}

} // namespace
} // namespace qx
