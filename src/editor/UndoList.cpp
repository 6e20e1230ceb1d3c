#include "editor/UndoList.h"

#include "editor/EditorScreenStrings.h"

#include <algorithm>

namespace qx {

TRowExchange::TRowExchange() : Rows(std::make_unique<TEditorStringList>()) {}
TRowExchange::~TRowExchange() = default;

TUndoData& TUndoDataList::Add(std::unique_ptr<TUndoData> Entry)
{
    FItems.push_back(std::move(Entry));
    return *FItems.back();
}

void TUndoDataList::Delete(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    FItems.erase(FItems.begin() + Index);
}

namespace {
void StoreCaret(const TEditorScreenStrings& List, TUndoData& Entry)
{
    if (const TEditorView* view = List.ActiveView()) {
        Entry.CaretRow = view->Row();
        Entry.CaretCol = view->Col();
    }
}
} // namespace

TUndoData& TEditorUndoObj::NewUndoData()
{
    auto entry = std::make_unique<TUndoData>();
    StoreCaret(List, *entry);
    if (!Redoing) RedoList.Clear();
    if (UndoListMax <= 0) {
        // No entry is kept: the caller fills one that is then forgotten.
        UndoList.Clear();
        FDiscarded = std::move(*entry);
        return FDiscarded;
    }
    TUndoData& added = UndoList.Add(std::move(entry));
    Trim();
    FUserEnd = UndoList.Count();
    return added;
}

void TEditorUndoObj::Trim()
{
    // The oldest entries go; more than one when the limit was lowered. The layout steps after an entry
    // that goes lead nowhere any more.
    int steps = 0;
    for (int i = 0; i < UndoList.Count(); ++i) steps += UndoList.Items(i).Layout ? 0 : 1;
    for (; steps > UndoListMax; --steps) {
        UndoList.Delete(0);
        while (!UndoList.Empty() && UndoList.Items(0).Layout) UndoList.Delete(0);
    }
    FUserEnd = std::min(FUserEnd, UndoList.Count());
}

void TEditorUndoObj::AddLayoutData(TUndoData&& Entry)
{
    if (UndoListMax <= 0) return;
    Entry.Layout = true;
    UndoList.Add(std::make_unique<TUndoData>(std::move(Entry)));
}

bool TEditorUndoObj::CanUndo() const
{
    for (int i = UndoList.Count() - 1; i >= 0; --i)
        if (!UndoList.Items(i).Layout) return true;
    return false;
}

void TEditorUndoObj::AddUndoData(TUndoData&& Entry)
{
    TUndoData& added = NewUndoData();
    Entry.CaretRow = added.CaretRow;
    Entry.CaretCol = added.CaretCol;
    added = std::move(Entry);
}

void TEditorUndoObj::AddRedoData(const TUndoData& Entry)
{
    auto entry = std::make_unique<TUndoData>(Entry);
    StoreCaret(List, *entry);
    RedoList.Add(std::move(entry));
}

void TEditorUndoObj::Clear()
{
    FUserEnd = 0;
    UndoList.Clear();
    RedoList.Clear();
}

void TEditorUndoObj::Undo()
{
    if (!CanUndo()) return;
    // The layout steps since the last step of the user's go; those before it come back with its redo.
    TakeBackLayout(FUserEnd, nullptr);
    TakeBackLayout(0, &RedoList);
    Apply(UndoList, false);
    FUserEnd = UndoList.Count();
}

void TEditorUndoObj::Redo()
{
    if (RedoList.Empty()) return;
    TakeBackLayout(FUserEnd, nullptr);
    Apply(RedoList, true);
    // The layout steps that followed the step redone, as they were.
    while (!RedoList.Empty() && RedoList.Last().Layout) {
        TUndoData& entry = RedoList.Last();
        List.BeginUpdate();
        ExchangeRows(entry);
        List.EndUpdate();
        UndoList.Add(std::make_unique<TUndoData>(std::move(entry)));
        RedoList.Delete(RedoList.Count() - 1);
    }
    FUserEnd = UndoList.Count();
    List.LayOutLater();
}

void TEditorUndoObj::TakeBackLayout(int From, TUndoDataList* Keep)
{
    if (UndoList.Count() <= From || !UndoList.Last().Layout) return;
    List.BeginUpdate();
    while (UndoList.Count() > From && UndoList.Last().Layout) {
        TUndoData& entry = UndoList.Last();
        ExchangeRows(entry);
        if (Keep) Keep->Add(std::make_unique<TUndoData>(std::move(entry)));
        UndoList.Delete(UndoList.Count() - 1);
    }
    List.EndUpdate();
    List.LayOutLater();
}

void TEditorUndoObj::ExchangeRows(TUndoData& Entry)
{
    int removed = 0;
    List.ExchangeRows(*Entry.Exchange, Entry.Row, removed, Entry.RowCount);
    const int states = List.UpdateRowStates(Entry.Row, true);
    List.NoteChange(Entry.Row, removed, states, Entry.RowCount);
}

// Puts the entry's old text back in place of the rows its change produced, and records the inverse:
// a redo entry for an undo, an undo entry for a redo.
void TEditorUndoObj::Apply(TUndoDataList& From, bool Redo)
{
    if (From.Empty()) return;
    TEditorView* view = List.ActiveView();
    if (view) view->BeginEdit();
    List.BeginUpdate();

    TUndoData inverse;
    if (From.Last().Exchange) {
        // The rows saved go back in exchange for the rows the change put there, which the same runs
        // then hold for the way back.
        inverse.Exchange = From.Last().Exchange;
        ExchangeRows(inverse);
    } else {
        TUndoData& entry = From.Last();
        if (entry.CutLength > 0 && entry.Row >= 0 && entry.Row < List.Count()) {
            // The row as it was before the bytes went in.
            const std::string_view row = List.Get(entry.Row);
            const std::size_t at = std::min(entry.CutAt, row.size());
            entry.Text.assign(row.substr(0, at)).append(row.substr(std::min(row.size(), at + entry.CutLength)));
            entry.Attribute = List.RowAttributes(entry.Row);
            if (entry.Attribute == raEnd) entry.Text += "\r\n";
            entry.CutLength = 0;
        }
        entry.Row = std::clamp(entry.Row, 0, List.Count());
        inverse.Row = entry.Row;
        // The old text laid out again in place of what the change produced, and of the rows after it
        // whose cuts it moves (none when the rows line up again where the change ended).
        TEditorStringList rows;
        int removed = entry.RowCount;
        if (entry.Attribute != uaNoText) removed = List.LayOutEdit(entry.Row, entry.Text, entry.Row + entry.RowCount, rows);
        // What goes, as it stands now.
        TRowsText produced;
        if (removed != 0) produced = List.GetRowsText(entry.Row, removed);
        removed = produced.Rows;
        inverse.Attribute = produced.LastAttr;
        inverse.Text = std::move(produced.Text);
        inverse.Marks = List.RowsMarks(entry.Row, removed);
        // Rows that go with rows left to lay out among them come back as they are (laid out anew, they
        // would not), so that each later step finds the rows it left.
        std::shared_ptr<TRowExchange> back;
        if (rows.Count() > 0 && List.LayoutRowIn(entry.Row, removed)) {
            back = std::make_shared<TRowExchange>();
            back->Rows->InsertItems(0, List, entry.Row, removed);
            for (const int row : List.LayoutRows())
                if (row >= entry.Row && row < entry.Row + removed) back->LayoutRows.push_back(row - entry.Row);
        }

        // The marks now on the produced rows, and those the change lent to the row after it.
        int pool = 0;
        for (int i = 0; i < removed; ++i) pool |= List.RowMarks(entry.Row + i);
        if (entry.LentMarks != 0 && List.Count() == 0) {
            pool |= entry.LentMarks;
        } else if (entry.LentMarks != 0) {
            const int lender = std::min(entry.Row, List.Count() - 1);
            const int held = List.RowMarks(lender);
            const int back = held & entry.LentMarks;
            List.TEditorStringList::SetRowMarks(lender, held & ~(back & ~entry.LenderMarks));
            pool |= back;
        }

        const int inserted = rows.Count();
        if (inserted > 0) {
            // Every old row gets its own marks back; marks set since then stay on the first row.
            int saved = 0;
            for (std::size_t i = 0; i < entry.Marks.size() && i < static_cast<std::size_t>(inserted); ++i) {
                rows.SetRowMarks(static_cast<int>(i), entry.Marks[i] & pool);
                saved |= entry.Marks[i];
            }
            rows.SetRowMarks(0, rows.RowMarks(0) | (pool & ~saved));
            List.ReplaceRowItems(entry.Row, removed, rows);
            List.IncludeMarks(pool);
        } else {
            List.DeleteRows(entry.Row, removed);
            inverse.LentMarks = static_cast<std::uint16_t>(pool);
            inverse.LenderMarks = static_cast<std::uint16_t>(List.LendMarks(entry.Row, pool));
        }

        const int states = List.UpdateRowStates(entry.Row, true);
        List.NoteChange(entry.Row, removed, states, inserted);
        inverse.RowCount = inserted;
        if (back) {
            back->Runs.push_back({entry.Row, inserted, removed});
            inverse.Text.clear();
            inverse.Attribute = uaNoText;
            inverse.Marks.clear();
            inverse.Exchange = std::move(back);
        }
    }

    const int caretRow = From.Last().CaretRow;
    const int caretCol = From.Last().CaretCol;
    if (Redo) {
        Redoing = true;
        AddUndoData(std::move(inverse));
        Redoing = false;
    } else {
        AddRedoData(inverse);
    }

    List.EndUpdate();
    if (view) {
        view->SetRowCol(caretRow, caretCol);
        view->EndEdit();
    }
    From.Delete(From.Count() - 1);
}

} // namespace qx
