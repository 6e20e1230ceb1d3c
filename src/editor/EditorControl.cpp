// TEditor: creation, destruction, properties, factories, option changes, sharing the text, event hooks.

#include "editor/EditorControl.h"

#include "editor/Fountain.h"
#include "platform/LeadByte.h"

#include <algorithm>

namespace qx {

// Builds only the base; the parts are made in AfterConstruction, because a virtual factory called
// from this constructor would reach TEditor's own version and not a descendant's override.
TEditor::TEditor(TComponent* AOwner) : TComponent(AOwner) {}

// The row store is attached before FLines and FScreen, which are built around this control, and
// FLeftbarDigits is read only once FLeftbar exists.
void TEditor::AfterConstruction()
{
    TComponent::AfterConstruction();
    // InitDelimiters is virtual, so a descendant can start the control with other word delimiters.
    InitDelimiters(FDelimiters);
    AttachList(CreateEditorScreenStrings());
    FLines = CreateEditorStrings();
    FScreen = CreateEditorScreen();
    FView = CreateEditorViewInfo();
    // The view info and the six option objects all report to ViewChanged, which tells them apart
    // by Sender.
    FView->OnChange = [this](TObject* Sender) { ViewChanged(Sender); };
    FColor = clWhite;
    FFont.Color = clBlack;
    FFont.Name = "FixedSys";
    FCaret = CreateEditorCaret();
    FMarks = CreateEditorMarks();
    FMargin = CreateEditorMargin();
    FImagebar = CreateEditorImagebar();
    FLeftbar = CreateEditorLeftbar();
    FRuler = CreateEditorRuler();
    // Sharing one handler is why ViewChanged compares Sender with each part: a caret change
    // reshapes the caret, and a margin, ruler or leftbar change redraws the ruler.
    for (TNotifyPersistent* option : std::initializer_list<TNotifyPersistent*>{
             FCaret.get(), FMarks.get(), FMargin.get(), FImagebar.get(), FLeftbar.get(), FRuler.get()})
        option->OnChange = [this](TObject* Sender) { ViewChanged(Sender); };
    FSpeed = CreateEditorSpeed();
    // This is only the starting digit count; DoChange updates it through UpdateLeftbarDigits as
    // the text grows.
    FLeftbarDigits = FLeftbar->Column();
}

TEditor::~TEditor()
{
    // Set first so that ViewChanged, LexLater, LayOutLater, SetFountain and Notification skip
    // their work while the parts are torn down.
    FDestroying = true;
    if (FClock) {
        // The timers are stopped before the parts go, so the clock has nothing left to deliver to
        // this control.
        FClock->KillTimer(CaretBlinkTimer);
        FClock->KillTimer(LexTimer);
        FClock->KillTimer(LayoutTimer);
    }
    // Unhooks the listener and the free notification from the fountain; with FDestroying set, no
    // reparse follows.
    SetFountain(nullptr);
    FScreen.reset();
    FView.reset();
    // Removes this view from the shared store, which lives on while another view holds it.
    DetachList();
    FLines.reset();
}

// ---------------------------------------------------------------------------------------------------
// Factories

std::unique_ptr<TEditorCaret> TEditor::CreateEditorCaret() { return std::make_unique<TEditorCaret>(); }
std::unique_ptr<TEditorImagebar> TEditor::CreateEditorImagebar() { return std::make_unique<TEditorImagebar>(); }
std::unique_ptr<TEditorLeftbar> TEditor::CreateEditorLeftbar() { return std::make_unique<TEditorLeftbar>(); }
std::unique_ptr<TEditorMarks> TEditor::CreateEditorMarks() { return std::make_unique<TEditorMarks>(); }
std::unique_ptr<TEditorMargin> TEditor::CreateEditorMargin() { return std::make_unique<TEditorMargin>(); }
std::unique_ptr<TEditorRuler> TEditor::CreateEditorRuler() { return std::make_unique<TEditorRuler>(); }
std::unique_ptr<TEditorSpeed> TEditor::CreateEditorSpeed() { return std::make_unique<TEditorSpeed>(); }
std::unique_ptr<TEditorScreen> TEditor::CreateEditorScreen() { return std::make_unique<TEditorScreen>(*this); }
// A shared pointer, because ShareList lets several controls hold the same store.
std::shared_ptr<TEditorScreenStrings> TEditor::CreateEditorScreenStrings()
{
    return Construct<TEditorScreenStrings>();
}
std::unique_ptr<TEditorStrings> TEditor::CreateEditorStrings() { return std::make_unique<TEditorStrings>(*this); }
std::unique_ptr<TEditorViewInfo> TEditor::CreateEditorViewInfo() { return Construct<TEditorViewInfo>(this); }

void TEditor::InitDelimiters(TDelimiters& Delimiters) { Delimiters = DefaultDelimiters(); }

// ---------------------------------------------------------------------------------------------------
// The host

void TEditor::SetViewport(TEditorViewport* Viewport)
{
    // The same viewport again changes nothing.
    if (FViewport == Viewport) return;
    // A control that holds the caret gives up focus before it leaves its old window.
    if (FViewport && FCaretCreated) FocusOut();
    FViewport = Viewport;
    // With a null viewport the control keeps its state and draws nothing until it gets a window
    // again.
    if (!FViewport) return;
    FViewport->ShowBorder(FBorderStyle == bsSingle);
    SetScrollBars(FScrollBars);  // shows the bars the property asks for
    UpdateMetrics();
    UpdateScrollBars();
    RefreshRuler();
    Invalidate();
    // A window that already has focus sends no focus event, so the caret is created here.
    if (FViewport->Focused()) FocusIn();
}

void TEditor::Loaded()
{
    FLoading = false;
    if (FList->WordWrap()) FList->ReWrapAll();
    FList->InitRowStates();
    // Cleared last, so the re-wrap and the row-state reset just above do not leave the text marked
    // as modified.
    FModified = false;
}

// ---------------------------------------------------------------------------------------------------
// The row store and sharing it

void TEditor::AttachList(std::shared_ptr<TEditorScreenStrings> List)
{
    FList = std::move(List);
    // Once registered, the store calls back into this control through its TEditorView methods
    // (BeginEdit, TextChanged, LexLater and so on).
    FList->AddView(this);
}

void TEditor::DetachList()
{
    // With no store attached, as on a second call, this does nothing.
    if (!FList) return;
    FList->RemoveView(this);
    FList.reset();  // frees the store when this was its last view
}

void TEditor::ShareList(TEditor* Source)
{
    // A null source, the control itself, or a source already on the same store changes nothing.
    if (!Source || Source == this || Source->FList == FList) return;
    // The selection is ended while its rows still belong to the old store, so the repaint reads
    // the right text.
    CleanSelection();
    std::shared_ptr<TEditorScreenStrings> list = Source->FList;  // held while the old store goes
    DetachList();
    AttachList(std::move(list));
    // Positions in the old text mean nothing in the new one, so the caret and the scroll go back
    // to the top-left.
    FRow = FCol = FTopRow = FTopCol = 0;
    FColRemembered = false;
    RefreshView();
    RefreshRuler();
}

// ---------------------------------------------------------------------------------------------------
// Properties

void TEditor::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    // Without a viewport, SetViewport shows the border later from FBorderStyle.
    if (FViewport) FViewport->ShowBorder(FBorderStyle == bsSingle);
    RefreshView();
}

void TEditor::SetColor(TColor Value)
{
    if (FColor == Value) return;
    FColor = Value;
    RefreshRuler();
    Invalidate();
}

void TEditor::SetFont(const TFontSpec& Value)
{
    if (FFont == Value) return;
    FFont = Value;
    // The columns take another width: a view scrolled sideways starts again at the left.
    if (FViewport && FTopCol > 0) {
        SetCol(0);
        SetTopCol(0);
    }
    RefreshView();
    RefreshRuler();
    // The caret's shape depends on the font, so a focused control rebuilds it.
    if (FCaretCreated) RecreateCaret();
}

// Builds the same method each time, so Remove in SetFountain finds the entry that Add put in.
TMethod TEditor::FountainListener() { return MakeMethod(this, &TEditor::ViewChanged); }

void TEditor::SetFountain(TFountain* Value)
{
    if (FFountain == Value) return;
    if (FFountain) {
        FFountain->NotifyEventList().Remove(FountainListener());
        RemoveFreeNotification(FFountain);
    }
    FFountain = Value;
    if (FFountain) {
        FFountain->NotifyEventList().Add(FountainListener());
        // Lets Notification learn when this fountain is destroyed and drop the pointer.
        FreeNotification(FFountain);
    }
    // Row states lexed with the previous fountain no longer hold.
    if (!FDestroying) ReparseAll();
}

void TEditor::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Only the removal of the current fountain matters; other components pass through the base.
    if (Operation != opRemove || AComponent != FFountain || !FFountain) return;
    FFountain = nullptr;  // it is going: its list of listeners goes with it
    if (!FDestroying) ReparseAll();
}

TFountain* TEditor::ActiveFountain() const
{
    if (FFountain) return FFountain;
    // Null only while FView does not exist, that is, before AfterConstruction makes it or after
    // the destructor resets it.
    return FView ? &FView->Fountain() : nullptr;
}

void TEditor::ReparseAll()
{
    FList->InitRowStates();
    UpdateMetrics();  // the italic flag follows the fountain
    Invalidate();
}

void TEditor::SetHitStyle(TEditorHitStyle Value)
{
    if (FHitStyle == Value) return;
    CleanSelection();
    FHitStyle = Value;
}

void TEditor::SetLines(const TStringList& Value)
{
    // FLines writes into the shared store, so every view of it is refreshed, not only this one.
    FLines->Assign(Value);
    for (TEditorView* view : FList->Views()) view->RefreshView();
}

void TEditor::SetReadOnly(bool Value)
{
    // This is ignored while a selection is being dragged, since CanSelMove allowed that drag only
    // on an editable control.
    if (FDragState == 2 || FReadOnly == Value) return;
    FReadOnly = Value;
    // A read-only control's selection cannot be moved, so the cursor for a movable selection is
    // reset to the default one.
    if (FViewport && SelectionShown()) FViewport->SetCursor(FCaret->Cursors().DefaultCursor);
}

namespace {
// A single static list, so the readers below can return a reference that outlives the call when no
// fountain is active.
const TStringList& EmptyList()
{
    static const TStringList empty;
    return empty;
}
} // namespace

const TStringList& TEditor::ReserveWordList() const
{
    const TFountain* f = ActiveFountain();
    return f ? f->ReserveWordList() : EmptyList();
}
const TStringList& TEditor::ReserveWordList2() const
{
    const TFountain* f = ActiveFountain();
    return f ? f->ReserveWordList2() : EmptyList();
}
const TStringList& TEditor::ReserveWordList3() const
{
    const TFountain* f = ActiveFountain();
    return f ? f->ReserveWordList3() : EmptyList();
}
void TEditor::SetReserveWordList(const TStringList& Value)
{
    // The setter writes to the active fountain, which may be the view info's own; without any
    // fountain it does nothing.
    if (TFountain* f = ActiveFountain()) f->SetReserveWordList(Value);
}
void TEditor::SetReserveWordList2(const TStringList& Value)
{
    if (TFountain* f = ActiveFountain()) f->SetReserveWordList2(Value);
}
void TEditor::SetReserveWordList3(const TStringList& Value)
{
    if (TFountain* f = ActiveFountain()) f->SetReserveWordList3(Value);
}

void TEditor::SetScrollBars(TScrollStyle Value)
{
    // The style is stored even without a window; SetViewport applies it on attach.
    FScrollBars = Value;
    if (!FViewport) return;
    FViewport->ShowScrollBar(TScrollBarKind::Horizontal, Value == ssHorizontal || Value == ssBoth);
    FViewport->ShowScrollBar(TScrollBarKind::Vertical, Value == ssVertical || Value == ssBoth);
    UpdateMetrics();
    UpdateScrollBars();
}

int TEditor::UndoListMax() const { return FList->UndoObj().UndoListMax; }

// The limit lives in the shared store, so all views share it; for example, 10 is stored as 64 and
// 100 stays 100.
void TEditor::SetUndoListMax(int Value) { FList->UndoObj().UndoListMax = std::max(64, Value); }

bool TEditor::CanUndo() const { return FList->UndoObj().CanUndo(); }
bool TEditor::CanRedo() const { return FList->UndoObj().CanRedo(); }

void TEditor::Undo()
{
    // A shown selection is ended first, because the undo may change the rows it covers.
    CleanSelection();
    FList->Undo();
}

void TEditor::Redo()
{
    CleanSelection();
    FList->Redo();
}

// ---------------------------------------------------------------------------------------------------
// Option changes

void TEditor::ViewChanged(TObject* Sender)
{
    // Once destruction has begun, no option change is acted on.
    if (FDestroying) return;
    if (Sender == FMarks.get()) FUnderlinePixel = FMarks->Underline().Visible() ? 1 : 0;
    // A view-info or fountain change alters how rows lex, so the row states are reset even without
    // a window.
    if (Sender == FView.get() || dynamic_cast<TFountain*>(Sender)) FList->InitRowStates();
    if (!FViewport) return;
    UpdateMetrics();
    UpdateScrollBars();
    if (Sender == FMargin.get() || Sender == FRuler.get() || Sender == FLeftbar.get()) RefreshRuler();
    Invalidate();
    // A change to the caret options reshapes the caret; any other change keeps the caret visible
    // and places it again under the new metrics.
    if (Sender == FCaret.get()) {
        RecreateCaret();
    } else {
        ScrollCaretIntoView();
        SetEditorCaretPos();
    }
}

// ---------------------------------------------------------------------------------------------------
// Rows

std::string TEditor::RowString(int Index) const
{
    // An index outside the text gives an empty string rather than a failure.
    if (Index < 0 || Index >= FList->Count()) return {};
    return std::string(FList->Get(Index));
}

TTabRule TEditor::TabRule() const
{
    // The wrap byte is 0 when the text is not wrapped, so tab expansion then has no wrap column.
    return {FCaret->TabSpaceCount(), FList->WordWrap() ? FList->WrapOption().WrapByte() : 0};
}

int TEditor::DisplayWidth(std::string_view S) const { return ColumnsOf(S, TabRule()); }

std::string TEditor::ExpandTabs(std::string_view S) const { return qx::ExpandTabs(S, TabRule()); }

int TEditor::RowDisplayWidth(int Index) const
{
    if (Index < 0 || Index >= FList->Count()) return 0;
    return DisplayWidth(FList->Get(Index));
}

// ---------------------------------------------------------------------------------------------------
// What the row store asks

int TEditor::ScreenRows() const
{
    // Without a window, or before any font metrics exist (row height 0), the stored count is
    // returned and the division is never reached.
    if (!FViewport || RowHeight() <= 0) return FVisibleRows;
    // The +1 covers a partly visible last row; for example, a client height of 300 and a row
    // height of 18 give 16 + 1 = 17 rows, and never fewer than FVisibleRows.
    return std::max(FVisibleRows, FViewport->ClientHeight() / RowHeight() + 1);
}

void TEditor::BeginEdit()
{
    // Only the outermost BeginEdit hides the underline and holds the caret; for Begin, Begin, End,
    // End, only the second End shows them again.
    if (FEditing++ == 0) {
        BeginCaretUpdate();
        HideUnderline();
    }
}

void TEditor::EndEdit()
{
    // An EndEdit with no open BeginEdit is ignored, so the count never goes below zero.
    if (FEditing == 0 || --FEditing > 0) return;
    ShowUnderline();
    EndCaretUpdate();
}

// A nesting count; DoChange does nothing while it is above zero.
void TEditor::SetLinesUpdating(bool Updating) { FLinesUpdating += Updating ? 1 : -1; }

void TEditor::LexLater()
{
    // Without a clock, or while destroying, no lexing is scheduled.
    if (!FClock || FDestroying) return;
    FLexInterval = LexPause;
    FClock->SetTimer(LexTimer, LexPause);
}

void TEditor::LayOutLater()
{
    if (!FClock || FDestroying) return;
    FLayoutInterval = LayoutPause;
    FClock->SetTimer(LayoutTimer, LayoutPause);
}

void TEditor::TextChanged(TEditorScreenStrings& Rows)
{
    // UpdateRange is read before DoChange runs, and only a valid range marks the text modified and
    // fires OnChange, never while loading.
    const bool modified = Rows.UpdateRange.Valid;
    DoChange();
    if (modified && !FLoading) {
        FModified = true;
        if (OnChange) OnChange(this);
    }
}

TLeftbarNumbers TEditor::LeftbarNumbers() const
{
    if (!FLeftbar->Visible() || !FLeftbar->ShowNumber()) return TLeftbarNumbers::None;
    // nmLine numbers logical lines; any other mode numbers the rows.
    return FLeftbar->ShowNumberMode() == nmLine ? TLeftbarNumbers::Lines : TLeftbarNumbers::Rows;
}

// ---------------------------------------------------------------------------------------------------
// Event hooks

void TEditor::DoCaretMoved()
{
    if (OnCaretMoved) OnCaretMoved(this);
}

void TEditor::DoChange()
{
    // While the lines are updating, the screen update waits for a later change.
    if (FLinesUpdating > 0) return;
    FScreen->Update(*FList);
    // Only when UpdateLeftbarDigits reports a new digit count is the bar widened or narrowed; the
    // text area is then shifted by the difference before the metrics are measured again.
    if (FViewport && LeftbarNumbers() != TLeftbarNumbers::None && UpdateLeftbarDigits()) {
        const int old = FLeftbarWidth;
        UpdateLeftbarWidth();
        ShiftTextArea(old, FLeftbarWidth);
        UpdateMetrics();
    }
    UpdateScrollBars();
}

void TEditor::DoDrawLine(const TRect& ARect, int X, int Selected, int Index, const std::string& LineStr, int Y)
{
    // Selected arrives as an int and reaches the handler as a bool: any non-zero value counts as
    // selected.
    if (OnDrawLine) OnDrawLine(this, LineStr, X, Y, Index, ARect, Selected != 0);
}

void TEditor::DoSelectionChange(bool Selected)
{
    if (OnSelectionChange) OnSelectionChange(this, Selected);
}

void TEditor::DoSelectionModeChange()
{
    if (OnSelectionModeChange) OnSelectionModeChange(this);
}

void TEditor::DoTopColChange()
{
    if (OnTopColChange) OnTopColChange(this);
}

void TEditor::DoTopRowChange()
{
    if (OnTopRowChange) OnTopRowChange(this);
}

void TEditor::DoHideWrapLine()
{
    if (OnHideWrapLine) OnHideWrapLine(this);
}

void TEditor::DoDrawWrapLine()
{
    if (OnDrawWrapLine) OnDrawWrapLine(this);
}

} // namespace qx
