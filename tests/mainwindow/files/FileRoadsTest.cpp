/*
 * Tests the main window's file paths: opening from the dialog, the recent list, a folder and
 * shortcuts; Save, Save As and Save All; matching the save extension; and inserting a file. Each
 * test runs against a fake host that records requested file dialogs, shown prompts, beeps and a
 * log of backups, environment choices and bindings. Dialog results and prompt answers are queued
 * on the host before a call and taken in order. Files are written into a temporary folder per
 * test, which also serves as the program folder.
 */
#include "mainwindow/files/FileRoads.h"

#include "mainwindow/FakeFileRoadHost.h"
#include "documents/DocumentCodes.h"
#include "platform/Cp932.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class FileRoadsTest : public ::testing::Test {
protected:
    // The program folder is written with a trailing slash.
    FileRoadsTest() { Host.Global.ProgramFolder = Dir.Path() + "/"; }

    std::string File(const std::string& Name, const std::string& Text)
    {
        WriteBytes(Dir.File(Name), Text);
        return Dir.File(Name);
    }
    // Builds an accepted dialog result. Code fills the first combo box (the character code) and
    // LineEnd the second. FilterIndex is the save type as MatchSaveExtension takes it, so 2 gives
    // ".html".
    static TFileDialogResult Chosen(std::vector<std::string> Files, int Code = 0, int FilterIndex = 1, int LineEnd = 0)
    {
        TFileDialogResult r;
        r.Accepted = true;
        r.Files = std::move(Files);
        r.ComboBoxIndex = Code;
        r.ComboBoxIndex2 = LineEnd;
        r.FilterIndex = FilterIndex;
        return r;
    }
    // Replaces the current document's text and marks it modified, as typing would.
    void Type(const std::string& Text)
    {
        Host.Current().Lines().SetText(Text);
        Host.Current().SetModified(true);
    }

    test::TempDir Dir;
    test::FakeFileRoadHost Host;
};

// Trace: b fills the untitled tab, leaving one tab, and d opens a second. From the dialog's six
// names, a, c and e are appended as new tabs in dialog order. b and d only activate their tabs,
// and the missing name shows one error box while the rest still open. That gives b, d, a, c, e,
// with the current page 1 because d was named last.
TEST_F(FileRoadsTest, OpenDialogFilesTakeOneRoadEachAndOpenTabsOnlyActivate)
{
    const std::string a = File("a.txt", "A"), b = File("b.txt", "B"), c = File("c.txt", "C");
    const std::string d = File("d.txt", "D"), e = File("e.txt", "E");
    ASSERT_TRUE(OpenRecentFile(Host, b));  // fills the untouched untitled tab
    ASSERT_TRUE(OpenRecentFile(Host, d));
    ASSERT_EQ(Host.Count(), 2);
    Host.Activate(0);

    // Five files, two of them open (one of those listed last); a missing one says so and the rest open.
    Host.FileDialogs.Results.push_back(Chosen({a, b, Dir.File("missing.txt"), c, e, d}));
    OpenFromDialog(Host);
    ASSERT_EQ(Host.Count(), 5);
    std::vector<std::string> names;
    for (int i = 0; i < Host.Count(); ++i) names.push_back(Host.Name(i));
    EXPECT_EQ(names, (std::vector<std::string>{b, d, a, c, e}));
    EXPECT_EQ(Host.CurrentPage(), 1) << "the last file named was open: its tab is the current one";
    ASSERT_EQ(Host.Prompts.Requests.size(), 1u);
    EXPECT_EQ(Host.Prompts.Requests[0].Caption, "確認");
    EXPECT_EQ(Host.Prompts.Requests[0].Kind, TMsgDlgType::mtError);
    // A loaded file's text is expected to end with CRLF even though the file has none.
    EXPECT_EQ(Host.TextOf(2), "A\r\n");
    EXPECT_EQ(Host.LastFolder, Dir.Path());
    // The dialog offered several files and the code list.
    ASSERT_EQ(Host.FileDialogs.Requests.size(), 1u);
    EXPECT_TRUE(Host.FileDialogs.Requests[0].MultiSelect);
    EXPECT_TRUE(Host.FileDialogs.Requests[0].ComboBoxVisible);
}

TEST_F(FileRoadsTest, AShortcutOpensItsTargetWhichTheTabAndTheMessagesName)
{
    const std::string a = File("a.txt", "A");
    // The desktop entry uses a URL relative to its own folder; gone.desktop points at a file that
    // does not exist.
    File("a.desktop", "[Desktop Entry]\nType=Link\nURL=a.txt\n");
    File("gone.desktop", "[Desktop Entry]\nType=Link\nURL=file://" + Dir.Path() + "/gone.txt\n");
    std::filesystem::create_symlink("a.txt", Dir.File("link"));
    Host.FileDialogs.Results.push_back(Chosen({Dir.File("a.desktop"), Dir.File("link"), Dir.File("gone.desktop")}));
    OpenFromDialog(Host);
    // Both shortcuts name the one file: one tab.
    ASSERT_EQ(Host.Count(), 1);
    // A desktop link and a symlink to the same file open a single tab, named by the canonical path
    // of the target.
    EXPECT_EQ(Host.Name(0), std::filesystem::canonical(a).string());
    EXPECT_EQ(Host.TextOf(0), "A\r\n");
    ASSERT_EQ(Host.Prompts.Requests.size(), 1u);
    // The error names the missing target, not the shortcut that pointed at it.
    EXPECT_NE(Host.Prompts.Requests[0].Text.find("gone.txt"), std::string::npos) << Host.Prompts.Requests[0].Text;
}

// The open road's boxes are those of the hand-over and the reload: one button, Yes.
TEST_F(FileRoadsTest, AFileThatCannotBeOpenedNormallySaysSoInItsBox)
{
    const std::string locked = File("locked.txt", "L");
    const int fd = ::open(locked.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A shared lock from another descriptor still lets the file open, but with an information box.
    // A missing file and a FIFO fail with an error box.
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);  // another editor's lock
    ASSERT_EQ(::mkfifo(Dir.File("fifo").c_str(), 0600), 0);
    struct Case {
        std::string Name;
        bool Opened;
        const char* Caption;
        TMsgDlgType Kind;
    };
    const Case cases[] = {
        {locked, true, "情報", TMsgDlgType::mtInformation},
        {Dir.File("missing.txt"), false, "確認", TMsgDlgType::mtError},
        {Dir.File("fifo"), false, "確認", TMsgDlgType::mtError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Prompts are cleared per case so each case's single box is checked alone.
        Host.Prompts.Requests.clear();
        EXPECT_EQ(OpenRecentFile(Host, c.Name), c.Opened);
        ASSERT_EQ(Host.Prompts.Requests.size(), 1u);
        EXPECT_EQ(Host.Prompts.Requests[0].Caption, c.Caption);
        EXPECT_EQ(Host.Prompts.Requests[0].Kind, c.Kind);
        EXPECT_EQ(Host.Prompts.Requests[0].Buttons, TMsgDlgButtons{TMsgDlgBtn::mbYes});
    }
    ::close(fd);
}

TEST_F(FileRoadsTest, TheChosenCodeReadsEveryFileOfTheDialog)
{
    // "日本" in EUC, which the automatic choice could also take for Shift-JIS.
    const std::string euc = File("e.txt", "\xC6\xFC\xCB\xDC");
    // ocEuc chosen in the dialog overrides automatic detection. The text is expected in CP932
    // internally, and the document keeps EUC as its save code.
    Host.FileDialogs.Results.push_back(Chosen({euc}, ocEuc));
    OpenFromDialog(Host);
    EXPECT_EQ(Cp932ToUtf8(Host.TextOf(0)), "日本\r\n");
    EXPECT_EQ(Host.Current().SaveFileCharType(), sfctEUC);
}

TEST_F(FileRoadsTest, ARecentFolderOpensItsOneFileEvenWhenItIsOpenAlready)
{
    const std::string a = File("a.txt", "A");
    ASSERT_TRUE(OpenRecentFile(Host, a));
    Host.FileDialogs.Results.push_back(Chosen({a}));
    // Opening from a folder starts the dialog there with a single selection, and an already open
    // file gets a second tab instead of being activated.
    OpenFromFolder(Host, Dir.Path());
    EXPECT_EQ(Host.Count(), 2);
    EXPECT_EQ(Host.FileDialogs.Requests[0].InitialDir, Dir.Path());
    EXPECT_FALSE(Host.FileDialogs.Requests[0].MultiSelect);
}

TEST_F(FileRoadsTest, SaveAsAsksAboutTheNameAsWrittenAndShowsTheDialogAgainOnNo)
{
    File("a.txt", "old");
    Type("new");
    // "a" becomes "a.txt", which exists: No shows the dialog again with that name; then "b" is free.
    Host.FileDialogs.Results.push_back(Chosen({Dir.File("a")}, 0, 1));
    Host.FileDialogs.Results.push_back(Chosen({Dir.File("b")}, 0, 1));
    Host.Prompts.Answers = {mr::No};
    ASSERT_TRUE(SaveDocumentAs(Host));
    EXPECT_EQ(ReadBytes(Dir.File("a.txt")), "old");
    EXPECT_EQ(ReadBytes(Dir.File("b.txt")), "new");
    EXPECT_EQ(Host.Name(0), Dir.File("b.txt"));
    EXPECT_FALSE(Host.Modified(0));
    ASSERT_EQ(Host.Prompts.Requests.size(), 1u);
    EXPECT_NE(Host.Prompts.Requests[0].Text.find(Dir.File("a.txt")), std::string::npos);
    EXPECT_EQ(Host.Beeps, 1);
    ASSERT_EQ(Host.FileDialogs.Requests.size(), 2u);
    EXPECT_EQ(Host.FileDialogs.Requests[1].FileName, Dir.File("a.txt"));

    // Yes overwrites; the extension's case does not matter.
    File("c.TXT", "old");
    Host.FileDialogs.Results.push_back(Chosen({Dir.File("c.TXT")}, 0, 1));
    Host.Prompts.Answers = {mr::Yes};
    ASSERT_TRUE(SaveDocumentAs(Host));
    EXPECT_EQ(ReadBytes(Dir.File("c.TXT")), "new");
    EXPECT_FALSE(std::filesystem::exists(Dir.File("c.TXT.txt")));
}

TEST_F(FileRoadsTest, SaveAsCancelledOrFailedLeavesTheDocumentAsItWas)
{
    Type("text");
    // No dialog result is queued, so the dialog counts as cancelled.
    EXPECT_FALSE(SaveDocumentAs(Host));  // the dialog cancelled
    EXPECT_TRUE(Host.Modified(0));
    EXPECT_TRUE(IsUntitled(Host.Name(0)));

    // A folder that does not exist: the write fails and says so.
    Host.FileDialogs.Results.push_back(Chosen({Dir.File("no/such.txt")}, 0, 4));
    EXPECT_FALSE(SaveDocumentAs(Host));
    EXPECT_TRUE(Host.Modified(0));
    EXPECT_TRUE(IsUntitled(Host.Name(0)));
    EXPECT_FALSE(Host.Prompts.Requests.empty());
}

TEST_F(FileRoadsTest, SaveAsTakesTheCodeLineEndAndEnvironmentOfTheNewName)
{
    // Binds "*.html" to environment 3. Saving as "p" with filter 2, UTF-8 and LF writes p.html:
    // the CP932 text is converted to UTF-8 and CRLF becomes LF. The log shows the environment
    // chosen for the new name before the document is bound, and AnyNumber1 holds 3.
    Host.Global.EnvExtList[3].Add("*.html");
    Type(Utf8ToCp932("表\r\nx"));
    Host.FileDialogs.Results.push_back(Chosen({Dir.File("p")}, ocUtf8, 2, lcLF));
    ASSERT_TRUE(SaveDocumentAs(Host));
    EXPECT_EQ(ReadBytes(Dir.File("p.html")), "表\nx");
    const std::vector<std::string> expected = {"environment 3 " + Dir.File("p.html"), "bound " + Dir.File("p.html")};
    EXPECT_EQ(Host.Log, expected);
    EXPECT_EQ(Host.Current().AnyNumber1, 3);
}

TEST_F(FileRoadsTest, SaveGoesThroughBackupsAndAnUntitledDocumentThroughSaveAs)
{
    const std::string a = File("a.txt", "old");
    ASSERT_TRUE(OpenRecentFile(Host, a));
    Host.Log.clear();
    Type("new");
    ASSERT_TRUE(SaveDocument(Host));
    EXPECT_EQ(ReadBytes(a), "new");
    // Saving a named document makes its backup first and binds afterwards.
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"backup " + a, "bound " + a}));

    Host.NewTab();
    Type("fresh");
    // An untitled tab goes through Save As in save mode; with no queued result it is cancelled and
    // Save fails.
    EXPECT_FALSE(SaveDocument(Host)) << "Save As was cancelled";
    EXPECT_EQ(Host.FileDialogs.Requests.size(), 1u);
    EXPECT_TRUE(Host.FileDialogs.Requests[0].Save);
}

// The backups belong to a save that happens: stopped at the question about the other program's change,
// the save makes none; let go ahead (No: keep the text in the window), it makes them before it writes.
TEST_F(FileRoadsTest, ASaveStoppedAtTheChangedOutsideQuestionMakesNoBackup)
{
    const std::string a = File("a.txt", "old");
    ASSERT_TRUE(OpenRecentFile(Host, a));
    // The name and time stamp are stored so the save can tell that a.txt changed afterwards.
    Host.Current().FileName = a;  // as the window binds it
    Host.Current().StoreFileTStamp(a);
    // The new contents differ in length from the stamped file, so the change shows.
    WriteBytes(a, "theirs, longer");
    Type("mine");
    Host.Log.clear();
    Host.Prompts.Answers = {mr::Cancel};
    EXPECT_FALSE(SaveDocument(Host));
    EXPECT_EQ(ReadBytes(a), "theirs, longer");
    // On failure, the first logged entry is printed.
    EXPECT_TRUE(Host.Log.empty()) << Host.Log.front();
    Host.Prompts.Answers = {mr::No};
    ASSERT_TRUE(SaveDocument(Host));
    EXPECT_EQ(ReadBytes(a), "mine");
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"backup " + a, "bound " + a}));
}

TEST_F(FileRoadsTest, SaveAllAsksLikeCloseAllAndStopsWhereASaveDidNotHappen)
{
    const std::string a = File("a.txt", "a"), b = File("b.txt", "b");
    ASSERT_TRUE(OpenRecentFile(Host, a));
    ASSERT_TRUE(OpenRecentFile(Host, b));
    Host.Activate(0);
    Type("A");
    Host.Activate(1);
    Type("B");
    // All saves both tabs; the walk closes nothing and returns to the page that was active.
    Host.Prompts.Answers = {mr::All};
    EXPECT_TRUE(SaveAllDocuments(Host));
    EXPECT_EQ(ReadBytes(a), "A");
    EXPECT_EQ(ReadBytes(b), "B");
    EXPECT_EQ(Host.Count(), 2) << "nothing closes";
    EXPECT_EQ(Host.CurrentPage(), 1) << "the page that was active";

    // An untitled document whose Save As is cancelled stops the walk before the next document.
    Host.NewTab();
    Type("new");
    Host.Activate(0);
    Type("again");
    Host.Activate(2);
    // Page 1 is clean, so page 0's Yes saves a. Page 2's Yes goes to Save As with no queued
    // result, which cancels it, so the walk fails and page 2 stays modified.
    Host.Prompts.Answers = {mr::Yes, mr::Yes};
    EXPECT_FALSE(SaveAllDocuments(Host));
    EXPECT_EQ(ReadBytes(a), "again");
    EXPECT_TRUE(Host.Modified(2));
}

TEST_F(FileRoadsTest, MatchSaveExtensionByFileType)
{
    const struct {
        const char* Name;
        int Type;
        const char* Expected;
    } cases[] = {
        {"a", 1, "a.txt"},        {"a.txt", 1, "a.txt"},    {"a.TXT", 1, "a.TXT"}, {"a.htm", 2, "a.htm.html"},
        {"a.HTML", 2, "a.HTML"},  {"a.html", 3, "a.html.htm"}, {"a.c", 4, "a.c"},  {"a", 7, "a"},
    };
    // Type 1 appends ".txt" unless the name already ends in it, ignoring case. Type 2 expects
    // ".html", so "a.htm" gains ".html", and type 3 expects ".htm". Types 4 and 7 leave names
    // unchanged.
    for (const auto& c : cases) EXPECT_EQ(MatchSaveExtension(c.Name, c.Type), c.Expected) << c.Name << " " << c.Type;
}

TEST_F(FileRoadsTest, InsertFileConvertsTheWholeFileAndKeepsTheCaretWithoutInsertCurPos)
{
    // UTF-16 little-endian with its mark: "日\r\nb".
    const std::string utf16 = File("u.txt", std::string("\xFF\xFE\xE5\x65\r\0\n\0b\0", 10));
    for (const int insertCurPos : {1, 0}) {
        SCOPED_TRACE(insertCurPos);
        // The caret sits between x and y (row 0, column 1).
        Host.Current().Lines().SetText("xy");
        Host.Current().InsertCurPos = insertCurPos;
        Host.Current().SetRowCol(0, 1);
        Host.FileDialogs.Results.push_back(Chosen({utf16}));
        InsertFile(Host);
        EXPECT_EQ(Cp932ToUtf8(Host.TextOf(0)), "x日\r\nby\r\n");
        // With InsertCurPos set, the caret moves past the inserted text: 1 for "x", 2 for "日" in
        // CP932, 2 for CRLF and 1 for "b" gives 6. Without it, the caret stays at 1.
        EXPECT_EQ(Host.Current().SelStart(), insertCurPos ? 6 : 1);
    }
}

} // namespace
} // namespace qx
