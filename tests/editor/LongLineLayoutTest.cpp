// Edits in a long wrapped line lay out at once only the rows around them and leave the rest of the
// line to idle slices. Whatever was typed, undone or redone, and however much of that idle work was
// done in between, the text is never wrong, each undo step finds the rows it left, and once the idle
// work ends the rows are those a fresh wrap of the text gives.

#include "editor/EditorScreenStrings.h"

#include "EditorFixture.h"
#include "FakeEditorView.h"
#include "platform/Cp932.h"
#include "platform/LeadByte.h"

#include <gtest/gtest.h>

#include <random>

using namespace qx;
using qx::test::DumpRows;

namespace {

// The text by a walk over the rows, CR LF after each row that ends its line.
std::string WalkText(const TEditorScreenStrings& Rows)
{
    std::string text;
    for (int r = 0; r < Rows.Count(); ++r) text += Rows.RowTextWithLineEnd(r);
    return text;
}

// The OR of the marks of each logical line.
std::vector<int> LineMarks(const TEditorScreenStrings& Rows)
{
    std::vector<int> marks{0};
    for (int r = 0; r < Rows.Count(); ++r) {
        marks.back() |= Rows.RowMarks(r);
        if (Rows.RowAttributes(r) == raEnd) marks.push_back(0);
    }
    return marks;
}

// Full-width characters only: after a key at its start no cut of the line lines up with an old one.
std::string LongLine(int Characters)
{
    const std::string kana = Utf8ToCp932("あいうえおかきくけこ");
    std::string line;
    while (static_cast<int>(line.size()) < 2 * Characters) line += kana;
    return line.substr(0, 2 * static_cast<std::size_t>(Characters));
}

// Where two texts part, for a failure message of a readable size.
std::string Parting(const std::string& A, const std::string& B)
{
    std::size_t i = 0;
    while (i < A.size() && i < B.size() && A[i] == B[i]) ++i;
    return "sizes " + std::to_string(A.size()) + " and " + std::to_string(B.size()) + ", parting at " + std::to_string(i) +
           ": " + ::testing::PrintToString(A.substr(i, 40)) + " / " + ::testing::PrintToString(B.substr(i, 40));
}

// Wrapped at 80 columns, holding Text.
void WrapAt80(qx::test::HostedEditor& E, const std::string& Text)
{
    E->WrapOption().SetWrapByte(80);
    E->SetWordWrap(true);
    E.SetText(Text);
}

void RunIdleLayout(qx::test::HostedEditor& E)
{
    for (int ticks = 0; E.Clock.Timers.count(LayoutTimer) != 0; ++ticks) {
        ASSERT_LT(ticks, 10000) << "the idle layout never ends";
        E->Timer(LayoutTimer);
    }
}

} // namespace

TEST(LongLineLayout, KeysInALongWrappedLineLayOutTheRestWhenIdleAsAFreshWrapWouldWithUndoAndRedo)
{
    // 40,000 characters wrapped at 80 columns: 1,000 rows; the window shows about 30.
    const std::string text = LongLine(40000) + "\r\nshort line";
    qx::test::HostedEditor e;
    WrapAt80(e, text);
    ASSERT_EQ(e->RowCount(), 1002);
    e->List().SetRowMarks(3, 1 << 2);    // near the keys at the start
    e->List().SetRowMarks(700, 1 << 5);  // far below them
    const std::vector<std::string> original = DumpRows(e->List(), true);

    struct Place {
        const char* name;
        int row;
    };
    std::string typed = text;
    int keys = 0;
    for (const Place& place : {Place{"start", 0}, Place{"middle", 500}, Place{"end", 999}}) {
        e->SetRowCol(place.row, place.row == 999 ? e->RowDisplayWidth(999) : 0);
        std::int64_t offset = e->SelStart();
        for (const char* key : {"a", "\x82\xA0", "b"}) {
            e->KeyPress(key);
            ++keys;
            typed.insert(static_cast<std::size_t>(offset), key);
            offset += static_cast<std::int64_t>(std::string_view(key).size());
            ASSERT_EQ(WalkText(e->List()), typed) << place.name;
            ASSERT_EQ(e->SelStart(), offset) << place.name;
            // The key laid out the rows around it and left the rest of the line for a pause.
            if (place.row == 0) {
                EXPECT_FALSE(e->List().LayoutRows().empty()) << "the key laid out the whole line";
                ASSERT_EQ(e.Clock.Timers.count(LayoutTimer), 1u);
                EXPECT_EQ(e.Clock.Timers[LayoutTimer], LayoutPause) << "the idle layout waits for a pause";
            }
        }
        RunIdleLayout(e);
        EXPECT_TRUE(e->List().LayoutRows().empty());

        // As the same text wrapped from scratch: rows, attributes, marks kept on their lines, and the
        // caret after the last key.
        qx::test::HostedEditor fresh;
        WrapAt80(fresh, typed);
        ASSERT_EQ(DumpRows(e->List()), DumpRows(fresh->List())) << place.name;
        EXPECT_EQ(LineMarks(e->List()), (std::vector<int>{(1 << 2) | (1 << 5), 0})) << place.name;
        EXPECT_EQ(e->List().GetMarksInUse(), (1 << 2) | (1 << 5));
        EXPECT_EQ(e->SelStart(), offset) << place.name;
        fresh->SetSelStart(offset);
        EXPECT_EQ(std::make_pair(e->Row(), e->Col()), std::make_pair(fresh->Row(), fresh->Col())) << place.name;
    }

    // Undo walks back over keys and idle layouts alike to the rows the text started with.
    for (int i = 0; i < keys; ++i) {
        ASSERT_TRUE(e->CanUndo()) << i;
        e->Undo();
        if (i % 4 == 1) RunIdleLayout(e);  // idle work between the steps, too
    }
    EXPECT_FALSE(e->CanUndo());
    RunIdleLayout(e);
    EXPECT_EQ(DumpRows(e->List(), true), original);
    EXPECT_EQ(WalkText(e->List()), text);

    // And redo forward to the typed text, laid out as a fresh wrap once idle.
    for (int i = 0; i < keys; ++i) {
        ASSERT_TRUE(e->CanRedo()) << i;
        e->Redo();
        if (i % 3 == 2) RunIdleLayout(e);
    }
    RunIdleLayout(e);
    qx::test::HostedEditor fresh;
    WrapAt80(fresh, typed);
    EXPECT_EQ(DumpRows(e->List()), DumpRows(fresh->List()));
    EXPECT_EQ(LineMarks(e->List()), (std::vector<int>{(1 << 2) | (1 << 5), 0}));
}

TEST(LongLineLayout, RandomEditsAndIdleSlicesKeepTheTextAndEndAsAFreshWrap)
{
    using Config = qx::test::WrapConfig;
    const Config configs[] = {
        {"wrap 20", true, 20, false, false, false, false},
        {"wrap 23 with line-break rules", true, 23, true, true, true, true},
        {"wrap 41 with word break", true, 41, false, false, false, true},
    };
    const std::vector<std::string> pieces = {"a", "word ", "\t", Utf8ToCp932("あ"), Utf8ToCp932("「漢字」"),
                                             Utf8ToCp932("、"), "abcdefghijklmnopqrstuvwxyz", "\r\n", ",", "\x82"};
    for (const Config& config : configs) {
        std::mt19937 rng(4711);
        const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n)(rng); };
        const auto randomText = [&](int count) {
            std::string s;
            for (int i = 0; i < count; ++i) s += pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size()) - 2))];
            return s;
        };
        qx::test::ViewedText t;
        t.view.Visible = 5;  // two screens: 10 rows laid out past an edit
        qx::test::ApplyWrapConfig(*t.rows, config);
        TEditorScreenStrings& rows = *t.rows;
        rows.UndoObj().UndoListMax = 1000;
        t.lines.SetText(randomText(30) + "\r\n" + LongLine(3000) + randomText(400) + LongLine(2000) + "\r\nend");
        for (int r = 0; r < rows.Count(); r += 1 + pick(60)) rows.SetRowMarks(r, 1 << pick(15));
        const std::vector<int> marks = LineMarks(rows);

        // The rows each edit found (undo must give them back) and the text it left.
        std::vector<std::vector<std::string>> before;
        std::vector<std::string> after;
        int deferred = 0;  // edits that left rows to lay out
        for (int step = 0; step < 60; ++step) {
            const std::string where = std::string(config.name) + " step " + std::to_string(step);
            const int count = rows.Count();
            const int row = pick(3) == 0 ? pick(std::min(count - 1, 12)) : pick(count - 1);
            const int rowCount = pick(std::min(2, count - row));
            // Mostly the row's own text with a piece typed into it, as the control's keys hand it over.
            std::string edit(rows.Get(row));
            const std::size_t at = std::min(edit.size(), static_cast<std::size_t>(pick(static_cast<int>(edit.size()))));
            std::size_t cut = 0;  // a character boundary at or before at
            while (cut < at && cut + CharLengthAt(edit, cut) <= at) cut += CharLengthAt(edit, cut);
            edit.insert(cut, pick(5) == 0 ? "\r\n" : randomText(1 + pick(1)));
            if (rowCount == 0) edit = randomText(1 + pick(2)) + "\r\n";
            else if (rows.RowAttributes(row) == raEnd) edit += "\r\n";
            for (int r = row + 1; r < row + rowCount; ++r) edit += rows.RowTextWithLineEnd(r);

            before.push_back(DumpRows(rows, true));
            const std::string old = WalkText(rows);
            const std::size_t from = static_cast<std::size_t>(rows.CharIndexOfRow(row));
            const std::size_t to = static_cast<std::size_t>(rows.CharIndexOfRow(row + rowCount));
            ASSERT_EQ(rows.TextLength(), static_cast<std::int64_t>(old.size())) << where;
            rows.UpdateText(row, rowCount, edit);
            const std::string expected = old.substr(0, from) + edit + old.substr(to);
            ASSERT_TRUE(WalkText(rows) == expected) << where << " UpdateText(" << row << ", " << rowCount << ", "
                                                    << ::testing::PrintToString(edit.substr(0, 80)) << ") "
                                                    << Parting(WalkText(rows), expected);
            after.push_back(expected);
            deferred += rows.LayoutRows().empty() ? 0 : 1;
            // Some idle work, now and then all of it.
            for (int s = pick(3); s > 0; --s) rows.LayOutAhead(static_cast<std::size_t>(1 + pick(400)));
            if (pick(4) == 0)
                while (rows.LayOutAhead(1 << 20)) {}
            ASSERT_TRUE(WalkText(rows) == expected) << where << " after idle work " << Parting(WalkText(rows), expected);
        }

        EXPECT_GT(deferred, 10) << config.name;
        // Laid out as the same text wrapped from scratch once the idle work ends.
        while (rows.LayOutAhead(1 << 20)) {}
        qx::test::ViewedText fresh;
        qx::test::ApplyWrapConfig(*fresh.rows, config);
        fresh.lines.SetText(after.back());
        ASSERT_EQ(DumpRows(rows), DumpRows(*fresh.rows)) << config.name;

        // Every undo step finds the rows its edit left and gives back those the edit found.
        for (std::size_t i = before.size(); i-- > 0;) {
            ASSERT_TRUE(rows.UndoObj().CanUndo()) << config.name << " undo " << i;
            rows.Undo();
            ASSERT_EQ(DumpRows(rows, true), before[i]) << config.name << " undo " << i;
            for (int s = pick(2); s > 0; --s) rows.LayOutAhead(static_cast<std::size_t>(1 + pick(400)));
        }
        EXPECT_EQ(LineMarks(rows), marks) << config.name;
        for (std::size_t i = 0; i < after.size(); ++i) {
            rows.Redo();
            ASSERT_TRUE(WalkText(rows) == after[i]) << config.name << " redo " << i << Parting(WalkText(rows), after[i]);
            for (int s = pick(2); s > 0; --s) rows.LayOutAhead(static_cast<std::size_t>(1 + pick(400)));
        }
        while (rows.LayOutAhead(1 << 20)) {}
        ASSERT_EQ(DumpRows(rows), DumpRows(*fresh.rows)) << config.name << " after redo";
    }
}

TEST(LongLineLayout, TheFirstAndLastRowOfALongLineAreFoundWithoutAWalk)
{
    qx::test::ViewedText t(20);
    t.lines.SetText("x\r\n" + std::string(20 * 500 + 7, 'a') + "\r\ny");
    ASSERT_EQ(t->Count(), 503);
    for (const int row : {1, 2, 64, 65, 66, 300, 500, 501}) {
        EXPECT_EQ(t->LineStartRow(row), 1) << row;
        EXPECT_EQ(t->LineEndRow(row), 501) << row;
    }
    EXPECT_EQ(t->LineStartRow(502), 502);
    EXPECT_EQ(t->LineEndRow(0), 0);
}
