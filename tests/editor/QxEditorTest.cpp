// The document editor: marks on blanks and vertical lines in the paint pass, the caret-row underline
// up to the wrap column, bookmarks, the file lock, time stamps, saving, the scratch editor and the
// guarded reference to the active editor.

#include "DocumentSave.h"
#include "EditorFixture.h"

#include "documents/DocumentFiles.h"
#include "documents/MessageTexts.h"
#include "editor/QxEditor.h"
#include "editor/ScratchEditor.h"
#include "platform/Cp932.h"
#include "platform/Exception.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace qx::test {
namespace {

// The tests take each column to be W pixels wide, so an expected x is TextAreaLeft plus a column
// times W plus the mark's inset: column 9 with the inset of 2 is left + 74.
constexpr int W = 8;

// Hosts a TQxEditor in the fixture's HostedEditor so each test can paint it and record the canvas
// calls.
struct QxPaintTest : ::testing::Test {
    HostedEditor e{Construct<TQxEditor>()};
    // The downcast holds only because e is built from Construct<TQxEditor>() just above; it
    // reaches the custom marks and vertical lines the base editor does not have.
    TQxEditor& Qx() { return static_cast<TQxEditor&>(*e); }

    // Keeps the line calls of one colour in the order the canvas recorded them, which lets a test
    // take the first four edges as the first tab's rectangle.
    static std::vector<CanvasCall> LinesIn(const RecordingCanvas& Canvas, TColor Color)
    {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : Canvas.Of(CanvasCall::Line))
            if (c.Color == Color) out.push_back(c);
        return out;
    }
    // The smallest of X and X2 over all the lines; an empty list gives the start value 1 << 30,
    // which no expected x matches.
    static int LeftMost(const std::vector<CanvasCall>& Lines)
    {
        int x = 1 << 30;
        for (const CanvasCall& c : Lines) x = std::min({x, c.X, c.X2});
        return x;
    }
};

TEST_F(QxPaintTest, MarksStandOnTheFirstCellOfEachBlankAfterTabsExpand)
{
    TCustomMarks& marks = Qx().CustomMarks();
    marks.TabMark().SetVisible(true);
    marks.TabMark().SetColor(clRed);
    marks.Space().SetVisible(true);
    marks.Space().SetColor(clBlue);
    marks.DBSpace().SetVisible(true);
    marks.DBSpace().SetColor(clLime);
    // A tab at column 1 runs to column 8: "b" stands at 8, the space at 9, the full-width space at 10.
    e.SetText("a\tb " + Utf8ToCp932("　") + "\t");
    const int left = e->TextAreaLeft();
    const RecordingCanvas canvas = e.Paint();

    const auto tabs = LinesIn(canvas, clRed);
    ASSERT_EQ(tabs.size(), 8u) << "two tab rectangles of four edges";
    // The first tab stands at column 1: left + 8 + 2.
    EXPECT_EQ(LeftMost({tabs.begin(), tabs.begin() + 4}), left + 1 * W + 2);
    // The full-width space at column 10 takes two columns, so the second tab starts at 12.
    EXPECT_EQ(LeftMost({tabs.begin() + 4, tabs.end()}), left + 12 * W + 2);
    EXPECT_EQ(LeftMost(LinesIn(canvas, clBlue)), left + 9 * W + 2);
    // The full-width space mark is inset by 1 pixel where the tab and space marks are inset by 2.
    EXPECT_EQ(LeftMost(LinesIn(canvas, clLime)), left + 10 * W + 1);
}

TEST_F(QxPaintTest, HiddenMarksDrawNothingAndADottedPenDrawsDots)
{
    e.SetText("\t \t");
    // The line count with no mark visible, so that hiding the mark again must bring the count back
    // to exactly this.
    const std::size_t plain = e.Paint().Of(CanvasCall::Line).size();
    Qx().CustomMarks().TabMark().SetVisible(true);
    Qx().CustomMarks().TabMark().SetColor(clRed);
    // Two tabs, each a rectangle of four edges.
    EXPECT_EQ(LinesIn(e.Paint(), clRed).size(), 8u);
    Qx().CustomMarks().TabMark().SetMarkType(smtDot);
    const auto dots = LinesIn(e.Paint(), clRed);
    // A dotted pen breaks each edge into many short lines, so there are more than eight.
    EXPECT_GT(dots.size(), 8u);
    // Each dot spans one pixel, either across or down, so the two spans add up to 1.
    for (const CanvasCall& c : dots) EXPECT_EQ(c.X2 - c.X + c.Y2 - c.Y, 1) << "one pixel a dot";
    Qx().CustomMarks().TabMark().SetVisible(false);
    EXPECT_EQ(e.Paint().Of(CanvasCall::Line).size(), plain);
}

TEST_F(QxPaintTest, VerticalLinesRunDownTheTextAreaUnlessScrolledOffToTheLeft)
{
    // A line wide enough to scroll sideways past column 6.
    e.SetText(std::string(300, 'x'));
    TVerticalLine& line = *Qx().VerticalLines().Add();
    line.SetPosition(5);
    line.SetColor(clRed);
    const int left = e->TextAreaLeft();
    auto lines = LinesIn(e.Paint(), clRed);
    ASSERT_EQ(lines.size(), 1u);
    // Column 5 at 8 pixels a column: left + 40.
    EXPECT_EQ(lines[0].X, left + 5 * W);
    EXPECT_EQ(lines[0].Y, e->TextAreaTop());
    EXPECT_EQ(lines[0].Y2, e.Viewport.Height);

    // Scrolled past column 5, the line falls off to the left and is not drawn at all.
    e->SetTopCol(6);
    EXPECT_TRUE(LinesIn(e.Paint(), clRed).empty());
    e->SetTopCol(2);
    lines = LinesIn(e.Paint(), clRed);
    ASSERT_EQ(lines.size(), 1u);
    // The line stands at its column less TopCol: 5 - 2 = 3.
    EXPECT_EQ(lines[0].X, left + 3 * W);

    line.SetVisible(false);
    EXPECT_TRUE(LinesIn(e.Paint(), clRed).empty());
}

TEST_F(QxPaintTest, AChangeOfMarksOrLinesRepaintsTheTextArea)
{
    // Cleared so that each check sees only the invalidation its own change caused.
    e.Viewport.Invalidated.clear();
    Qx().VerticalLines().Add()->SetPosition(3);
    EXPECT_FALSE(e.Viewport.Invalidated.empty());
    e.Viewport.Invalidated.clear();
    Qx().CustomMarks().Space().SetVisible(true);
    EXPECT_FALSE(e.Viewport.Invalidated.empty());
}

TEST_F(QxPaintTest, WithWordWrapTheCaretRowUnderlineEndsAtTheWrapColumn)
{
    e->Marks().Underline().SetVisible(true);
    e->Marks().Underline().SetColor(clRed);
    e.SetText(std::string(50, 'x'));
    const int left = e->TextAreaLeft();
    auto underline = LinesIn(e.Paint(), clRed);
    ASSERT_EQ(underline.size(), 1u);
    EXPECT_EQ(underline[0].X2, e.Viewport.Width) << "without wrap: to the window's edge";

    // Wrapped at 20 columns, the underline runs from left to left + 160.
    e->WrapOption().SetWrapByte(20);
    e->SetWordWrap(true);
    underline = LinesIn(e.Paint(), clRed);
    ASSERT_EQ(underline.size(), 1u);
    EXPECT_EQ(underline[0].X, left);
    EXPECT_EQ(underline[0].X2, left + 20 * W);
}

// ---------------------------------------------------------------------------------------------------

TEST(QxEditorTest, CustomMarkAssignCopiesEveryPropertyOnce)
{
    TCustomMark source;
    source.SetVisible(true);
    source.SetColor(clRed);
    source.SetMarkType(smtDot);
    TCustomMarks marks;
    int changes = 0;
    // Counts OnChange calls: copying three properties into the mark must raise just one.
    marks.OnChange = [&](TObject*) { ++changes; };
    marks.SetDBSpace(source);
    EXPECT_TRUE(marks.DBSpace().Visible());
    EXPECT_EQ(marks.DBSpace().Color(), clRed);
    EXPECT_EQ(marks.DBSpace().MarkType(), smtDot);
    EXPECT_EQ(changes, 1);

    TCustomMarks copy;
    // Assign copies every mark, so the tab mark keeps its default and stays hidden.
    copy.Assign(marks);
    EXPECT_EQ(copy.DBSpace().MarkType(), smtDot);
    EXPECT_FALSE(copy.TabMark().Visible());
}

TEST(QxEditorTest, DefaultsAndBookmarksOutsideTheTenAreIgnored)
{
    auto e = Construct<TQxEditor>();
    EXPECT_EQ(e->SaveFileCharType(), sfctSJIS);
    EXPECT_EQ(e->SaveFileRtrnType(), sfrtCRLF);
    EXPECT_EQ(e->CustomMarks().TabMark().Color(), clGray);
    EXPECT_EQ(e->VerticalLines().Count(), 0);
    // Only indexes 0 to 9 are kept; 10 and -1 are dropped and read back as empty.
    e->SetBookmark(9, "nine");
    e->SetBookmark(10, "ten");
    e->SetBookmark(-1, "minus");
    EXPECT_EQ(e->GetBookmark(9), "nine");
    EXPECT_EQ(e->GetBookmark(10), "");
    EXPECT_EQ(e->GetBookmark(-1), "");
}

TEST(QxEditorTest, AVerticalLineIgnoresANegativeColumnAndRemembersTheOldOne)
{
    TVerticalLines lines(nullptr);
    TVerticalLine& line = *lines.Add();
    line.SetPosition(8);
    // Rejected: the position stays 8.
    line.SetPosition(-3);
    EXPECT_EQ(line.Position(), 8);
    line.SetPosition(12);
    // PrevPosition is the last accepted value, 8, not the rejected -3.
    EXPECT_EQ(line.PrevPosition(), 8);
}

// ---------------------------------------------------------------------------------------------------
// The file

// Whether another descriptor of the file gets the lock Operation at once.
bool OtherGetsLock(const std::string& File, int Operation)
{
    // A second open gives another open file description, and flock locks on it conflict with the
    // editor's own even within this process.
    const int fd = ::open(File.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened counts as not getting the lock.
    if (fd < 0) return false;
    // LOCK_NB makes a refused lock fail at once instead of blocking the test.
    const bool got = ::flock(fd, Operation | LOCK_NB) == 0;
    ::close(fd);
    return got;
}

TEST(QxEditorFileTest, TheLockModeDecidesWhatAnotherDescriptorGets)
{
    TempDir dir;
    const std::string file = dir.File("a.txt");
    WriteBytes(file, "text");
    struct Case {
        TLockFileMode Mode;
        bool Shared, Exclusive;
    };
    // Deny none lets another take both kinds, deny write lets it share only, and exclusive lets it
    // take neither.
    for (const Case c : {Case{lfmShareDenyNone, true, true}, Case{lfmShareDenyWrite, true, false},
                         Case{lfmShareExclusive, false, false}}) {
        auto e = Construct<TQxEditor>();
        e->SetLockFileMode(c.Mode);
        e->OpenLockFile(file);
        EXPECT_TRUE(e->Locked());
        EXPECT_EQ(OtherGetsLock(file, LOCK_SH), c.Shared) << c.Mode;
        EXPECT_EQ(OtherGetsLock(file, LOCK_EX), c.Exclusive) << c.Mode;
        // TestOpenFile reports otLocked exactly when an exclusive lock is refused.
        EXPECT_EQ(TestOpenFile(file) == otLocked, !c.Exclusive) << c.Mode;
        e->CloseLockFile();
        EXPECT_FALSE(e->Locked());
        // Once closed, any other descriptor gets even an exclusive lock.
        EXPECT_TRUE(OtherGetsLock(file, LOCK_EX));
    }
}

TEST(QxEditorFileTest, ALockIsTakenOnceAndNeverOnWhatCannotBeHeld)
{
    TempDir dir;
    const std::string a = dir.File("a"), b = dir.File("b");
    WriteBytes(a, "a");
    WriteBytes(b, "b");
    auto e = Construct<TQxEditor>();
    e->SetLockFileMode(lfmShareExclusive);
    // With no lock held, closing is a no-op.
    e->CloseLockFile();  // without a lock: nothing
    e->OpenLockFile(dir.File("missing"));
    EXPECT_FALSE(e->Locked());
    e->OpenLockFile(dir.Path());  // a folder
    EXPECT_FALSE(e->Locked());
    e->OpenLockFile(a);
    // While a is held, a second open is ignored: the name stays a and b stays free.
    e->OpenLockFile(b);
    EXPECT_EQ(e->LockedFileName(), a);
    EXPECT_TRUE(OtherGetsLock(b, LOCK_EX));

    // Another editor cannot take what the first holds, and says so by holding nothing.
    auto other = Construct<TQxEditor>();
    other->SetLockFileMode(lfmShareDenyWrite);
    // The shared lock this mode asks for is refused while a is held exclusively, so this editor
    // ends up holding nothing.
    other->OpenLockFile(a);
    EXPECT_FALSE(other->Locked());
}

TEST(QxEditorFileTest, TimeStampsSeeAChangeWithinTheSameSecond)
{
    TempDir dir;
    const std::string file = dir.File("a.txt");
    WriteBytes(file, "one");
    // A whole-second date, then the same second with a nanosecond more: a coarse clock would miss it.
    const timespec first[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), first, 0), 0);
    auto e = Construct<TQxEditor>();
    // Stored from the whole-second time set above.
    e->StoreFileTStamp(file);
    EXPECT_TRUE(e->FileTStamp().Valid);
    EXPECT_TRUE(e->SameFileTStamp(file));
    const timespec later[2] = {{1700000000, 1}, {1700000000, 1}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    // Only a nanosecond apart, yet seen as a change.
    EXPECT_FALSE(e->SameFileTStamp(file));

    // Replaced by a file of the same date (a copy that keeps dates): still another file.
    e->StoreFileTStamp(file);
    const std::string other = dir.File("b.txt");
    WriteBytes(other, "two!");
    ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), later, 0), 0);
    // Same time, other size and other inode: SameFileTStamp must compare more than the
    // modification time.
    std::filesystem::rename(other, file);
    EXPECT_FALSE(e->SameFileTStamp(file));

    // A file that is gone reports no change; one never read stores an invalid stamp.
    std::filesystem::remove(file);
    // Without a file there is nothing to compare, and it counts as unchanged.
    EXPECT_TRUE(e->SameFileTStamp(file));
    e->StoreFileTStamp(file);
    EXPECT_FALSE(e->FileTStamp().Valid);
}

struct SaveCase {
    TSaveFileCharType Code;
    TSaveFileRtrnType LineEnd;
    const char* Hex;
};

TEST(QxEditorFileTest, ASaveWritesEveryCodeAndLineEndJoiningWrappedRows)
{
    // Ten "あ" wrapped before "い" (at 20 bytes), a line end, then "b" without one.
    const std::string ai = Utf8ToCp932("ああああああああああい");
    // Ten equal characters give ten equal byte groups.
    const auto times10 = [](const std::string& Hex) {
        std::string out;
        for (int i = 0; i < 10; ++i) out += Hex;
        return out;
    };
    // These arrays are indexed by the line-end value, so the loop needs sfrtCR, sfrtLF and
    // sfrtCRLF to be 0, 1 and 2, in that order.
    const std::string eol[] = {"0D", "0A", "0D 0A"};
    const std::string eolBE[] = {"00 0D", "00 0A", "00 0D 00 0A"};
    const std::string eolLE[] = {"0D 00", "0A 00", "0D 00 0A 00"};
    TempDir dir;
    // Every save code from JIS to UTF-8; the default branch is the UTF-8 case.
    for (int code = sfctJIS; code <= sfctUTF8; ++code) {
        for (int end = sfrtCR; end <= sfrtCRLF; ++end) {
            std::string hex;
            switch (code) {
            case sfctJIS: hex = "1B 24 42" + times10("24 22") + "24 24 1B 28 42" + eol[end] + "62"; break;
            case sfctEUC: hex = times10("A4 A2") + "A4 A4" + eol[end] + "62"; break;
            case sfctSJIS: hex = times10("82 A0") + "82 A2" + eol[end] + "62"; break;
            case sfctUnicode: hex = "FF FE" + times10("42 30") + "44 30" + eolLE[end] + "62 00"; break;
            case sfctUnicodeBig: hex = "FE FF" + times10("30 42") + "30 44" + eolBE[end] + "00 62"; break;
            default: hex = times10("E3 81 82") + "E3 81 84" + eol[end] + "62"; break;
            }
            HostedEditor e{Construct<TQxEditor>()};
            e->WrapOption().SetWrapByte(20);
            e->SetWordWrap(true);
            e.SetText(ai + "\r\nb");
            // The wrapped line gives two rows and "b" the third; the save must join the two
            // wrapped rows without a line end between them.
            ASSERT_EQ(e->RowCount(), 3);
            auto& qx = static_cast<TQxEditor&>(*e);
            qx.SetSaveFileCharType(static_cast<TSaveFileCharType>(code));
            qx.SetSaveFileRtrnType(static_cast<TSaveFileRtrnType>(end));
            const std::string file = dir.File("out");
            // Saves through the same path the window takes and returns whether it saved and each
            // message it showed.
            const DocumentSave save = SaveAsTheWindowDoes(qx, file);
            EXPECT_TRUE(save.Saved);
            EXPECT_TRUE(save.Texts.empty()) << "nothing lost, nothing asked";
            EXPECT_EQ(ReadBytes(file), Bytes(hex)) << "code " << code << ", line end " << end;
        }
    }
}

TEST(QxEditorFileTest, AStreamedSaveWritesTheBytesOfTheWholeTextInEveryCodeAndLineEnd)
{
    // A text of many pieces (the save reads about 256 KB at a time): each line ends in kanji (JIS must
    // leave its kanji set before every line end, whichever piece it falls in), half-width kana, a lead
    // byte alone before a line end, a wrapped line, and a last line without a line end.
    std::string text;
    const std::string line = Utf8ToCp932("本文 text ｶﾅ かな漢字");
    for (int i = 0; i < 24000; ++i) text += std::to_string(i) + line + (i % 997 == 0 ? "\x81" : "") + "\r\n";
    text += std::string(300, 'w') + Utf8ToCp932("終わり");
    // The reference is built from the text with only LF as line end, so EncodeDocument alone
    // decides which line end each code gets.
    std::string lf = text;
    lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
    // 2 << 18 is 524,288 bytes, which is at least three pieces of about 256 KB each.
    ASSERT_GT(lf.size(), std::size_t{2} << 18) << "three pieces at least";
    TempDir dir;
    HostedEditor e{Construct<TQxEditor>()};
    e->WrapOption().SetWrapByte(80);
    e->SetWordWrap(true);
    e.SetText(text);
    auto& qx = static_cast<TQxEditor&>(*e);
    for (int code = sfctJIS; code <= sfctUTF8; ++code) {
        for (int end = sfrtCR; end <= sfrtCRLF; ++end) {
            qx.SetSaveFileCharType(static_cast<TSaveFileCharType>(code));
            qx.SetSaveFileRtrnType(static_cast<TSaveFileRtrnType>(end));
            const std::string file = dir.File("out");
            std::size_t lost = 0;
            // The whole text encoded at once; lost counts the characters the code cannot hold,
            // which the save must report as well.
            const std::string whole = EncodeDocument(lf, code, end, &lost);
            const DocumentSave save = SaveAsTheWindowDoes(qx, file);
            EXPECT_TRUE(save.Saved);
            // The characters the code cannot hold are counted in the question before the write.
            EXPECT_EQ(save.Texts, lost == 0 ? std::vector<std::string>{}
                                            : std::vector<std::string>{MsgCharactersWillBeLost(file, lost)})
                << "code " << code << ", line end " << end;
            // Compared with == so that a failure does not print megabytes of bytes.
            EXPECT_TRUE(ReadBytes(file) == whole) << "code " << code << ", line end " << end;
        }
    }
}

TEST(QxEditorFileTest, ASaveEndsTheLastLineAsTheTextDoesAndWritesAnEmptyTextAsAnEmptyFile)
{
    TempDir dir;
    const std::string file = dir.File("out");
    auto e = Construct<TQxEditor>();
    e->SetSaveFileRtrnType(sfrtLF);
    // An empty text writes an empty file, the last line gets a line end only if the text has one,
    // and a lone CR or LF becomes the chosen LF.
    for (const auto& [text, saved] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"a", "a"}, {"a\r\n", "a\n"}, {"a\r\n\r\n", "a\n\n"}, {"a\rb\nc", "a\nb\nc"}}) {
        e->Lines().SetText(text);
        EXPECT_TRUE(SaveAsTheWindowDoes(*e, file).Saved);
        EXPECT_EQ(ReadBytes(file), saved) << text;
    }
}

TEST(QxEditorFileTest, ASaveCountsWhatTheCodeCannotHold)
{
    TempDir dir;
    const std::string file = dir.File("out");
    auto e = Construct<TQxEditor>();
    // A code beyond the user-defined area has no place in JIS.
    e->Lines().SetText(Bytes("F9 40 41"));
    e->SetSaveFileCharType(sfctJIS);
    EXPECT_EQ(SaveAsTheWindowDoes(*e, file).Texts, std::vector<std::string>{MsgCharactersWillBeLost(file, 1)});
    e->SetSaveFileCharType(sfctSJIS);
    // Shift JIS keeps the bytes as they are, so nothing is lost and nothing is asked.
    EXPECT_TRUE(SaveAsTheWindowDoes(*e, file).Texts.empty());
    EXPECT_EQ(ReadBytes(file), Bytes("F9 40 41"));
}

// A file "a.txt" with "old" in it, held by the exclusive lock of the editor that holds it.
struct LockedFile {
    TempDir dir;
    std::string file = dir.File("a.txt");
    // Members are built in declaration order, so dir must come before file, which asks dir for its
    // path.
    std::unique_ptr<TQxEditor> e = Construct<TQxEditor>();
    LockedFile()
    {
        WriteBytes(file, "old");
        // FileName and LockFile tell the save which file it owns and that the lock must follow
        // that file.
        e->FileName = file;
        e->LockFile = true;
        e->SetLockFileMode(lfmShareExclusive);
        e->OpenLockFile(file);
    }
};

TEST(QxEditorFileTest, AFailedSaveTellsWhyAndKeepsTheOldFileAndTheLock)
{
    LockedFile f;
    // References to f's members, so the editor and the folder stay owned by f.
    auto& [dir, file, e] = f;
    e->Lines().SetText("new");
    std::filesystem::create_directory(dir.File("folder"));
    // Neither a path in a missing folder nor a path that names a folder can be written.
    for (const std::string& to : {dir.File("no-such-folder/a.txt"), dir.File("folder")}) {
        const DocumentSave save = SaveAsTheWindowDoes(*e, to);
        EXPECT_FALSE(save.Saved) << to;
        ASSERT_EQ(save.Texts.size(), 1u) << to;
        // The file, what became of it, and the system's reason.
        EXPECT_TRUE(save.Texts[0].starts_with(MsgFileWriteError(to, ""))) << save.Texts[0];
        EXPECT_GT(save.Texts[0].size(), MsgFileWriteError(to, "").size()) << save.Texts[0];
    }
    // A failed save leaves the old content and the exclusive lock in place.
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_TRUE(e->Locked());
    EXPECT_FALSE(OtherGetsLock(file, LOCK_EX));
}

TEST(QxEditorFileTest, AfterASaveTheLockAndTheStampBelongToTheNewFile)
{
    LockedFile f;
    auto& [dir, file, e] = f;
    // Stored before the save, so the check below proves that the save renews the stamp.
    e->StoreFileTStamp(file);
    e->Lines().SetText("new text");
    EXPECT_TRUE(SaveAsTheWindowDoes(*e, file).Saved);
    EXPECT_EQ(ReadBytes(file), "new text");
    // The file renamed into place is another inode: the lock must hold that one.
    EXPECT_FALSE(OtherGetsLock(file, LOCK_EX));
    EXPECT_TRUE(e->SameFileTStamp(file)) << "our own save is no outside change";
}

// ---------------------------------------------------------------------------------------------------

TEST(QxEditorStateTest, TheActiveEditorTurnsNullWhenItsEditorGoes)
{
    TGlobalState state;
    auto e = Construct<TQxEditor>();
    state.ActiveEditor = e.get();
    EXPECT_EQ(state.ActiveEditor.Get(), e.get());
    TGlobalState copy;
    // Copying the state copies the reference, and it too follows the editor.
    copy = state;
    EXPECT_EQ(copy.ActiveEditor.Get(), e.get());
    // Destroying the editor clears the original and the copy alike.
    e.reset();
    EXPECT_EQ(state.ActiveEditor.Get(), nullptr);
    // A cleared reference tests false.
    EXPECT_FALSE(copy.ActiveEditor);
}

TEST(QxEditorStateTest, TheScratchEditorLivesForItsOutermostCommand)
{
    TGlobalState state;
    {
        TScratchEditorScope outer(state);
        outer.Editor().Lines().SetText("a\r\nb");
        {
            TScratchEditorScope inner(state);
            // A nested scope shares the outer scope's editor rather than building a new one.
            EXPECT_EQ(&inner.Editor(), &outer.Editor());
        }
        // The editor and its text outlive the inner scope; only the outermost scope ends it.
        ASSERT_TRUE(state.ScratchEditor);
        EXPECT_EQ(state.ScratchEditor->Lines().Count(), 2);
        EXPECT_FALSE(state.ScratchEditor->HandleAllocated()) << "hidden: no window";
    }
    // The end of the outer scope releases it.
    EXPECT_FALSE(state.ScratchEditor);
}

} // namespace
} // namespace qx::test
