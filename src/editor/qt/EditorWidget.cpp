/*
 * Hosts the editing control in a Qt scroll area by turning Qt events into the control's calls.
 * Modifiers, buttons, keys and text are converted on the way, with text going between UTF-16 and
 * CP932 bytes, and each call runs inside Guard so an exception is reported after the event instead
 * of leaving the handler. The control calls back through the viewport and clock methods: it
 * invalidates and scrolls pixels, sets the scroll bars (FSyncingBars keeps those moves from
 * echoing back), places the caret that paintEvent draws by XOR, and starts timers kept in FTimers
 * that timerEvent dispatches. Input-method queries and events translate between UTF-16 positions
 * and Shift-JIS byte offsets.
 */
#include "editor/qt/EditorWidget.h"

#include "editor/qt/EditorCursors.h"
#include "editor/qt/EditorScrollBar.h"
#include "editor/qt/QtCanvas.h"
#include "platform/Cp932.h"
#include "platform/Exception.h"
#include "platform/ShortCut.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/qt/GuardedCall.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace qx {

namespace {

// TRect carries edges while QRect takes an origin and a size, so Width() and Height() supply the
// size.
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// Folds keyboard modifiers and the mouse buttons held down into one TShiftState bit set; key
// events leave Buttons at its default of none.
TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton)
{
    TShiftState s = 0;
    if (Modifiers & Qt::ShiftModifier) s |= ssShift;
    if (Modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (Modifiers & Qt::AltModifier) s |= ssAlt;
    if (Buttons & Qt::LeftButton) s |= ssLeft;
    if (Buttons & Qt::RightButton) s |= ssRight;
    if (Buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// Returns false for any button other than left, right or middle, leaving Out unset; the mouse
// handlers then drop the event.
bool ButtonOf(Qt::MouseButton Button, TMouseButton& Out)
{
    switch (Button) {
    case Qt::LeftButton: Out = mbLeft; return true;
    case Qt::RightButton: Out = mbRight; return true;
    case Qt::MiddleButton: Out = mbMiddle; return true;
    default: return false;
    }
}

// The virtual key of the keys the control reads itself, and of the letters (a host's key handler
// reads Ctrl+A), for a host without the main window's key codec.
int DefaultVirtualKey(const QKeyEvent& Event)
{
    if (Event.key() >= Qt::Key_A && Event.key() <= Qt::Key_Z) return Event.key();  // 'A'..'Z'
    switch (Event.key()) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // 0 means the key has no virtual key: keyPressEvent then skips KeyDown, and keyReleaseEvent
    // skips KeyUp.
    default: return 0;
    }
}

std::string ToSjis(const QString& Text)
{
    // Views the QString's UTF-16 units as char16_t and converts them to CP932 bytes.
    return Utf16ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(Text.utf16()), static_cast<std::size_t>(Text.size())));
}

QString FromSjis(std::string_view Text) { return QString::fromStdU16String(Cp932ToUtf16(Text)); }

// The UTF-16 position of byte offset Offset of a Shift-JIS text, and back.
int Utf16Pos(std::string_view Text, int Offset)
{
    // Clamps Offset into [0, size], converts that byte prefix and counts its UTF-16 units: in
    // "aあb" (4 bytes), offset 3 covers "aあ" and gives 2.
    return static_cast<int>(Cp932ToUtf16(Text.substr(0, static_cast<std::size_t>(std::clamp<int>(Offset, 0, static_cast<int>(Text.size()))))).size());
}
// Encodes the first Pos UTF-16 units and counts the bytes; a negative Pos counts nothing. In
// "aあb", Pos 2 gives 3.
int SjisPos(const QString& Text, int Pos) { return static_cast<int>(ToSjis(Text.left(std::max(0, Pos))).size()); }

// A selection longer than this is not handed to the input method: it would be converted on every
// query, and no conversion wants that much.
constexpr std::int64_t ImeSelectionLimit = 64 * 1024;

} // namespace

namespace {

// Builds Menu from the control's menu model; Actions learns which item each action stands for.
void FillMenu(QMenu& Menu, std::vector<TEditorMenuItem>& Items, std::map<QAction*, TEditorMenuItem*>& Actions)
{
    // Recurses into submenus; only leaf items enter Actions, as pointers into Items, so Items must
    // stay unchanged while the menu is open.
    for (TEditorMenuItem& item : Items) {
        if (item.IsSeparator()) {
            Menu.addSeparator();
        } else if (!item.Items.empty()) {
            QMenu* sub = Menu.addMenu(QString::fromStdString(item.Caption));
            sub->setEnabled(item.Enabled);
            FillMenu(*sub, item.Items, Actions);
        } else {
            // The key shows after a tab in the program's own key text; it binds nothing (keys reach the
            // control by their own road).
            const std::string key = ShortCutToText(TextToShortCut(item.ShortCut));
            QAction* action = Menu.addAction(QString::fromStdString(key.empty() ? item.Caption : item.Caption + "\t" + key));
            action->setEnabled(item.Enabled);
            // Only an item that is checked becomes checkable, so an unchecked item shows no check
            // box at all.
            action->setCheckable(item.Checked);
            action->setChecked(item.Checked);
            Actions[action] = &item;
        }
    }
}

} // namespace

template <class Body>
void TEditorWidget::Guard(const char* Where, Body&& Run)
{
    // Catches std::exception for its message and anything else with a fixed message, so no
    // exception leaves a Qt event handler.
    try {
        Run();
    } catch (const std::exception& e) {
        Report(Where, e.what());
    } catch (...) {
        Report(Where, "不明なエラーが起きました。");
    }
}

void TEditorWidget::Report(const char* Where, const std::string& Message)
{
    // A paint, a timer or a mouse move fails again each time it comes: its error is shown once.
    const std::string where = Where;
    // insert reports false for a repeated where-and-message pair, so these three sources report
    // each distinct error once; every other source reports each time.
    if ((where == "paint" || where == "timer" || where == "mouse move") && !FReported.insert(where + '\n' + Message).second) return;
    // After the event, so that no message box opens inside a paint or between a press and its release.
    QTimer::singleShot(0, QCoreApplication::instance(), [where, Message] {
        // Without an exception boundary the message only goes to stderr.
        if (!ExceptionBoundary()) {
            std::fprintf(stderr, "QxEditor: %s: %s\n", where.c_str(), Message.c_str());
            return;
        }
        // The message is thrown as an Exception inside GuardedCall with the boundary, which is how
        // it reaches the program's exception boundary.
        GuardedCall(ExceptionBoundary(), [&] { throw Exception(Message); });
    });
}

TEditorWidget::TEditorWidget(QWidget* Parent, std::unique_ptr<TEditor> Editor)
    : QAbstractScrollArea(Parent), FEditor(Editor ? std::move(Editor) : Construct<TEditor>())
{
    // Starts the clock that Milliseconds reads.
    FElapsed.start();
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends no input-method queries or events to the widget.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt does not clear the viewport before paintEvent, so only what the control paints into each
    // rectangle shows.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setCursor(EditorCursor(crIBeam));
    viewport()->setMouseTracking(true);  // the cursor's shape follows the area under the mouse
    // Both bars start hidden; ShowScrollBar turns one on when the control asks for it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The custom bars are installed before follow connects to them, so the connections go to these
    // bars.
    setVerticalScrollBar(new TEditorScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new TEditorScrollBar(Qt::Horizontal, this));
    const auto follow = [this](QScrollBar* Bar, bool Vertical) {
        connect(Bar, &QScrollBar::valueChanged, this, [this, Bar, Vertical](int Value) {
            // While SetScrollBar or SetScrollPos move a bar, its valueChanged is not sent back to
            // the control as a scroll request.
            if (FSyncingBars) return;
            Guard("scroll", [&] {
                // The bar's value goes to the control as a thumb-track position.
                if (Vertical)
                    FEditor->VScroll(SB_THUMBTRACK, Value);
                else
                    FEditor->HScroll(SB_THUMBTRACK, Value);
            });
            // The control may refuse a step: the bar shows where it really is.
            SetScrollPos(Vertical ? TScrollBarKind::Vertical : TScrollBarKind::Horizontal,
                         Vertical ? FEditor->TopRow() : FEditor->TopCol());
            (void)Bar;
        });
    };
    follow(verticalScrollBar(), true);
    follow(horizontalScrollBar(), false);
    // Gives the control this widget as its clock and viewport, and FClipboard as its clipboard.
    FEditor->SetClock(this);
    FEditor->SetClipboard(&FClipboard);
    FEditor->SetViewport(this);
}

TEditorWidget::~TEditorWidget()
{
    // The control is detached from this widget and its clipboard, then destroyed here while the
    // widget's members still exist.
    FEditor->SetViewport(nullptr);
    FEditor->SetClock(nullptr);
    FEditor->SetClipboard(nullptr);
    FEditor.reset();
}

// ---------------------------------------------------------------------------------------------------
// Viewport

int TEditorWidget::ClientWidth() const { return viewport()->width(); }
int TEditorWidget::ClientHeight() const { return viewport()->height(); }
bool TEditorWidget::Focused() const { return hasFocus(); }
void TEditorWidget::SetFocus() { setFocus(Qt::OtherFocusReason); }
void TEditorWidget::Invalidate(const TRect& R)
{
    if (!R.Empty()) viewport()->update(ToQRect(R));
}
// repaint paints at once, unlike Invalidate's update, which only queues the area.
void TEditorWidget::Update() { viewport()->repaint(); }
void TEditorWidget::Beep() { QApplication::beep(); }
// Single gives a sunken styled panel; otherwise there is no frame.
void TEditorWidget::ShowBorder(bool Single) { setFrameStyle(Single ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame); }

void TEditorWidget::ScrollRect(int DX, int DY, const TRect& Scroll)
{
    const QRect area = ToQRect(Scroll);
    // Qt moves the pixels inside area and queues a repaint of the strip they uncover.
    viewport()->scroll(DX, DY, area);
    // The caret's picture moved with the pixels: both places are painted anew.
    if (FCaretShown) {
        viewport()->update(ToQRect(FCaret));
        viewport()->update(ToQRect(FCaret).translated(DX, DY));
    }
}

void TEditorWidget::ShowScrollBar(TScrollBarKind Bar, bool Visible)
{
    const Qt::ScrollBarPolicy policy = Visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (Bar == TScrollBarKind::Vertical)
        setVerticalScrollBarPolicy(policy);
    else
        setHorizontalScrollBarPolicy(policy);
}

void TEditorWidget::SetScrollBar(TScrollBarKind Bar, int Min, int Max, int Page, int Pos)
{
    QScrollBar* bar = Bar == TScrollBarKind::Vertical ? verticalScrollBar() : horizontalScrollBar();
    // Set while the bar changes, so its valueChanged handler does not pass this move back to the
    // control.
    FSyncingBars = true;
    // The platform's range holds the whole page; Qt's ends where the page's top may go.
    bar->setRange(Min, std::max(Min, Max - Page + 1));
    bar->setPageStep(std::max(1, Page));
    bar->setSingleStep(1);
    bar->setValue(Pos);
    FSyncingBars = false;
}

void TEditorWidget::SetScrollPos(TScrollBarKind Bar, int Pos)
{
    QScrollBar* bar = Bar == TScrollBarKind::Vertical ? verticalScrollBar() : horizontalScrollBar();
    FSyncingBars = true;
    bar->setValue(Pos);
    FSyncingBars = false;
}

void TEditorWidget::SetCursor(int Cursor) { viewport()->setCursor(EditorCursor(Cursor)); }
int TEditorWidget::WheelScrollLines() const { return QApplication::wheelScrollLines(); }

void TEditorWidget::SetCaret(const TRect& R, bool Shown)
{
    // Nothing changes when the rectangle and visibility are the same; otherwise the old and new
    // places are both repainted, so the XOR caret disappears from one and appears at the other.
    if (R == FCaret && Shown == FCaretShown) return;
    if (FCaretShown) viewport()->update(ToQRect(FCaret));
    FCaret = R;
    FCaretShown = Shown;
    if (FCaretShown) viewport()->update(ToQRect(FCaret));
}

void TEditorWidget::SetImeCursor(const TRect& R)
{
    if (R == FImeCursor) return;
    FImeCursor = R;
    // Only the focused widget tells the input method where its candidate window goes.
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

TFontMetrics TEditorWidget::MeasureFont(const TFontSpec& Font) { return FFonts.Resolve(Font).Metrics; }

QVariant TEditorWidget::inputMethodQuery(Qt::InputMethodQuery Query) const
{
    switch (Query) {
    // Composition is accepted only when the control is editable.
    case Qt::ImEnabled: return !FEditor->ReadOnly();
    // FImeCursor is in viewport coordinates, while the query wants widget coordinates, so it is
    // shifted by the viewport's offset inside the frame.
    case Qt::ImCursorRectangle: return ToQRect(FImeCursor).translated(viewport()->pos());
    case Qt::ImFont: return FFonts.Resolve(FEditor->Font()).Font;
    case Qt::ImSurroundingText: return FromSjis(FEditor->ImeSurrounding().Text);
    case Qt::ImCursorPosition: {
        const TEditor::TImeSurrounding around = FEditor->ImeSurrounding();
        // The control gives byte offsets into the surrounding text; the input method wants UTF-16
        // positions.
        return Utf16Pos(around.Text, around.Cursor);
    }
    case Qt::ImAnchorPosition: {
        const TEditor::TImeSurrounding around = FEditor->ImeSurrounding();
        return Utf16Pos(around.Text, around.Anchor);
    }
    case Qt::ImCurrentSelection:
        // An over-long selection is reported as empty.
        return FEditor->SelLength() > ImeSelectionLimit ? QString() : FromSjis(FEditor->SelText());
    default: return QAbstractScrollArea::inputMethodQuery(Query);
    }
}

// ---------------------------------------------------------------------------------------------------
// Clock

std::int64_t TEditorWidget::Milliseconds() const { return FElapsed.elapsed(); }
// operator[] creates the timer on first use; starting a running QBasicTimer restarts it with the
// new interval, and its events come to timerEvent.
void TEditorWidget::SetTimer(int Id, int Interval) { FTimers[Id].start(Interval, this); }
void TEditorWidget::KillTimer(int Id)
{
    // An unknown Id is ignored.
    auto it = FTimers.find(Id);
    if (it != FTimers.end()) it->second.stop();
}

void TEditorWidget::timerEvent(QTimerEvent* Event)
{
    // Searches FTimers for the Qt timer id; an event matching none goes on to the base class.
    for (auto& [id, timer] : FTimers) {
        if (timer.timerId() != Event->timerId()) continue;
        const int which = id;
        Guard("timer", [&] { FEditor->Timer(which); });
        return;
    }
    QAbstractScrollArea::timerEvent(Event);
}

// ---------------------------------------------------------------------------------------------------
// Events

void TEditorWidget::paintEvent(QPaintEvent* Event)
{
    QPainter painter(viewport());
    Guard("paint", [&] {
        TQtCanvas canvas(painter, FFonts);
        // Each rectangle of the update region is painted separately. QRect's right() and bottom()
        // are the last pixel inside, so +1 gives the far edges: a 10×10 rect at 0,0 yields {0, 0,
        // 10, 10}.
        for (const QRect& r : Event->region())
            FEditor->Paint(canvas, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        // The composition is painted last, over the text.
        FEditor->PaintPreedit(canvas);
    });
    // The caret is drawn outside Guard, after the text, by XOR with white, which inverts the
    // pixels under it; it is drawn only when the repainted region reaches it.
    if (FCaretShown && Event->region().intersects(ToQRect(FCaret))) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(ToQRect(FCaret), Qt::white);
    }
}

void TEditorWidget::resizeEvent(QResizeEvent* Event)
{
    // The base class runs first, so the viewport has its new size when the control's Resize asks
    // for it.
    QAbstractScrollArea::resizeEvent(Event);
    Guard("resize", [&] { FEditor->Resize(); });
}

// The control moves its own pixels when it scrolls (ScrollRect) and asks for what that uncovers; the
// scroll area's own answer to a bar's new value, a repaint of the whole viewport, would paint every
// row again for each step.
void TEditorWidget::scrollContentsBy(int, int) {}

void TEditorWidget::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    Guard("focus", [&] { FEditor->FocusIn(); });
}

void TEditorWidget::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    // A composition left open ends with the focus (the input method drops it too).
    if (!FEditor->Preedit().empty()) Guard("input method", [&] { FEditor->InputMethod({}, {}); });
    Guard("focus", [&] { FEditor->FocusOut(); });
}

bool TEditorWidget::focusNextPrevChild(bool Next)
{
    // Tab is a key of the text when the control wants tabs.
    if (FEditor->WantTabs()) return false;
    return QAbstractScrollArea::focusNextPrevChild(Next);
}

void TEditorWidget::keyPressEvent(QKeyEvent* Event)
{
    // Without WantReturns, Enter belongs to the dialog's default button; without WantTabs, Tab moves
    // the focus. Esc cancels a drag and otherwise always reaches the dialog's cancel button.
    const int qtKey = Event->key();
    const bool returnKey = qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
    const bool tabKey = qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab;
    if ((returnKey && !FEditor->WantReturns()) || (tabKey && !FEditor->WantTabs())) {
        // An ignored key goes on to the parent widgets, such as the dialog.
        Event->ignore();
        return;
    }
    Guard("key", [&] {
        const int key = VirtualKeyOf ? VirtualKeyOf(*Event) : DefaultVirtualKey(*Event);
        const TShiftState shift = ShiftOf(Event->modifiers());
        // KeyDown is called only for a mapped key; its result says whether the control used it.
        bool used = key != 0 && FEditor->KeyDown(key, shift, Event->isAutoRepeat());
        const QString text = Event->text();
        // Text becomes character input only when KeyDown left it unused, neither Ctrl nor Alt is
        // held, and it starts with a printable character or is CR, tab or backspace.
        if (!used && !text.isEmpty() && !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            (text.at(0).isPrint() || text == "\r" || text == "\t" || text == "\b")) {
            FEditor->KeyPress(ToSjis(text), shift);
            used = true;
        }
        // An unused Esc is ignored so it reaches the dialog's cancel button, and so is a key with
        // no virtual key and no text; any other mapped key counts as handled.
        Event->setAccepted(used || (key != 0 && qtKey != Qt::Key_Escape));
    });
}

void TEditorWidget::keyReleaseEvent(QKeyEvent* Event)
{
    // An auto-repeating key is still down.
    if (Event->isAutoRepeat()) return;
    Guard("key", [&] {
        const int key = VirtualKeyOf ? VirtualKeyOf(*Event) : DefaultVirtualKey(*Event);
        if (key != 0) FEditor->KeyUp(key, ShiftOf(Event->modifiers()));
    });
}

void TEditorWidget::inputMethodEvent(QInputMethodEvent* Event)
{
    Guard("input method", [&] {
        const QString preedit = Event->preeditString();
        int cursor = -1;
        for (const QInputMethodEvent::Attribute& a : Event->attributes())
            if (a.type == QInputMethodEvent::Cursor) cursor = SjisPos(preedit, a.start);
        int from = 0, length = 0;
        if (Event->replacementLength() > 0) {
            // The range is counted in UTF-16 from the caret in the surrounding text.
            const TEditor::TImeSurrounding around = FEditor->ImeSurrounding();
            const QString text = FromSjis(around.Text);
            const int caret = Utf16Pos(around.Text, around.Cursor);
            const int start = std::clamp(caret + Event->replacementStart(), 0, static_cast<int>(text.size()));
            const int end = std::clamp(start + Event->replacementLength(), start, static_cast<int>(text.size()));
            // Example: surrounding "aあb" with the caret at byte 3 (UTF-16 2), replacement start -1
            // and length 1 gives start 1 and end 2, so from = 1 - 3 = -2 and length = 3 - 1 = 2.
            from = SjisPos(text, start) - around.Cursor;
            length = SjisPos(text, end) - SjisPos(text, start);
        }
        FEditor->InputMethod(ToSjis(Event->commitString()), ToSjis(preedit), cursor, from, length);
    });
    // The event is accepted even when the control threw.
    Event->accept();
}

void TEditorWidget::mousePressEvent(QMouseEvent* Event)
{
    TMouseButton button;
    // Presses of other buttons never reach the control.
    if (!ButtonOf(Event->button(), button)) return;
    const QPoint at = Event->position().toPoint();
    // The shift state includes the buttons held at the time of the press.
    Guard("mouse", [&] { FEditor->MouseDown(button, ShiftOf(Event->modifiers(), Event->buttons()), at.x(), at.y()); });
}

void TEditorWidget::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint at = Event->position().toPoint();
    Guard("mouse move", [&] { FEditor->MouseMove(ShiftOf(Event->modifiers(), Event->buttons()), at.x(), at.y()); });
}

void TEditorWidget::mouseReleaseEvent(QMouseEvent* Event)
{
    TMouseButton button;
    // Releases of other buttons never reach the control.
    if (!ButtonOf(Event->button(), button)) return;
    const QPoint at = Event->position().toPoint();
    Guard("mouse", [&] { FEditor->MouseUp(button, ShiftOf(Event->modifiers(), Event->buttons()), at.x(), at.y()); });
}

void TEditorWidget::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // Qt sends a second click as a double-click event: any button but the left is treated as one
    // more press.
    if (Event->button() != Qt::LeftButton) {
        mousePressEvent(Event);
        return;
    }
    const QPoint at = Event->position().toPoint();
    // The left button's second click reaches the control as DblClick.
    Guard("mouse", [&] { FEditor->DblClick(ShiftOf(Event->modifiers(), Event->buttons()), at.x(), at.y()); });
    Event->accept();
}

void TEditorWidget::contextMenuEvent(QContextMenuEvent* Event)
{
    Event->accept();
    // The window's own menu takes over, and the control's menu model is not consulted.
    if (PopupMenu) {
        PopupMenu->exec(Event->globalPos());
        return;
    }
    Guard("context menu", [&] {
        TEditorPopupMenu& model = FEditor->PopupMenu();
        // PopupProc runs before the items are read into the menu.
        model.PopupProc();
        QMenu menu(this);
        std::map<QAction*, TEditorMenuItem*> actions;
        FillMenu(menu, model.Items, actions);
        // exec returns null when the menu is cancelled, and a submenu's own action is not in the
        // map; either way the lookup fails and nothing is clicked.
        const auto chosen = actions.find(menu.exec(Event->globalPos()));
        if (chosen != actions.end()) model.Click(*chosen->second);
    });
}

void TEditorWidget::wheelEvent(QWheelEvent* Event)
{
    bool handled = false;
    const QPoint at = Event->position().toPoint();
    Guard("wheel", [&] {
        // Only the vertical wheel delta is passed on, in eighths of a degree (120 per notch).
        handled = FEditor->MouseWheel(ShiftOf(Event->modifiers(), Event->buttons()), Event->angleDelta().y(), {at.x(), at.y()});
    });
    // A wheel event the control leaves unhandled goes to the scroll area, which moves a bar that
    // valueChanged reports back to the control.
    if (!handled) QAbstractScrollArea::wheelEvent(Event);
}

} // namespace qx
