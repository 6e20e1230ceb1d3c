// The lexer-state pass of the row store and the repaint rules after an edit.

#include "editor/EditorScreen.h"
#include "editor/EditorScreenStrings.h"

#include "EditorFixture.h"
#include "FakeEditorView.h"
#include "editor/EditorFountain.h"

#include <gtest/gtest.h>

using namespace qx;

namespace {

// A text of 100 rows "a" shown by a view of 5 rows, coloured by a fountain with the bracket pair /* */.
struct LexedText : qx::test::ViewedText {
    std::unique_ptr<TEditorFountain> fountain = Construct<TEditorFountain>(nullptr);
    LexedText()
    {
        TFountainBracketItem* pair = fountain->Brackets().AddBracket();
        pair->SetLeftBracket("/*");
        pair->SetRightBracket("*/");
        view.Visible = 5;
        view.Fountain = fountain.get();
        std::string text;
        for (int i = 0; i < 100; ++i) text += "a\r\n";
        lines.SetText(text);
    }
    ~LexedText() { view.Fountain = nullptr; }
    std::vector<int> Brackets(int from, int to) const
    {
        std::vector<int> out;
        for (int r = from; r <= to; ++r) out.push_back(rows->BracketIndexes(r));
        return out;
    }
};

std::size_t LexedBytes = 0;  // the text the counting parsers were started on

struct CountingParser : TEditorParser {
    using TEditorParser::TEditorParser;
    void StartRow(std::string_view Text, const TRowAttributeData& State) override
    {
        LexedBytes += Text.size();
        TEditorParser::StartRow(Text, State);
    }
};

struct CountingFountain : TEditorFountain {
    using TEditorFountain::TEditorFountain;
    TFountainParserClass GetParserClass() override
    {
        return [](TFountain* Fountain) -> std::unique_ptr<TFountainParser> { return std::make_unique<CountingParser>(Fountain); };
    }
};

// A text shown 5 rows high, coloured by a fountain with the pair /* */ that counts what it lexes.
struct CountedText : qx::test::ViewedText {
    std::unique_ptr<CountingFountain> fountain = Construct<CountingFountain>(nullptr);
    explicit CountedText(std::string_view Text)
    {
        TFountainBracketItem* pair = fountain->Brackets().AddBracket();
        pair->SetLeftBracket("/*");
        pair->SetRightBracket("*/");
        view.Visible = 5;
        view.Fountain = fountain.get();
        lines.SetText(Text);
    }
    ~CountedText() { view.Fountain = nullptr; }
    // Lexing ahead goes as far as the view: shown at the end of the text, it lexes every row.
    void LexAll()
    {
        view.Top = rows->Count();
        while (rows->LexAhead(1 << 20)) {}
    }
};

// Every row's state as a lex from the top gives it: a fresh store of the same text, lexed through.
void ExpectStatesAsFromTheTop(CountedText& T)
{
    T.LexAll();
    CountedText fresh(T->GetRowsText(0, T->Count()).Text);
    fresh.LexAll();
    ASSERT_EQ(T->Count(), fresh->Count());
    for (int r = 0; r < T->Count(); ++r) EXPECT_TRUE(SameRowState(T->RowState(r), fresh->RowState(r))) << "row " << r;
}

} // namespace

// Typing on a short row under a long one starts from the short row's own state; typing on the long row
// lexes none of it, leaving the state under it unsure until the idle slices reach it.
TEST(RowStates, AnEditUnderALongRowNeverLexesItAgainAndTheStatesEndAsALexFromTheTop)
{
    const std::string longRow = "/*" + std::string(100000, 'a');
    std::string text = longRow + "\r\n\r\n";
    for (int i = 0; i < 30; ++i) text += i == 10 ? "*/\r\n" : "b\r\n";
    CountedText t(text);
    t.LexAll();
    ASSERT_EQ(t->BracketIndexes(5), 0);

    LexedBytes = 0;
    t->UpdateText(1, 1, "x\r\n");
    EXPECT_LT(LexedBytes, 100u);
    EXPECT_EQ(t->TrustedStateRows(), t->Count());
    ExpectStatesAsFromTheTop(t);

    LexedBytes = 0;
    t->UpdateText(0, 1, longRow.substr(2) + "\r\n");  // the pair opens no more
    EXPECT_EQ(LexedBytes, 0u);
    EXPECT_EQ(t->TrustedStateRows(), 1);
    ExpectStatesAsFromTheTop(t);
    EXPECT_EQ(t->BracketIndexes(5), -1);

    // A keystroke put into the long row in place: the same, and undone to the bytes it replaced.
    LexedBytes = 0;
    ASSERT_TRUE(t->InsertInRow(0, 0, "/*"));
    EXPECT_EQ(LexedBytes, 0u);
    EXPECT_EQ(t->Get(0), longRow);
    ExpectStatesAsFromTheTop(t);
    EXPECT_EQ(t->BracketIndexes(5), 0);
    t->Undo();
    EXPECT_EQ(t->Get(0), longRow.substr(2));
    ExpectStatesAsFromTheTop(t);
}

// The state of a row far below the lexed ones is not lexed for a paint: it is guessed, and comes right
// (its row repainted) when the slices of lexing ahead reach it.
TEST(RowStates, AStateFarBelowTheLexedRowsIsGuessedUntilTheLexingAheadReachesIt)
{
    std::string text = "/*\r\n";
    for (int i = 0; i < 4000; ++i) text += std::string(99, 'c') + "\r\n";
    CountedText t(text);
    ASSERT_EQ(t->StateRows(), 11);
    LexedBytes = 0;
    EXPECT_EQ(t->RowAttributeData(3990).BracketIndex, biNone) << "the top's state as the guess";
    EXPECT_EQ(LexedBytes, 0u);
    EXPECT_EQ(t->StateRows(), 11);
    t.view.RepaintedRows.clear();
    ExpectStatesAsFromTheTop(t);
    EXPECT_EQ(t->RowAttributeData(3990).BracketIndex, 0);
    EXPECT_EQ(t.view.RepaintedRows.size(), 4001u - 11u);
}

// The control lexes ahead on its clock, after a pause and then between events, and stops its timer two
// screens below its top row.
TEST(RowStates, TheControlLexesAheadOnItsClockUpToTwoScreensBelowItsTop)
{
    qx::test::HostedEditor e;
    TFountainBracketItem* pair = e->View().Brackets().AddBracket();
    pair->SetLeftBracket("/*");
    pair->SetRightBracket("*/");
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "row /* of */ text\r\n";
    e.SetText(text);
    EXPECT_FALSE(e.Clock.Timers.count(LexTimer)) << "the rows shown and two screens below are lexed at once";
    const int top = e->RowCount() - 100;
    e->SetTopRow(top);
    (void)e->List().RowAttributeData(top);  // too far to lex for a paint: a guess
    ASSERT_TRUE(e.Clock.Timers.count(LexTimer));
    EXPECT_EQ(e.Clock.Timers[LexTimer], LexPause) << "lexing ahead waits for a pause in the requests";
    e->Timer(LexTimer);
    ASSERT_TRUE(e.Clock.Timers.count(LexTimer));
    EXPECT_EQ(e.Clock.Timers[LexTimer], 0) << "then goes on between events";
    int slices = 0;
    while (e.Clock.Timers.count(LexTimer) && slices < 100) {
        e->Timer(LexTimer);
        ++slices;
    }
    EXPECT_FALSE(e.Clock.Timers.count(LexTimer));
    EXPECT_EQ(e->List().TrustedStateRows(), top + 2 * e->ScreenRows() + 1);
}

// The states a paint reads equal those of a lex from the top, row by row, after jumps and edits: with
// and without word wrap, with a bracket pair (states pass line ends; the view waits for the slices of
// lexing ahead) and without one (each line is lexed from its own start; nothing else is lexed).
TEST(RowStates, PaintedStatesAreThoseOfALexFromTheTopAfterJumpsAndEdits)
{
    // Comments, quotations and URLs that the wrap at 20 cuts, pairs over several lines, blank rows.
    std::string text;
    const char* const lines[] = {"plain words here and there", "// a comment that runs past the wrap",
                                 "say \"a quotation that ""\"\" crosses the wrap\" ok", "http://example.com/a/long/path/x",
                                 "/* open a pair", "", "   ", "inside \"q\" // c", "close */ after",
                                 "\x8a\xbf\x8e\x9a\x82\xa9\x82\xc8 kanji 12.5e3 0x1F tail of this line", "a"};
    for (int i = 0; i < 400; ++i) text += std::string(lines[(i * 7) % 11]) + "\r\n";
    struct Case {
        const char* name;
        int wrapByte;  // 0: no wrap
        bool pair;
    };
    for (const Case c : {Case{"unwrapped", 0, false}, Case{"wrapped", 20, false}, Case{"unwrapped, a pair", 0, true},
                         Case{"wrapped, a pair", 20, true}}) {
        SCOPED_TRACE(c.name);
        qx::test::ViewedText t(c.wrapByte);
        std::unique_ptr<TEditorFountain> fountain = Construct<TEditorFountain>(nullptr);
        fountain->SetCommenter("//");
        fountain->SetQuotation("\"");
        fountain->SetUrl(true);
        if (c.pair) {
            fountain->Brackets().AddBracket()->SetLeftBracket("/*");
            fountain->Brackets().BracketItems(0)->SetRightBracket("*/");
        }
        t.view.Visible = 8;
        t.view.Fountain = fountain.get();
        t.lines.SetText(text);

        // The reference lexes every row whole, token by token: a row that ends its line hands the next
        // line only the pair it leaves open.
        const std::unique_ptr<TFountainParser> parser = fountain->CreateParser();
        const auto next = [&](int Row, TRowAttributeData& State) {
            if (t->RowAttributes(Row) == raWrapped && Row + 1 < t->Count()) return parser->NextRowState(Row, *t.rows, State);
            const std::string row(t->Get(Row));
            parser->StartRow(row, State);
            while (parser->Next() != toEof) {}
            State = TRowAttributeData();
            State.BracketIndex = parser->BracketIndex();
        };
        const auto check = [&](const std::string& Step) {
            SCOPED_TRACE(Step);
            if (c.pair)
                while (t->LexAhead(4096)) {}
            TRowAttributeData state;
            const int last = std::min(t->Count() - 1, t.view.Top + t.view.Visible - 1);
            for (int r = 0; r <= last; ++r) {
                if (r >= t.view.Top) {
                    EXPECT_TRUE(SameRowState(t->RowAttributeData(r), state)) << "row " << r;
                }
                next(r, state);
            }
        };
        const auto jump = [&](int Row) {
            t.view.Top = std::clamp(Row, 0, t->Count() - 1);
            check("top " + std::to_string(t.view.Top));
        };
        check("loaded");
        jump(t->Count() - 5);
        jump(t->Count() / 2);
        jump(t->Count() / 2 + 3);  // rows a little below the last ones asked for
        t->UpdateText(t.view.Top + 2, 1, "/* \"x // y\r\n");
        check("an opening typed on a shown row");
        t->UpdateText(t.view.Top + 1, 0, "end */ \"open quotation that wraps\r\n");
        check("a line put in above it");
        t->UpdateText(5, 1, "");
        check("a line above the view deleted");
        jump(3);
        if (c.wrapByte == 0) {
            ASSERT_TRUE(t->InsertInRow(4, 0, "/*"));
            check("typed in place");
        }
        t->Undo();
        check("undone");
        jump(t->Count() - 1);
        t.view.Fountain = nullptr;
    }
}

// Where no state passes a line end nothing is lexed but the rows asked for from the start of their
// lines, and lexing ahead stops two screens below the view's top.
TEST(RowStates, WithoutPairsOnlyTheLinesOfTheRowsAskedForAreLexed)
{
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "row of text " + std::string(i % 3 == 0 ? 50 : 5, 'w') + "\r\n";
    for (const int wrapByte : {0, 20}) {
        qx::test::ViewedText t(wrapByte);
        std::unique_ptr<CountingFountain> fountain = Construct<CountingFountain>(nullptr);
        t.view.Visible = 5;
        t.view.Fountain = fountain.get();
        t.lines.SetText(text);
        while (t->LexAhead(1 << 20)) {}
        EXPECT_EQ(t->TrustedStateRows(), 11) << "two screens below the top";
        LexedBytes = 0;
        const int row = t->Count() - 10;
        const int lineStart = t->LineStartRow(row);
        for (int r = row; r < row + 5; ++r) t->RowAttributeData(r);
        std::size_t lineBytes = 0;
        for (int r = lineStart; r < row + 5; ++r) lineBytes += t->Get(r).size() + t->Get(r + 1).size();
        EXPECT_LE(LexedBytes, lineBytes) << "wrap " << wrapByte;
        if (wrapByte == 0) {
            EXPECT_EQ(LexedBytes, 0u);
        }
        t.view.Fountain = nullptr;
    }
}

TEST(RowStates, InitLexesTwoScreensBelowTheTop)
{
    LexedText t;
    EXPECT_EQ(t.rows->StateRows(), 11);
    EXPECT_EQ(t.Brackets(9, 12), (std::vector<int>{-1, -1, -2, -2}));
    t.view.Top = 50;
    t.rows->InitRowStates();
    EXPECT_EQ(t.rows->StateRows(), 61);
    EXPECT_EQ(t.rows->BracketIndexes(60), -1);
    EXPECT_EQ(t.rows->BracketIndexes(61), -2);
}

TEST(RowStates, AnEditRelexesUntilTheStatesAgreeOrTwoScreensAhead)
{
    LexedText t;
    t.view.RepaintedRows.clear();
    t.view.Ranges.clear();
    // An opening bracket on row 2: every row after it is inside the pair, as far as the pass goes.
    t.rows->UpdateText(2, 1, "/*\r\n");
    EXPECT_EQ(t.Brackets(2, 14), (std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2, -2}));
    EXPECT_EQ(t.rows->StateRows(), 13);
    ASSERT_EQ(t.view.Ranges.size(), 1u);
    EXPECT_EQ(t.view.Ranges[0].StateRowCount, 11);  // rows 2..12
    EXPECT_EQ(t.view.RepaintedRows.front(), 2);
    EXPECT_EQ(t.view.RepaintedRows.back(), 12);

    // Closing it on row 4: rows 5 on go back to no bracket.
    t.rows->UpdateText(4, 1, "*/\r\n");
    EXPECT_EQ(t.Brackets(3, 6), (std::vector<int>{0, 0, -1, -1}));

    // An edit that changes no state stops right after the rows it replaced.
    t.view.Ranges.clear();
    t.rows->UpdateText(8, 1, "b\r\n");
    ASSERT_EQ(t.view.Ranges.size(), 1u);
    EXPECT_EQ(t.view.Ranges[0].StateRowCount, 1);  // row 8 is the new row; row 9 keeps its state
}

TEST(RowStates, AnEditBelowTheLexedRowsLexesNothingAboveItAndItsStatesComeOutRightWhenAskedFor)
{
    LexedText t;
    ASSERT_EQ(t.rows->StateRows(), 11);
    t.view.RepaintedRows.clear();
    t.view.Ranges.clear();
    t.rows->UpdateText(50, 1, "/*\r\n");
    EXPECT_EQ(t.rows->StateRows(), 11) << "nothing lexed between the lexed rows and the edit";
    EXPECT_EQ(t.rows->BracketIndexes(30), -2);
    EXPECT_TRUE(t.view.RepaintedRows.empty());
    ASSERT_EQ(t.view.Ranges.size(), 1u);
    EXPECT_EQ(t.view.Ranges[0].StateRowCount, 0);
    EXPECT_EQ(t.rows->RowAttributeData(60).BracketIndex, 0) << "inside the pair opened on row 50";
    EXPECT_EQ(t.rows->BracketIndexes(49), -1);
}

TEST(RowStates, StatesAreLexedOnDemandAndFollowRowMoves)
{
    LexedText t;
    t.rows->UpdateText(0, 1, "/*\r\n");
    TRowAttributeData state = t.rows->RowAttributeData(60);
    EXPECT_EQ(state.BracketIndex, 0);
    EXPECT_EQ(t.rows->StateRows(), 61);
    // Deleting rows above the computed ones keeps the rest computed.
    t.rows->UpdateText(20, 5, "");
    EXPECT_EQ(t.rows->StateRows(), 56);
    EXPECT_EQ(t.rows->BracketIndexes(55), 0);
    // A change made around the store forgets them all.
    static_cast<TRowStringList&>(*t.rows).Insert(3, "x");
    EXPECT_EQ(t.rows->StateRows(), 0);
    EXPECT_EQ(t.rows->TextLength(), 96 * 3 + 1);
}

TEST(RowStates, NoFountainNoLexing)
{
    qx::test::ViewedText t;
    t.lines.SetText("a\r\nb");
    t->UpdateText(0, 1, "x\r\n");
    EXPECT_EQ(t->BracketIndexes(0), -2);
    EXPECT_EQ(t->StateRows(), 0);
}

TEST(TEditorScreen, RepaintsChangedRowsAndMovesTheRest)
{
    struct Case {
        const char* name;
        TEditorUpdateRange range;
        bool imagebar;
        TLeftbarNumbers numbers;
        std::vector<std::string> calls;
    };
    // 50 rows, 10 visible from the top.
    const Case cases[] = {
        {"same row count", {5, 2, 0, 2, true}, false, TLeftbarNumbers::None, {"InvalidateRows 5 6"}},
        {"state changes reach further", {5, 1, 4, 1, true}, false, TLeftbarNumbers::None, {"InvalidateRows 5 8"}},
        {"rows added", {5, 1, 0, 3, true}, true, TLeftbarNumbers::None,
         {"InvalidateRows 5 7", "ScrollImagebarRows 6 2", "ScrollTextRows 6 2"}},
        {"rows removed", {5, 3, 0, 0, true}, false, TLeftbarNumbers::Lines,
         {"ScrollTextRows 8 -3", "InvalidateLeftbarRows 5 15"}},
        {"more than a screen", {5, 1, 0, 20, true}, false, TLeftbarNumbers::Rows, {"InvalidateTextArea"}},
        {"at the end of the text", {49, 1, 0, 1, true}, false, TLeftbarNumbers::None, {"InvalidateRows 49 51"}},
        {"invalid range", {5, 1, 0, 3, false}, false, TLeftbarNumbers::Lines, {}},
    };
    for (const Case& c : cases) {
        qx::test::ViewedText t;
        t.view.Visible = 10;
        t.view.Imagebar = c.imagebar;
        t.view.Numbers = c.numbers;
        std::string text;
        for (int i = 0; i < 50; ++i) text += "a\r\n";
        t.lines.SetText(text);
        t.view.Calls.clear();
        t->UpdateRange = c.range;
        t.view.Screen.Update(*t.rows);
        EXPECT_EQ(t.view.Calls, c.calls) << c.name;
    }
}

TEST(TEditorScreen, RowNumbersRepaintWhenTheTextEndsInView)
{
    qx::test::ViewedText t;
    t.view.Visible = 10;
    t.view.Numbers = TLeftbarNumbers::Rows;
    t.lines.SetText("a\r\nb\r\nc");
    t.view.Calls.clear();
    t->UpdateText(1, 0, "x\r\n");
    // The new row is painted, the rows from "b" on move down, and every number from there on changes.
    EXPECT_EQ(t.view.Calls,
              (std::vector<std::string>{"InvalidateRows 1 1", "ScrollTextRows 1 1", "InvalidateLeftbarRows 2 11"}));
}
