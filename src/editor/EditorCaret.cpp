// TEditor: metrics, scroll bars, scrolling, the caret's shape and place, and the rules that keep the
// caret column on legal cells.

#include "editor/EditorControl.h"

#include "editor/Fountain.h"

#include <algorithm>

namespace qx {

// ---------------------------------------------------------------------------------------------------
// Metrics

void TEditor::UpdateMetrics()
{
    // Without a viewport there is no font to measure, and every metric keeps its last value.
    if (!FViewport) return;
    const TFontMetrics m = FViewport->MeasureFont(FFont);
    FFontHeight = m.Height + m.ExternalLeading;
    // A text column is the average character width plus the margin's character spacing;
    // CreateCaretShape takes that spacing off again for the caret's width.
    FColWidth = FMargin->Character() + m.AveCharWidth;
    TFountain* fountain = ActiveFountain();
    FItalic = FFont.Style.Contains(fsItalic) || (fountain && fountain->HasItalic(fountain));
    UpdateRulerHeight();
    if (FLeftbar->Visible()) UpdateLeftbarDigits();
    UpdateLeftbarWidth();
    UpdateImagebarWidth();

    const bool hBar = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const bool vBar = FScrollBars == ssVertical || FScrollBars == ssBoth;
    const int rowHeight = RowHeight();
    // The height below the text area's top, less a 5-pixel gap and the horizontal bar when it
    // shows; e.g. a client 400 high, a text top of 20, no bar, rows of 18: (400 - 20 - 5) / 18 =
    // 20 rows.
    const int height = FViewport->ClientHeight() - TextAreaTop() - 5 - (hBar ? FViewport->ScrollBarExtent() : 0);
    // At least one row, and a zero row height gives one instead of dividing by zero.
    FVisibleRows = rowHeight > 0 ? std::max(1, height / rowHeight) : 1;
    // A pane narrower than one column still shows one: the scroll range never turns round.
    const int width = FViewport->ClientWidth() - TextAreaLeft() - FColWidth / 2 - (vBar ? FViewport->ScrollBarExtent() : 0);
    FVisibleCols = FColWidth > 0 ? std::max(1, width / FColWidth) : 1;

    // The paint style takes the same font, background and cell width, so drawn cells line up with
    // the caret's columns.
    FPaintStyle.Font = FFont;
    FPaintStyle.Background = FColor;
    FPaintStyle.CellWidth = FColWidth;
}

// ---------------------------------------------------------------------------------------------------
// Scroll bars and scrolling

int TEditor::MaxTopRow() const
{
    // The vertical bar's maximum, which ScrollStep also uses as the end of a step; SetTopRow still
    // clamps the result to TopRowLimit.
    const int count = FList->Count();
    return FTopEOF ? std::max(0, count + FVisibleRows - 1) : std::max(0, count);
}

int TEditor::TopRowLimit() const
{
    // The highest top row SetTopRow accepts: with FTopEOF the text may scroll until only its end
    // shows (100 rows: row 100); without it the view stays full (100 rows, 20 visible: row 81).
    const int count = FList->Count();
    return FTopEOF ? count : std::max(0, count - FVisibleRows + 1);
}

void TEditor::UpdateScrollBars()
{
    if (!FViewport) return;
    const int maxTop = MaxTopRow();
    // A text that shrank below the view (or a window grown taller) brings the top back to where
    // SetTopRow and the bar can reach, and the view shows it.
    if (FTopRow > TopRowLimit()) {
        FTopRow = TopRowLimit();
        Invalidate();
    }
    // The left column stays low enough that half a page still ends at or before MaxColumn; the
    // horizontal range, FVisibleCols / 2 + MaxColumn, leaves the same half page past the last
    // column.
    FTopCol = std::max(0, std::min(FTopCol, MaxColumn - FVisibleCols / 2));
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        FViewport->SetScrollBar(TScrollBarKind::Vertical, 0, std::max(FVisibleRows, maxTop), FVisibleRows, FTopRow);
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
        FViewport->SetScrollBar(TScrollBarKind::Horizontal, 0, FVisibleCols / 2 + MaxColumn, FVisibleCols, FTopCol);
}

void TEditor::ScrollText(int DX, int DY, const TRect& ScrollRect)
{
    if (!FViewport) return;
    // The caret is hidden while pixels move, so its image does not scroll along with the text; the
    // outermost EndCaretUpdate shows it again.
    BeginCaretUpdate();
    FViewport->ScrollRect(DX, DY, ScrollRect);
    EndCaretUpdate();
}

void TEditor::SetTopRow(int Value)
{
    Value = std::max(0, std::min(Value, TopRowLimit()));
    // A positive delta means the top went up and the text moves down.
    const int delta = FTopRow - Value;
    FTopRow = Value;
    if (!FViewport || delta == 0) return;
    // Past one page plus one every visible row is new anyway; e.g. a top going from 50 to 10 with
    // 20 rows visible scrolls 21 rows, not 40.
    const int rows = std::max(-(FVisibleRows + 1), std::min(delta, FVisibleRows + 1));
    // The rectangle starts at x 0, so the bars left of the text scroll with their rows; what lies
    // above TextAreaTop stays.
    ScrollText(0, rows * RowHeight(), {0, TextAreaTop(), FViewport->ClientWidth(), FViewport->ClientHeight()});
    FViewport->SetScrollPos(TScrollBarKind::Vertical, FTopRow);
    UpdateImeWindow();
    DoTopRowChange();
}

void TEditor::SetTopCol(int Value)
{
    // With no viewport only the clamped value is stored; nothing is drawn.
    if (!FViewport) {
        FTopCol = std::max(0, std::min(Value, MaxColumn - FVisibleCols / 2));
        return;
    }
    // The column mark is erased at its old screen place before the scroll and drawn at the new one
    // after it.
    EraseRulerMark(FCol);
    BeginCaretUpdate();
    Value = std::max(0, std::min(Value, MaxColumn - FVisibleCols / 2));
    const int delta = FTopCol - Value;
    FTopCol = Value;
    // Zero when the column did not change (or the column width is zero): nothing scrolls and no
    // change is reported.
    if (FColWidth * delta != 0) {
        // From TextAreaLeft only, so the bars left of the text stay put; a positive delta moves
        // the text right.
        ScrollText(FColWidth * delta, 0, {TextAreaLeft(), 0, FViewport->ClientWidth(), FViewport->ClientHeight()});
        FViewport->SetScrollPos(TScrollBarKind::Horizontal, FTopCol);
        UpdateImeWindow();
        DoTopColChange();
    }
    EndCaretUpdate();
    DrawRulerMark(FCol);
    DrawWrapLine();
}

void TEditor::ScrollRowsKeepCaret(int N)
{
    // At the top, scrolling up moves the caret to the first row instead.
    if (FTopRow == 0 && N < 0) {
        SetRow(0);
        return;
    }
    // Nothing scrolls down once the top row is the end-of-file row.
    if (N > 0 && RowAttribute(FTopRow) == raEof) return;
    const int oldTop = FTopRow;
    const int oldRow = FRow;
    BeginCaretUpdate();
    SetTopRow(std::max(0, std::min(FTopRow + N, FList->Count())));
    // Near the end the caret goes to the last row (SetRow settles it); otherwise it keeps its
    // place on screen: top 10, caret 15, N = 3 gives top 13, caret 18.
    if (FList->Count() - 1 <= N + oldTop)
        SetRow(FList->Count());
    else
        SetRow(FTopRow + (oldRow - oldTop));
    EndCaretUpdate();
}

// The step for a scroll-bar code, clamped so Current + step stays within 0..Max; e.g. Current 95,
// Max 100, a page down of 20 gives 5.
int TEditor::ScrollStep(TScrollCode Code, int Pos, int Current, int Page, int Max)
{
    int step = 0;
    switch (Code) {
    case SB_LINEUP: step = -1; break;
    case SB_LINEDOWN: step = 1; break;
    case SB_PAGEUP: step = -std::max(1, Page); break;
    case SB_PAGEDOWN: step = std::max(1, Page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: step = Pos - Current; break;
    case SB_TOP: step = -Current; break;
    case SB_BOTTOM: step = Max - Current; break;
    // Other codes move nothing.
    default: return 0;
    }
    return std::max(-Current, std::min(step, Max - Current));
}

void TEditor::VScroll(TScrollCode Code, int Pos)
{
    int step = ScrollStep(Code, Pos, FTopRow, FVisibleRows, MaxTopRow());
    // Without FTopEOF the view does not scroll down once fewer than a page of rows lie below the
    // top.
    if (!FTopEOF && step > 0 && FList->Count() - FTopRow < FVisibleRows) step = 0;
    if (step == 0) return;
    SetTopRow(FTopRow + step);
    // With LockScroll the caret moves by the same step, keeping its place on screen.
    if (FCaret->LockScroll()) SetRow(FRow + step);
}

void TEditor::HScroll(TScrollCode Code, int Pos)
{
    // The horizontal position travels in 16 bits.
    const int step = ScrollStep(Code, Pos & 0xFFFF, FTopCol, FVisibleCols, FVisibleCols / 2 + MaxColumn);
    if (step != 0) SetTopCol(FTopCol + step);
}

// Scrolls the rows from FromRow down by N rows (clamped to one page plus one); e.g. FromRow 30
// with top 25 moves the area from five rows below the text top, leaving the rows above it.
void TEditor::ScrollTextRows(int FromRow, int N)
{
    if (!FViewport) return;
    const int from = std::max(0, std::min(FromRow - FTopRow, FVisibleRows));
    N = std::max(-(FVisibleRows + 1), std::min(N, FVisibleRows + 1));
    const int top = TextAreaTop() + from * RowHeight();
    ScrollText(0, N * RowHeight(), {TextAreaLeft(), top, FViewport->ClientWidth(), FViewport->ClientHeight()});
}

// As ScrollTextRows, but only the image bar's strip from x 0 to FImagebarWidth, and only while
// that bar shows.
void TEditor::ScrollImagebarRows(int FromRow, int N)
{
    if (!FViewport || !FImagebar->Visible()) return;
    const int from = std::max(0, std::min(FromRow - FTopRow, FVisibleRows));
    N = std::max(-(FVisibleRows + 1), std::min(N, FVisibleRows + 1));
    const int top = TextAreaTop() + from * RowHeight();
    ScrollText(0, N * RowHeight(), {0, top, FImagebarWidth, FViewport->ClientHeight()});
}

// Pixel to cell; with Centre a point in the right half of a cell maps to the next column, the
// boundary the caret goes to: width 8, left 40, X 43 gives 0, X 45 gives 1.
void TEditor::PosToRowCol(int X, int Y, bool Centre, int& ACol, int& ARow) const
{
    const int w = std::max(1, FColWidth);
    const int left = TextAreaLeft();
    // Division truncates toward zero: with width 8, left 40, X 35 would give column 0; moved back
    // by 7 it gives (28 - 40) / 8 = -1, left of the text.
    if (X < left) X -= w - 1;  // the division then floors
    ACol = Centre ? std::max(0, (X + w / 2 - 1 - left) / w + FTopCol) : std::max(0, (X - left) / w + FTopCol);
    const int h = std::max(1, RowHeight());
    int dy = Y - TextAreaTop();
    if (dy < 0) dy -= h - 1;
    // The row is not clamped: a point above the text area gives a row above FTopRow, negative at
    // the top.
    ARow = dy / h + FTopRow;
}

// ---------------------------------------------------------------------------------------------------
// Caret position

std::string TEditor::CaretRowAttributes() const
{
    // A string with one attribute character per column of the caret's row, empty past the text;
    // AdjustCol and CreateCaretShape read it.
    if (FRow < 0 || FRow >= FList->Count()) return {};
    TRowLayout layout;
    layout.Delimiters = FDelimiters;
    layout.TabSpaceCount = FCaret->TabSpaceCount();
    layout.WordWrap = FList->WordWrap();
    layout.WrapByte = FList->WrapOption().WrapByte();
    return RowAttributeString(FList->Get(FRow), layout);
}

void TEditor::SetRow(int Value)
{
    const int count = FList->Count();
    // Row count is run again even when unchanged, so SetRow can settle it against the text's end.
    if (Value == FRow && FRow < count) return;
    HideRowMarker(FRow);
    HideUnderline();
    // Row count is the place after a last line end.
    FRow = std::max(0, std::min(Value, count));
    // A last row without a line end has no row after it: the caret stays on that row.
    if (FRow == count && count > 0 && FList->RowAttributes(count - 1) == raEof) FRow = count - 1;
    const int oldCol = FCol;
    // A vertical move: the remembered column applies, and skipped cells are left backwards.
    AdjustCol(true, -1);
    if (FCol != oldCol) {
        EraseRulerMark(oldCol);
        DrawRulerMark(FCol);
    }
    DrawRowMarker(FRow);
    ShowUnderline();
    DoCaretMoved();
}

void TEditor::SetCol(int Value)
{
    // One past MaxColumn is let through; AdjustCol keeps it only after a double-byte character
    // drawn across the last column.
    Value = std::max(0, std::min(Value, MaxColumn + 1));
    EraseRulerMark(FCol);
    // Moving right skips forward over cells the caret cannot stand on, any other move skips back.
    const int direction = Value > FCol ? 1 : -1;
    FCol = Value;
    AdjustCol(false, direction);
    DrawRulerMark(FCol);
}

void TEditor::SetRowCol(int ARow, int ACol)
{
    if (ARow == FRow && ACol == FCol) return;
    // The lock keeps SetRow and AdjustCol from recreating the caret; it is recreated once below,
    // when no outer lock is held.
    ++FCaretLock;
    SetRow(ARow);
    EraseRulerMark(FCol);
    // The explicit column replaces any column SetRow restored: AdjustCol(false) forgets the
    // remembered one.
    FCol = std::max(0, std::min(ACol, MaxColumn + 1));
    AdjustCol(false, -1);
    DrawRulerMark(FCol);
    --FCaretLock;
    if (FCaretLock == 0) RecreateCaret();
}

void TEditor::AdjustCol(bool Vertical, int Direction)
{
    const std::string attrs = CaretRowAttributes();
    const int length = static_cast<int>(attrs.size());
    // Columns outside the string read as '0', which no rule below skips.
    const auto attr = [&](int c) { return c >= 0 && c < length ? attrs[static_cast<std::size_t>(c)] : '0'; };
    const auto remember = [&](int c) {
        FRememberedCol = c;
        FColRemembered = true;
    };
    const auto offHalves = [&](int direction) {
        if (attr(FCol) == '5') FCol += direction;
        if (!FCaret->InTab())
            while (attr(FCol) == '3') FCol += direction;
    };

    // A move along the row forgets the remembered column; a vertical one returns to it, so caret
    // col 30 moved down over a 10-column row to a long one comes back to 30.
    if (!Vertical)
        FColRemembered = false;
    else if (FColRemembered)
        FCol = FRememberedCol;

    // A vertical move that cannot keep its column remembers it; a move along the row puts the caret
    // where it shows, and its column is the one to keep.
    if (!FCaret->FreeCaret() && FCol > length) {
        // With KeepCaret a vertical move remembers the wanted column, or the row's length while
        // the left button is down.
        if (FCaret->KeepCaret() && Vertical) remember(FLeftButtonDown ? length : FCol);
        // With FreeRow a keyboard vertical move may keep the caret past the row's end.
        if (!(FCaret->FreeRow() && Vertical && !FLeftButtonDown)) FCol = length;
    }
    if (attr(FCol) == '5') {
        if (Vertical) remember(FCol);
        FCol += Direction;
    }
    // Unless InTab lets the caret stand inside a tab, a run of '3' cells is crossed in the move's
    // direction.
    if (!FCaret->InTab() && attr(FCol) == '3') {
        if (Vertical && !FColRemembered) remember(FCol);
        while (attr(FCol) == '3') FCol += Direction;
    }
    // With word wrap the caret cannot stay past the row: on a wrapped row it goes to the last
    // cell, else to just before the wrap byte; e.g. wrap byte 80, FCol 85 on a 40-column row gives
    // 79.
    if (FList->WordWrap() && FCol >= length && FRow < FList->Count()) {
        remember(FCol);
        const int rowAttr = FList->RowAttributes(FRow);
        const int wrapByte = FList->WrapOption().WrapByte();
        if (rowAttr != raWrapped) {
            if (wrapByte <= FCol) FCol = std::max(length, wrapByte - 1);
        } else {
            FCol = length - 1;
        }
        offHalves(-1);
    }
    // Past the last column only right after a double-byte character drawn across it.
    if (FCol > MaxColumn && !(FCol == MaxColumn + 1 && attr(MaxColumn - 1) == '4')) FCol = MaxColumn;
    // A step back from column 0 ends at 0.
    FCol = std::max(0, FCol);
    if (FCaretLock == 0) RecreateCaret();
}

void TEditor::CaretToOffset(int FromRow, std::int64_t Offset)
{
    // The row comes from the row store's index of character offsets (a line end counts 2), not from a
    // walk over the rows: a paste or a select-all of a large text costs no walk over it.
    const int count = FList->Count();
    // A negative row counts from the first row.
    const int from = std::max(0, FromRow);
    // From past the text the caret goes to the end of row count.
    if (from >= count) {
        SetRowCol(count, RowDisplayWidth(count));
        return;
    }
    const std::int64_t target = FList->CharIndexOfRow(from) + std::max<std::int64_t>(0, Offset);
    // The row of the offset comes from the store's index of character offsets.
    int row = FList->RowOfCharIndex(target);
    if (row >= count) {
        // Past the text: the end of a last row without a line end, or the row after one that has one.
        if (FList->RowAttributes(count - 1) != raEof) {
            SetRowCol(count, RowDisplayWidth(count));
            return;
        }
        row = count - 1;
    }
    const std::string_view text = FList->Get(row);
    const std::int64_t left = target - FList->CharIndexOfRow(row);
    // Clamped to the row's length: an offset on the row's line end puts the caret at the row's
    // end; row "abc" at offset 10, target 15 gives 3 bytes.
    const std::size_t bytes = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(text.size())));
    // The width of the prefix only: the rest of a long row is never read.
    SetRowCol(row, DisplayWidth(text.substr(0, bytes)));
}

// ---------------------------------------------------------------------------------------------------
// The caret

bool TEditor::Focused() const { return FViewport && FViewport->Focused(); }

void TEditor::SetOverWrite(bool Value)
{
    // The caret's shape depends on FOverWrite, so a change recreates it.
    if (FOverWrite == Value) return;
    FOverWrite = Value;
    RecreateCaret();
}

void TEditor::BeginCaretUpdate()
{
    // Nested: only the first Begin hides the caret and only the matching last End shows it; an End
    // with none open is ignored.
    if (FCaretUpdateCount++ == 0 && FViewport && Focused()) HideCaret();
}

void TEditor::EndCaretUpdate()
{
    if (FCaretUpdateCount == 0) return;
    if (--FCaretUpdateCount == 0 && FViewport && Focused()) ShowCaret();
}

void TEditor::HideCaret()
{
    FCaretVisible = false;
    SetEditorCaretPos();
}

void TEditor::ShowCaret()
{
    // While an update is open the caret stays hidden; EndCaretUpdate shows it when the count
    // reaches zero.
    if (FCaretUpdateCount > 0) return;
    FCaretVisible = true;
    SetEditorCaretPos();
}

bool TEditor::CaretOutOfView() const
{
    // The row just below the last full row and the column just past the last full one still count
    // as in view.
    return FRow < FTopRow || FRow > FTopRow + FVisibleRows || FCol < FTopCol || FCol > FTopCol + FVisibleCols;
}

void TEditor::CreateCaretShape()
{
    if (!FViewport || !Focused()) return;
    const std::string attrs = CaretRowAttributes();
    const bool wide = FCol >= 0 && FCol < static_cast<int>(attrs.size()) && attrs[static_cast<std::size_t>(FCol)] == '4';
    // The average character width, doubled on a column whose attribute is '4': 8 pixels give a
    // 16-pixel caret.
    const int base = (FColWidth - FMargin->Character()) * (wide ? 2 : 1);
    int width = base, height = FFontHeight;
    // Overwrite uses the full cell; insert uses a 2-pixel bar, a 2-pixel line at the bottom, or a
    // half-height block.
    if (!FOverWrite) {
        switch (FCaret->Style()) {
        case csDefault: width = 2; break;
        case csBrief: height = 2; break;
        case csDos: height = FFontHeight / 2; break;
        }
    }
    FCaretShape = {0, 0, width, height};
    FCaretCreated = true;
    FCaretVisible = false;  // a new caret is hidden until shown
}

void TEditor::CaretPosition(int& X, int& Y) const
{
    X = TextAreaLeft() + (FCol - FTopCol) * FColWidth;
    const int top = TextAreaTop() + RowHeight() * (FRow - FTopRow);
    Y = top;
    if (!FOverWrite) {
        // Brief and Dos shapes sit at the cell's bottom: font height 16 puts Brief at top + 14 and
        // Dos at top + 8.
        if (FCaret->Style() == csBrief) Y = top + FFontHeight - 2;
        if (FCaret->Style() == csDos) Y = top + FFontHeight - FFontHeight / 2;
    }
}

TRect TEditor::CaretRect() const
{
    int x, y;
    CaretPosition(x, y);
    return {x, y, x + FCaretShape.Width(), y + FCaretShape.Height()};
}

void TEditor::SetCaretShown(bool Shown)
{
    if (!FViewport) return;
    FViewport->SetCaret(CaretRect(), Shown);
}

void TEditor::SetEditorCaretPos()
{
    if (!FViewport || !Focused()) return;
    // Shown only when created, made visible and in the blink's on phase, which Timer toggles.
    SetCaretShown(FCaretCreated && FCaretVisible && FCaretBlinkOn);
    UpdateImeWindow();
}

void TEditor::ScrollCaretIntoView()
{
    if (!FViewport || !Focused()) return;
    if (FTopRow > FRow) SetTopRow(FRow);
    if (FRow > FTopRow + FVisibleRows - 1) SetTopRow(FRow - FVisibleRows + 1);
    if (FCol > FTopCol + FVisibleCols - 1)
        SetTopCol(std::min(std::max(FCol - FVisibleCols + 1, FTopCol + FVisibleCols / 4), MaxColumn - FVisibleCols / 2));
    else if (FCol < FTopCol)
        SetTopCol(std::min(FCol, FTopCol - FVisibleCols / 4));
}

void TEditor::RecreateCaret()
{
    if (!FViewport || !Focused()) return;
    // The blink starts anew at each move, so a moving caret is always seen.
    FCaretBlinkOn = true;
    if (FClock) FClock->SetTimer(CaretBlinkTimer, CaretBlinkTime);
    // The shape first (its width depends on the cell), then the scroll, so the position uses the
    // new top row and column.
    CreateCaretShape();
    ScrollCaretIntoView();
    SetEditorCaretPos();
    ShowCaret();
}

void TEditor::UpdateImeWindow()
{
    if (!FViewport) return;
    const int x = TextAreaLeft() + (FCol - FTopCol) * FColWidth;
    const int y = TextAreaTop() + RowHeight() * (FRow - FTopRow);
    FViewport->SetImeCursor({x, y, x + FColWidth, y + RowHeight()});
    FImePending = false;
}

// ---------------------------------------------------------------------------------------------------
// Window events

void TEditor::Resize()
{
    if (!FViewport) return;
    // Metrics first: the scroll bars use the row and column counts they set.
    UpdateMetrics();
    UpdateScrollBars();
    SetEditorCaretPos();
    if (OnResize) OnResize(this);
}

void TEditor::FocusIn()
{
    if (!FViewport) return;
    FCaretBlinkOn = true;
    CreateCaretShape();
    SetEditorCaretPos();
    ShowCaret();
    if (FClock) FClock->SetTimer(CaretBlinkTimer, CaretBlinkTime);
    if (OnEnter) OnEnter(this);
}

void TEditor::FocusOut()
{
    FLeftPressed = false;  // a release that goes to another window ends the press too
    if (FViewport) FViewport->SetCaret(CaretRect(), false);
    FCaretVisible = false;
    // The caret is made anew at the next FocusIn; Timer ignores blink ticks until then.
    FCaretCreated = false;
    if (FClock) FClock->KillTimer(CaretBlinkTimer);
    if (OnExit) OnExit(this);
}

void TEditor::Timer(int Id)
{
    // Work left for idle time: a slice per tick, until none is left.
    const auto slice = [this](int Timer, int& Interval, bool More) {
        // No work left: the timer stops and the interval reads -1.
        if (!More) {
            FClock->KillTimer(Timer);
            Interval = -1;
        } else if (Interval != 0) {
            // The first tick after a pause sets a zero interval, so further slices follow right
            // after events.
            Interval = 0;  // the pause is over: the next slices follow between events
            FClock->SetTimer(Timer, 0);
        }
    };
    if (Id == LexTimer) {
        // Each tick does at most a slice of work; its result tells whether more remains.
        if (FClock) slice(LexTimer, FLexInterval, FList->LexAhead(LexSliceBytes));
        return;
    }
    if (Id == LayoutTimer) {
        if (FClock) slice(LayoutTimer, FLayoutInterval, FList->LayOutAhead(LayoutSliceBytes));
        return;
    }
    if (Id != CaretBlinkTimer || !FCaretCreated) return;
    // A blink toggles only the shown state; the shape and place stay.
    FCaretBlinkOn = !FCaretBlinkOn;
    SetEditorCaretPos();
}

} // namespace qx
