/*
 * Runs the editor's main window: a tab widget of editor frames sits beside a project pane in a
 * splitter, each editor pane's events are wired to shared handlers, and the title, tab captions,
 * status bar and command states follow the current tab and the focused pane. Control passes mainly
 * through PageChanged when the tab changes, EditorEnter when a pane gains focus, and
 * RefreshStatusBar, which builds a status snapshot and then UpdateCommandStates. FIds holds one id
 * per page in page order, so every add, move and removal of a page also updates it. Opening goes
 * through OpenFile, which tries the project road before the document road. Closing goes through
 * closeEvent, where CloseMainWindow decides whether the window stays, hides, minimizes or quits.
 * FormShow is the start-up order: settings, bars, project, command line, then the starting
 * project.
 */
#include "mainwindow/qt/QxEditorMain.h"

#include "documents/DocumentCodes.h"
#include "documents/DocumentFiles.h"
#include "documents/EditorEnvironment.h"
#include "documents/FileHistory.h"
#include "documents/MessageDialog.h"
#include "documents/MessageTexts.h"
#include "documents/SettingsFile.h"
#include "documents/ShellShortcut.h"
#include "documents/qt/QxStatusBar.h"
#include "editor/EditorControl.h"
#include "editor/EditorStrings.h"
#include "editor/ApplyEnvironment.h"
#include "editor/EditorWrap.h"
#include "editor/QxEditor.h"
#include "mainwindow/files/LogStamp.h"
#include "mainwindow/WheelNotches.h"
#include "mainwindow/qt/EditOptionCommand.h"
#include "mainwindow/qt/EditorFrame.h"
#include "mainwindow/files/qt/LoadProgress.h"
#include "mainwindow/qt/MainComponents.h"
#include "mainwindow/qt/ProjectTabs.h"
#include "mainwindow/bars/qt/MainMenuBar.h"
#include "mainwindow/bars/qt/QtUserToolBars.h"
#include "mainwindow/bars/UserToolBars.h"
#include "mainwindow/desktop/qt/TrayPopupMenu.h"
#include "mainwindow/desktop/qt/X11Keyboard.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/qt/ProgramIcon.h"
#include "documents/ToolBarFile.h"
#include "dialogs/ProjectManager.h"
#include "dialogs/qt/ProjectPropertyDialog.h"
#include "dialogs/qt/ProjectTreeView.h"
#include "mainwindow/qt/AutoSaveTimer.h"
#include "mainwindow/qt/MainCommandHost.h"
#include "mainwindow/qt/ToolDialogs.h"
#include "mainwindow/bars/qt/ProjectMenus.h"
#include "mainwindow/commands/ProjectCommands.h"
#include "mainwindow/qt/OptionHost.h"
#include "mainwindow/qt/PrintCommandBinding.h"
#include "mainwindow/qt/SearchHost.h"
#include "mainwindow/commands/qt/QtActions.h"
#include "mainwindow/qt/ToolDialogCommands.h"
#include "dialogs/qt/ClipBoardViewerForm.h"
#include "mainwindow/qt/ToolDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QDropEvent>
#include <QTabBar>
#include <QMouseEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>

namespace qx {

namespace {

// Converts a UTF-8 std::string to a QString for the Qt calls in this file.
QString Q(const std::string& Utf8) { return QString::fromStdString(Utf8); }

// Sets a flag for the life of a scope.
struct TFlagScope {
    // Takes the flag by reference, so the flag's owner must outlive the scope; the flag is true
    // from here until the destructor runs on any exit path, early returns included.
    explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    // Writes false rather than the value found on entry, so after any scope ends the flag reads
    // false.
    ~TFlagScope() { FFlag = false; }
    // Copying is deleted so that exactly one object clears the flag.
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;
    bool& FFlag;
};


} // namespace

// Builds the window in dependency order: the page control and project pane go into a splitter that
// becomes the central widget, then come tool bars, status bar, components, tray menu, command
// host, command bindings, actions and the autosave timer, and the menus come last. Each widget is
// created with this window as parent, so Qt deletes it with the window.
TQxEditorMain::TQxEditorMain(TGlobalState& State, TPrompter& Prompter, QWidget* Parent)
    : QMainWindow(Parent), FState(State), FPrompter(Prompter), FIds(State.TabIdList, State.TabCounter),
      FStatusModel(State), FLockKeys(std::make_unique<TX11LockKeyProbe>())
{
    setObjectName("QxEditorMain");
    // A first title; ShowTitles replaces it once a file is current.
    setWindowTitle("QxEditor");
    // A settings file refused for its size is told by name, once a run.
    SetSettingsRefusalReport([this](const std::string& Text) {
        // The destructor clears this report, so the lambda never runs against a destroyed window.
        ShowMessageDialog(FPrompter, Text, "", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    });
    // The window carries the program's icon itself: the tray icon shows its owner's.
    setWindowIcon(ProgramIcon());
    FPages = new TPageControl(this);
    FPages->setObjectName("PageControl1");
    // Tabs can be dragged; the tabMoved connection below moves the matching id in FIds.
    FPages->setMovable(true);
    FPages->setDocumentMode(true);
    // The project pane beside the tabs.
    FProjectTabs = std::make_unique<TWindowProjectTabs>(*this);
    FProjectDialogs = std::make_unique<TQtProjectDialogs>(this);
    FProject = std::make_unique<TProjectManager>(
        FState, TProjectServices{FPrompter, *FProjectTabs, *FProjectDialogs, [this] {
                                     // Beep is an optional hook: while it is empty the project
                                     // manager's beep does nothing.
                                     if (Beep) Beep();
                                 }});
    FProjectSplitter = new QSplitter(Qt::Horizontal, this);
    FProjectSplitter->setObjectName("Splitter1");
    FProjectPane = new TProjectPane(*FProject, FState, FProjectSplitter);
    FProjectSplitter->addWidget(FProjectPane);
    FProjectSplitter->addWidget(FPages);
    // Only the pages stretch, so on a resize the pages take the extra width and the project pane
    // keeps its own.
    FProjectSplitter->setStretchFactor(1, 1);
    connect(FProjectSplitter, &QSplitter::splitterMoved, this, [this] {
        // Index 0 is the project pane; sizes() gives 0 for it while it is collapsed or hidden. A
        // zero width is not stored, so a drag to 240 keeps 240 in the settings even after the pane
        // later collapses to 0.
        const int width = FProjectSplitter->sizes().value(0);
        if (width > 0) FState.Settings.Project.ManagerWidth = width;
    });
    setCentralWidget(FProjectSplitter);
    FToolBars = std::make_unique<TQtUserToolBars>(*this, FState);
    // The tool bars are built before the command host exists, so the check reports false until
    // FCommandHost is set.
    FToolBars->StayOnTop = [this] { return FCommandHost && FCommandHost->StayOnTop(); };
    // Maps a tool button's drop-down number to a menu whose items are rebuilt each time it opens:
    // 1 and 2 open the chosen path as a document, 52 opens it as a project, and any other number
    // gets no menu.
    FToolBars->DropDownMenu = [this](int Number) -> QMenu* {
        // A request carrying only the path, opened with ReuseUntouched set.
        const auto open = [this](const std::string& Path) { OpenFile({"", "", "", Path}, true); };
        switch (Number) {
        case 1: return PathMenu("FHistoryPopupMenu", [this] { return BuildHistoryPopup(FState); }, open);
        case 2: return PathMenu("FavoriteFPopupMenu", [this] { return BuildFavoriteMenu(FState); }, open);
        case 52:
            return PathMenu("ProjectFilePopupMenu", [this] { return BuildProjectMenuHistory(FState); },
                            [this](const std::string& Path) { FProject->OpenProjectFile(Path); });
        default: return nullptr;
        }
    };
    setAcceptDrops(true);
    FStatus = new TQxStatusBar(this);
    setStatusBar(FStatus);
    // The error box built from FPrompter is handed to the components for their own error reports.
    FComponents = new TMainComponents(*this, FState, FPrompter, ErrorBox(FPrompter));
    FComponents->RestoreWindow = [this] { RestoreWindow(); };
    FComponents->ShowStatusInfo = [this](const std::string& Text) {
        FStatusModel.SetFreeText(Text);
        // Free text lives in the status model; ShowPanels copies the model's panels into the bar
        // widget.
        FStatus->ShowPanels(FStatusModel.Panels());
    };
    auto* trayMenu = new TTrayPopupMenu(this);
    // The tray menu is rebuilt each time it opens, so its history items and enabled states match
    // that moment.
    connect(trayMenu, &QMenu::aboutToShow, this, [this, trayMenu] { BuildTrayMenu(*trayMenu); });
    FComponents->SetTrayMenu(trayMenu);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState State) {
        const bool active = State == Qt::ApplicationActive;
        FComponents->ApplicationActivated(active);
        // Back from another program, which may have rewritten the file shown.
        if (active) CheckTimeStamp();
    });
    // RemovePage and FreeAllTabs block the page control's signals, so this does not fire for their
    // removals; those callers call PageChanged themselves.
    connect(FPages, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
    // A dragged tab keeps the id list in page order.
    FPages->tabBar()->installEventFilter(this);
    // The pane that takes the focus is the one the focused-editor commands and the status bar follow.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        // Only the two panes of the current tab count; focus moving to any other widget, or to
        // nothing, leaves the active editor as it was.
        TEditorFrame* frame = CurrentFrame();
        if (!frame || !Now) return;
        TEditorWidget* pane = Now == &frame->MainHost() ? &frame->MainHost()
                              : Now == frame->SecondHost() ? frame->SecondHost() : nullptr;
        if (!pane) return;
        frame->NoteFocus(pane);
        EditorEnter(*frame, *pane);
    });
    // FrameOfPage and FIds both use the page index, so a dragged tab moves its id from From to To.
    connect(FPages->tabBar(), &QTabBar::tabMoved, this, [this](int From, int To) { FIds.Move(From, To); });
    FPages->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    FTabMenu = new QMenu(this);
    FTabMenu->setObjectName("TabPagePopupMenu");
    connect(FTabMenu, &QMenu::aboutToShow, this, [this] { TabPagePopupMenuPopup(); });
    // The menu is filled by TabPagePopupMenuPopup when it is about to show, then placed at the
    // click in screen coordinates.
    connect(FPages->tabBar(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { FTabMenu->popup(FPages->tabBar()->mapToGlobal(At)); });
    FCommandHost = std::make_unique<TQtMainCommandHost>(*this, FState, FPrompter);
    // Main commands are bound by name into FCommands; the QAction objects made later are expected
    // to find them there.
    BindMainCommands(FCommands, *FCommandHost);
    // Web and mail links go to the desktop, file links into a tab by the open road.
    FEditorEvents.Links.Launcher = &FCommandHost->Launcher();
    FEditorEvents.Links.Prompter = &FPrompter;
    FEditorEvents.Links.ProgramFolder = FState.ProgramFolder;
    FEditorEvents.Links.OpenFile = [this](const std::string& FileName) {
        OpenFile({"", "", "", FileName}, true);
        RefreshStatusBar();
    };
    FSearchHost = std::make_unique<TQtSearchHost>(*this, FState, FPrompter);
    // A lambda rather than a copied value, so the search dialogs read the stay-on-top state
    // current when they open.
    FSearchHost->StayOnTop = [this] { return FCommandHost->StayOnTop(); };
    FSearchHost->StopMacro = [this] {
        if (FComponents && FComponents->Macro().State() == TKeyMacroState::Playing) FComponents->Macro().StopPlay();
    };
    FSearch = std::make_unique<TSearchCommands>(FState, *FSearchHost);
    BindSearchCommands(FCommands, *FSearch, *FSearchHost);
    // The print commands get callbacks instead of an editor, so they act on whichever editor is
    // current when run.
    BindPrintCommands(FCommands, FState, FPrompter, this, [this] { return CurrentEditor(); }, [this] { return FCommandHost->StayOnTop(); });
    FToolDialogs = std::make_unique<TToolDialogs>(*this, FCommands);
    BindProjectCommands(FCommands, *FProject);
    (new TToolDialogCommands(*this))->Bind();
    BindEditOptionCommand(*this);
    FCommands.Bind("ActionOption", [this] { ShowOptionDialog(*this, FCommandHost->StayOnTop()); });
    // Whatever a command changed (overwrite mode, an inserted date, the wrap) shows at once.
    FCommands.OnExecuted = [this] { RefreshStatusBar(); };
    // Actions are created after the command bindings above, and UpdateCommandStates does nothing
    // until they exist.
    FActions = std::make_unique<TQtActions>(*this, FCommands, ErrorBox(FPrompter));
    // The timer is created here but only started in FormShow.
    FAutoSave = new TAutoSaveTimer(*this);
    AttachProjectTreePopup(FProjectPane->Tree(), *FActions);
    FProjectPane->OnSelectionChanged = [this] { FActions->UpdateStates(); };
    // Paste follows the clipboard, whichever program filled it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { FActions->UpdateStates(); });
    // Menus are built last, once the actions they show exist.
    BuildMenus();
}

TQxEditorMain::~TQxEditorMain()
{
    // No focus change, nor a pane's end, reaches the window's members while its children go.
    disconnect(qApp, nullptr, this, nullptr);
    // An empty report means later refusals no longer reach this window.
    SetSettingsRefusalReport({});
    // Members are destroyed before the QWidget base deletes the child pages, so each pane's
    // destroyed signal is cut here; otherwise it would reach the Forget handler that WireEditor
    // connected, after FEditorEvents is gone.
    for (int page = 0; page < Count(); ++page) {
        TEditorFrame* frame = FrameOfPage(page);
        if (!frame) continue;
        disconnect(&frame->MainHost(), nullptr, this, nullptr);
        if (frame->SecondHost()) disconnect(frame->SecondHost(), nullptr, this, nullptr);
    }
    // The project pane holds a reference to *FProject, a member destroyed before the base deletes
    // children, so the pane goes first.
    delete FProjectPane;
    // The pages go with the window; their ids go with them.
    FIds.Clear();
}

void TQxEditorMain::EditModeMenuClick()
{
    // Passes the current read-only state as Editable, so a read-only document is asked to become
    // editable and the reverse; SetEditMode still keeps one opened read-only as it is.
    if (TEditor* editor = CurrentEditor()) SetEditMode(editor->ReadOnly());
}

TEditorFrame* TQxEditorMain::FrameOfPage(int Page) const
{
    // Null when the index is out of range (widget() then gives null) or when the page is not an
    // editor frame.
    return dynamic_cast<TEditorFrame*>(FPages->widget(Page));
}

TEditorFrame* TQxEditorMain::CurrentFrame() const { return FrameOfPage(FPages->currentIndex()); }

// Always the main editor of the current tab, even when the second pane has focus; FocusedEditor
// gives the focused one.
TQxEditor* TQxEditorMain::CurrentEditor() const
{
    TEditorFrame* frame = CurrentFrame();
    return frame ? &frame->MainEditor() : nullptr;
}

TQxEditor* TQxEditorMain::FocusedEditor() const
{
    TEditorFrame* frame = CurrentFrame();
    if (!frame) return nullptr;
    // Takes the frame's active pane as set; NoteFocus on a focus change is what moves it.
    return &static_cast<TQxEditor&>(frame->ActivePane()->Editor());
}

// Applies environment N's file to one editor. The document's file name is passed only when
// IsNamedFile accepts it, so an untitled tab is applied without a document file.
void TQxEditorMain::ApplyEnvironment(TQxEditor& Editor, int N, bool SecondPane)
{
    TEnvironmentApplyHost host;
    host.SecondPane = SecondPane;
    host.State = &FState;
    if (IsNamedFile(Editor.FileName)) host.DocumentFile = Editor.FileName;
    // EnvironmentFileName maps the number to its settings file through the global state.
    ApplyEditorEnvironment(EnvironmentFileName(FState, N), Editor, host);
}

void TQxEditorMain::SwitchEnvironment(int N)
{
    // Keeps the current document's name for a named file and passes an empty name for an untitled
    // one.
    if (TEditorFrame* frame = CurrentFrame()) SwitchEnvironment(N, IsNamedFile(frame->FileName()) ? frame->FileName() : "");
}

// Reapplies environment N to every pane of the current document through its document view, then
// records N on the document so the status bar, refreshed last, shows the new number.
void TQxEditorMain::SwitchEnvironment(int N, const std::string& DocumentFile, const TEditorEnvironment* Environment)
{
    TEditorFrame* frame = CurrentFrame();
    if (!frame) return;
    TEnvironmentApplyHost apply;
    apply.State = &FState;
    apply.DocumentFile = DocumentFile;
    TQxEditorDocument document = frame->Document();
    document.ApplyEnvironment(EnvironmentFileName(FState, N), apply, Environment);
    document.SetEnvironmentNumber(N);
    RefreshStatusBar();
}

void TQxEditorMain::MoveDocument(TTabMove Move)
{
    const int page = FPages->currentIndex();
    // TabMoveTarget turns the move into a target index within 0..Count()-1; the same index means
    // no move.
    const int target = TabMoveTarget(Move, page, Count());
    // The tab bar's move keeps the id list in page order.
    if (target != page) FPages->tabBar()->moveTab(page, target);
}

void TQxEditorMain::EditorEnter(TEditorFrame& Frame, TEditorWidget& Pane)
{
    // Commands that follow the active editor now act on this pane, whether it is the main pane or
    // the second one.
    FState.ActiveEditor = &static_cast<TQxEditor&>(Pane.Editor());
    FComponents->FocusEditor(Pane);
    SetCurFile(Frame.FileName());
    // Reads the lock key states again, since they may have changed while another pane or program
    // had focus.
    FStatusModel.UpdateLockKeys(*FLockKeys);
    RefreshStatusBar();
}

// Connects one pane of a frame to the window: NewTab calls it for the main pane and CreateSplit
// for a second pane. Each handler passes the pane's own editor to FEditorEvents, and most then
// refresh the status bar at once or later.
void TQxEditorMain::WireEditor(TEditorFrame& Frame, TEditorWidget& Pane)
{
    FComponents->AttachEditor(Pane);
    // A right click shows the window's editor menu, with the window's commands and keys.
    Pane.PopupMenu = FMenuBar->Menu("PopupMenu1");
    // The pane and its viewport both report to eventFilter, which schedules one status refresh
    // after each input event.
    Pane.installEventFilter(this);
    Pane.viewport()->installEventFilter(this);
    TEditor& Editor = Pane.Editor();
    // The frame may be gone when a late event arrives: look it up again each time.
    // A change of text may come with a caret put in place after it (an inserted phrase, date or
    // signature): the status bar shows it once that is done.
    Editor.OnChange = [this, &Frame](TObject*) {
        // Only the current tab's change updates the window's modified state and title; the refresh
        // is deferred, so a text change and the caret placed after it give one refresh.
        if (CurrentFrame() == &Frame) SetChange(Frame.MainEditor().Modified());
        RefreshStatusBarLater();
    };
    auto& qx = static_cast<TQxEditor&>(Editor);
    // qx is a reference to the pane's editor, valid for as long as the pane that owns these
    // handlers.
    Editor.OnCaretMoved = [this, &qx](TObject*) {
        FEditorEvents.CaretMoved(qx);
        RefreshStatusBar();
    };
    Editor.OnDrawLine = [this, &qx](TObject*, const std::string& LineStr, int X, int Y, int Index, const TRect& ARect,
                                    bool) { FEditorEvents.DrawLine(qx, LineStr, X, Y, Index, ARect); };
    // Num Lock and Caps Lock show in the status bar; a lock may go only when its key is released.
    const auto lockKey = [this](int Key) {
        // Only Num Lock and Caps Lock are checked; other keys cost nothing here.
        if (Key != VK_NUMLOCK && Key != VK_CAPITAL) return;
        FStatusModel.UpdateLockKeys(*FLockKeys);
        RefreshStatusBar();
    };
    // The lock check runs before FEditorEvents sees the key, which may change Key.
    Editor.OnKeyDown = [this, &qx, lockKey](TObject*, int& Key, TShiftState Shift) {
        lockKey(Key);
        FEditorEvents.KeyDown(qx, Key, Shift);
    };
    // The key-up handler only checks the lock keys, since a lock may change only when its key is
    // released.
    Editor.OnKeyUp = [lockKey](TObject*, int& Key, TShiftState) { lockKey(Key); };
    Editor.OnKeyPress = [this, &qx](TObject*, char& Key) { FEditorEvents.KeyPress(qx, Key); };
    Editor.OnMouseDown = [this, &qx](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        FEditorEvents.MouseDown(qx, Button, Shift, X, Y);
    };
    Editor.OnSelectionChange = [this, &qx](TObject*, bool Selected) {
        FEditorEvents.SelectionChange(qx, Selected);
        RefreshStatusBar();
    };
    Editor.OnResize = [this, &qx](TObject*) { FEditorEvents.Resize(qx); };
    Editor.OnPasteLost = [this](TObject*, std::size_t Count) {
        // Count is the number of pasted characters the editor replaced; the warning names it.
        ShowMessageDialog(FPrompter, MsgPastedCharactersReplaced(Count), "", TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
    };
    Editor.OnMouseMove = [this, &qx](TObject*, TShiftState Shift, int X, int Y) { FEditorEvents.MouseMove(qx, Shift, X, Y); };
    // ClickPoint is the editor's last click position, which the link handlers test for a link.
    Editor.OnClick = [this, &qx](TObject*) { FEditorEvents.LinkClick(qx, qx.ClickPoint()); };
    Editor.OnDblClick = [this, &qx](TObject*) { FEditorEvents.LinkDblClick(qx, qx.ClickPoint()); };
    // A drag of the selection may end in the other pane: the pane under the mouse, in its own pixels.
    const auto paneUnder = [&Frame, &Pane](int X, int Y, QPoint& At) {
        // PaneAt takes the point in screen coordinates, writes it in the target pane's own pixels
        // into At and returns that pane's editor, or null outside both panes.
        return Frame.PaneAt(Pane.viewport()->mapToGlobal(QPoint(X, Y)), At);
    };
    Editor.OnDragOver = [this, &qx, paneUnder](TObject*, TShiftState, int X, int Y, bool& Handled) {
        QPoint at;
        TQxEditor* target = paneUnder(X, Y, at);
        // With a null target FEditorEvents decides whether the drag is still handled.
        Handled = FEditorEvents.DragOver(qx, target, at.x(), at.y());
    };
    Editor.OnDragDrop = [this, &qx, paneUnder](TObject*, TShiftState Shift, int X, int Y, bool& Handled) {
        QPoint at;
        // The drop uses the same pane lookup, so a selection dragged from one pane can be dropped
        // into the other.
        Handled = FEditorEvents.DragDrop(qx, paneUnder(X, Y, at), Shift);
    };
    Editor.OnEndDrag = [this](TObject*) { FEditorEvents.EndDrag(); };
    // gone captures the editor pointer while it is still valid; Forget drops whatever
    // FEditorEvents keeps for it, such as an editor that a drag started in.
    connect(&Pane, &QObject::destroyed, this, [this, gone = &Editor] { FEditorEvents.Forget(gone); });
    // With "MouseWheelCtrl" the window scrolls the focused pane itself, in whole notches.
    Editor.OnMouseWheel = [this](TObject*, TShiftState, int Delta, TPoint, bool& Handled) {
        const TMouseWheelSettings& wheel = FState.Settings.MouseWheel;
        // With the option off, Handled is left unchanged and the control scrolls by itself.
        if (!wheel.MouseWheelCtrl) return;
        Handled = true;
        // FEditorWheel gathers the delta across events and gives back whole notches, so the small
        // steps of a fine-grained wheel add up before any row moves.
        const int notches = FEditorWheel.Add(Delta);
        TQxEditor* editor = FocusedEditor();
        if (notches == 0 || !editor) return;
        const int rows = WheelScrollRows(notches, wheel.MouseWheelPage, wheel.MouseWheelScroll, editor->VisibleRows());
        // The top row stays within 0..MaxTopRow: at top row 5, a scroll of -10 rows stops at 0,
        // and a negative MaxTopRow makes the upper bound 0.
        editor->SetTopRow(std::clamp(editor->TopRow() + rows, 0, std::max(0, editor->MaxTopRow())));
    };
}

bool TQxEditorMain::eventFilter(QObject* Watched, QEvent* Event)
{
    // A right or middle button on a tab makes it the active one, so that the tab menu acts on it.
    if (Watched == FPages->tabBar() && Event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(Event);
        if (press->button() == Qt::RightButton || press->button() == Qt::MiddleButton) {
            // TabIndexAt gives -1 away from any tab, so a press on empty tab-bar space changes
            // nothing.
            const int tab = FPages->PageTabBar()->TabIndexAt(press->position().toPoint());
            if (tab >= 0) FPages->setCurrentIndex(tab);
        }
    }
    // The wheel over the tab row changes the tab (or nothing, when "TabWheelChange" is off).
    if (Watched == FPages->tabBar() && Event->type() == QEvent::Wheel) {
        // Returning true consumes the event, so the tab bar's own wheel switching never runs, with
        // the option on or off.
        if (!FState.Settings.Option.TabWheelChange) return true;
        const int notches = FTabWheel.Add(static_cast<QWheelEvent*>(Event)->angleDelta().y());
        // FTabWheel gathers notches apart from the editor wheel; WheelTab turns them into a new
        // current index within the tab count.
        if (notches != 0 && Count() > 0) FPages->setCurrentIndex(WheelTab(FPages->currentIndex(), Count(), notches));
        return true;
    }
    // The control reports a caret move only when the row changes; typing, a click or the input method
    // may move it within the row. The status bar follows every caret move: it is refreshed once after
    // each input event of a pane has been handled.
    if (Watched != FPages->tabBar()) {
        const QEvent::Type type = Event->type();
        // A mouse move counts only with a button held, as during a selection drag; plain hovering
        // schedules nothing.
        const bool dragging = type == QEvent::MouseMove && static_cast<QMouseEvent*>(Event)->buttons() != Qt::NoButton;
        if (type == QEvent::KeyPress || type == QEvent::InputMethod || type == QEvent::MouseButtonPress ||
            type == QEvent::MouseButtonRelease || dragging)
            RefreshStatusBarLater();
    }
    // Pane events are never consumed here; they always go on to the panes.
    return QMainWindow::eventFilter(Watched, Event);
}

// Coalesces refreshes: any number of calls before control returns to the event loop give one
// RefreshStatusBar, and the zero-delay timer runs after the current event is fully handled.
void TQxEditorMain::RefreshStatusBarLater()
{
    if (FStatusRefreshPending) return;
    FStatusRefreshPending = true;
    // With this window as context, the queued refresh is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        FStatusRefreshPending = false;
        RefreshStatusBar();
    });
}

void TQxEditorMain::NewTab()
{
    // The id is added before the page, so the id list and the pages have the same length once
    // addTab has run.
    const std::string id = FIds.Add();
    auto* frame = new TEditorFrame(FPages);
    frame->setObjectName(Q("Frame" + id));
    // The untitled name is the prefix, a space and the id: id "3" gives the prefix followed by "
    // 3".
    const std::string name = std::string(UntitledPrefix) + " " + id;
    TQxEditor& editor = frame->MainEditor();
    PrepareDocumentEditor(editor);
    editor.FileName = name;
    // A new tab always starts with environment 0.
    ApplyEnvironment(editor, 0, false);
    WireEditor(*frame, frame->MainHost());
    ShowTextCursor(frame->MainHost());
    FPages->addTab(frame, Q(name));
    FPages->setCurrentWidget(frame);
    // Runs after setCurrentWidget, so the name goes to the new frame rather than the one shown
    // before.
    SetCurFile(name);
    SetEditMode(true);
    frame->MainHost().setFocus();
    // addTab and setCurrentWidget may already have run PageChanged through currentChanged; this
    // call runs it again once the tab is wired and focused.
    PageChanged();
}

void TQxEditorMain::DiscardNewTab(int Back)
{
    const int page = FPages->currentIndex();
    // With one tab or none nothing is removed; Back is the page shown after the removal.
    if (page < 0 || Count() < 2) return;  // the window keeps one tab
    RemovePage(page, Back);
    PageChanged();
}

// Removes page Page and shows page Then clamped to the remaining count: with Then 5 and three
// pages left, page 2 is shown. Signals stay blocked until the id list matches the pages again, so
// PageChanged never runs in between; callers call it themselves.
void TQxEditorMain::RemovePage(int Page, int Then)
{
    QWidget* frame = FPages->widget(Page);
    FPages->blockSignals(true);
    FPages->removeTab(Page);
    FIds.Remove(Page);
    if (Count() > 0) FPages->setCurrentIndex(std::clamp(Then, 0, Count() - 1));
    FPages->blockSignals(false);
    // The frame is deleted only after it has left the tab widget and the signals are back.
    delete frame;
}

void TQxEditorMain::CreateSplit()
{
    TEditorFrame* frame = CurrentFrame();
    if (!frame) return;
    TEditorWidget* second =
        frame->CreateSplit([this](TQxEditor& Editor, int N) { ApplyEnvironment(Editor, N, true); });
    if (!second) return;
    WireEditor(*frame, *second);
    ShowTextCursor(*second);
}

void TQxEditorMain::ShowTextCursor(TEditorWidget& Pane)
{
    TEditor& editor = Pane.Editor();
    // The caret's default cursor and the widget's cursor are both set, so the pointer looks the
    // same wherever it is over the pane.
    TEditorCursors cursors = editor.Caret().Cursors();
    cursors.DefaultCursor = static_cast<TCursor>(FTextCursor);
    editor.Caret().SetCursors(cursors);
    Pane.SetCursor(FTextCursor);
}

void TQxEditorMain::SetTextCursor(int Cursor)
{
    // Stored first so that panes created later also get the cursor from ShowTextCursor.
    FTextCursor = Cursor;
    for (int page = 0; page < Count(); ++page) {
        TEditorFrame* frame = FrameOfPage(page);
        ShowTextCursor(frame->MainHost());
        if (TEditorWidget* second = frame->SecondHost()) ShowTextCursor(*second);
    }
}

void TQxEditorMain::RemoveSplit()
{
    // PageChanged returns at once when there is no frame.
    if (TEditorFrame* frame = CurrentFrame()) frame->RemoveSplit();
    PageChanged();
}

void TQxEditorMain::ShowTitles()
{
    TEditorFrame* frame = CurrentFrame();
    // The modified mark follows the main editor of the current tab.
    const bool modified = frame && frame->MainEditor().Modified();
    const TOptionSettings& option = FState.Settings.Option;
    const TDocumentTitles titles = DocumentTitles(FCurFile, option.ShowFilePath, modified);
    const auto minimized =
        isMinimized() ? TMinimizeRestore::MinimizedTitle(FCurFile, option.ShowFilePath, option.MiniFullPath) : std::nullopt;
    setWindowTitle(Q(minimized ? *minimized : titles.Title));
    // A keystroke keeps the caption: the tab row is not laid out again for it.
    const QString caption = Q(titles.Caption);
    if (frame && FPages->tabText(FPages->currentIndex()) != caption) FPages->setTabText(FPages->currentIndex(), caption);
}

void TQxEditorMain::SetCurFile(const std::string& Name)
{
    // FCurFile is what the title, IsNamedFile checks and command states read.
    FCurFile = Name;
    if (TEditorFrame* frame = CurrentFrame()) frame->SetFileName(Name);
    ShowTitles();
}

void TQxEditorMain::SetChange(bool Value)
{
    // Kept both on the window and in the status model, then shown in the title.
    FChanged = Value;
    FStatusModel.SetModified(Value);
    ShowTitles();
}

void TQxEditorMain::SetEditMode(bool Editable)
{
    // A document opened read-only stays so whatever is asked; the second pane follows the first.
    if (TEditorFrame* frame = CurrentFrame()) {
        // For example OpenReadOnly true with Editable true still gives read-only.
        const bool readOnly = frame->MainEditor().OpenReadOnly || !Editable;
        frame->EachEditor([&](TEditor& e) { e.SetReadOnly(readOnly); });
    }
    RefreshStatusBar();
}

// Copies the focused pane's state into a snapshot for the status model, or clears the model when
// there is no tab, then shows the panels and updates the command states. The modified flag always
// comes from the main editor, whichever pane has focus.
void TQxEditorMain::RefreshStatusBar()
{
    TEditorFrame* frame = CurrentFrame();
    TQxEditor* editor = FocusedEditor();
    if (!frame || !editor) {
        FStatusModel.RefreshStatusBar(nullptr);
    } else {
        const int row = editor->Row();
        // A view of the row: a caret move on a long row copies nothing.
        const std::string_view rowText = row < editor->RowCount() ? editor->List().Get(row) : std::string_view();
        TStatusSnapshot snapshot;
        snapshot.Row = row;
        snapshot.Line = row < editor->RowCount() ? editor->RowToLine(row) : 0;
        snapshot.Col = editor->Col();
        snapshot.RowText = rowText;
        snapshot.TabSpaceCount = editor->TabSpaceCount();
        // WrapByte 0 stands for no wrap, so the model shows no wrap width.
        snapshot.WrapByte = editor->WordWrap() ? editor->WrapOption().WrapByte() : 0;
        snapshot.SelStart = editor->SelStart();
        snapshot.TextLength = editor->TextLength();
        snapshot.OverWrite = editor->OverWrite();
        snapshot.OpenReadOnly = editor->OpenReadOnly;
        snapshot.ReadOnly = editor->ReadOnly();
        snapshot.CharType = editor->SaveFileCharType();
        snapshot.RtrnType = editor->SaveFileRtrnType();
        // The text length is updated before the snapshot is turned into panels.
        FStatusModel.UpdateTextLength(&snapshot);
        FStatusModel.RefreshStatusBar(&snapshot);
        FStatusModel.SetModified(frame->MainEditor().Modified());
    }
    FStatus->ShowPanels(FStatusModel.Panels());
    UpdateCommandStates();
}

void TQxEditorMain::UpdateCommandStates()
{
    // Returns while FActions has not yet been made during construction.
    if (!FActions) return;
    // Between commands (each sets every state when it has run, as does a menu that opens), the states
    // depend on the tabs, the current file's name, the focused document's wrap and edit state and the
    // clipboard: a typed character that changed none of these sets none of them.
    TCommandInputs inputs;
    inputs.Tabs = Count();
    inputs.Page = FPages->currentIndex();
    inputs.Named = IsNamedFile(FCurFile);
    if (const TQxEditor* current = CurrentEditor())
        inputs.Wrap = !current->WordWrap() ? 0 : current->WrapByWindow ? 2 : 1;
    if (TQxEditor* editor = FocusedEditor()) {
        inputs.Focused = editor;
        // Modified follows the main editor, while the other inputs come from the focused pane.
        inputs.Modified = CurrentEditor()->Modified();
        inputs.CanUndo = editor->CanUndo();
        inputs.CanRedo = editor->CanRedo();
        inputs.Selected = editor->HasSelection();
        inputs.ReadOnly = editor->ReadOnly();
        inputs.OverWrite = editor->OverWrite();
    }
    // TCommandInputs is compared as a whole; an unchanged set skips UpdateStates.
    if (FCommandInputs && *FCommandInputs == inputs) return;
    FCommandInputs = inputs;
    FActions->UpdateStates();
}

void TQxEditorMain::PageChanged()
{
    // Brings the window up to date with the tab now current. The input cache is cleared, the
    // active editor, tab marks, focus, file name, modified mark and edit mode follow the new
    // frame, and the file's time stamp is checked last.
    TEditorFrame* frame = CurrentFrame();
    if (!frame) return;
    // Another document: its own states (its wrap, its split, ...) whatever the inputs look like.
    FCommandInputs.reset();
    // The focused pane of another tab is no longer the active editor; keys go to this tab's.
    FState.ActiveEditor = FocusedEditor();
    MarkTabs();
    FComponents->FocusEditor(*frame->ActivePane());
    FCurFile = frame->FileName();
    SetChange(frame->MainEditor().Modified());
    // Reapplies the frame's own read-only state, which also refreshes the status bar and command
    // states.
    SetEditMode(!frame->MainEditor().ReadOnly());
    CheckTimeStamp();
}

void TQxEditorMain::CheckTimeStamp()
{
    TEditorFrame* frame = CurrentFrame();
    // The question's own window leaves and activates the application again: one check at a time.
    if (!frame || FCheckingStamp) return;
    // Set for the duration of the check; the application activation handler then skips a second
    // one.
    const TFlagScope checking(FCheckingStamp);
    TDocumentHost host = Host();
    // An untitled document has no file on disk to compare.
    if (!host.IsNamedDocument()) return;
    TQxEditorDocument document = frame->Document();
    CheckFileTimeStamp(document, host, FState);
}

void TQxEditorMain::MarkTabs()
{
    // Option 1 or 2 marks tabs; any other value leaves the tabs as they are, including icons set
    // before.
    const int hiLight = FState.Settings.Option.TabHiLight;
    if (hiLight != 1 && hiLight != 2) return;  // the standard look: the tabs are left as they are
    TPageTabBar* bar = FPages->PageTabBar();
    for (int page = 0; page < Count(); ++page) {
        // TabMarkOf decides from the option and whether the page is current; a negative ImageIndex
        // means no icon.
        const TTabMark mark = TabMarkOf(hiLight, page == FPages->currentIndex());
        bar->SetTabHighlighted(page, mark.Highlighted);
        QIcon image;
        if (mark.ImageIndex >= 0)
            if (QAction* action = FActions->Action(ToolButtonAction(mark.ImageIndex)))
                image = action->icon().isNull() ? ToolButtonIcon(mark.ImageIndex, action->text()) : action->icon();
        // An empty icon clears any icon the tab had.
        bar->setTabIcon(page, image);
    }
}

// Bundles callbacks for the document functions: environment switch, edit mode, beep, named check,
// reload and load progress. Each callback captures this, so the host must not outlive the window.
TDocumentHost TQxEditorMain::Host()
{
    TDocumentHost host;
    host.Prompter = &FPrompter;
    host.ApplyEnvironment = [this](int N, const std::string& FileName, const TEditorEnvironment* Environment) {
        SwitchEnvironment(N, FileName, Environment);
    };
    host.SetEditMode = [this](bool Editable) { SetEditMode(Editable); };
    host.Beep = [this] {
        if (Beep) Beep();
    };
    // Reads FCurFile each time it is called, not when the host is built.
    host.IsNamedDocument = [this] { return IsNamedFile(FCurFile); };
    host.AfterReload = [this] {
        SetChange(false);
        RefreshStatusBar();
    };
    host.LoadProgress = TLoadProgressShow::Hook(this);
    return host;
}

bool TQxEditorMain::OpenFile(const TOpenRequest& Request, bool ReuseUntouched)
{
    // A shortcut stands for its target. A project file opens as the project (when the settings say so);
    // every other file takes the file road.
    TOpenRequest request = Request;
    // The shortcut's target replaces the name for both roads.
    request.FileName = ShortcutTarget(Request.FileName);
    std::string name = request.FileName;
    std::error_code ec;
    // The absolute, normalized name is used only for the project check: a/../b.qxp becomes b.qxp
    // under the current folder. On an error the name stays as given; the document road always gets
    // the request unchanged.
    const std::filesystem::path absolute = std::filesystem::absolute(name, ec);
    if (!ec) name = absolute.lexically_normal().string();
    // ReuseUntouched also serves as Ask, so the project road asks only when reuse is allowed.
    if (OpenAsProject(name, ReuseUntouched)) return true;
    return OpenDocument(*this, request, ocAuto, ReuseUntouched);
}

// Records that the current tab is now bound to Name: the title shows it unmodified, and it becomes
// the last file and enters the history.
void TQxEditorMain::DocumentBoundTo(const std::string& Name)
{
    SetCurFile(Name);
    SetChange(false);
    FState.LastFileName = Name;
    AddFileHistory(FState, Name);
}

// Makes a menu whose items are rebuilt from Items each time it opens, so changes to the history or
// favorites show without rebuilding the menu. Hidden items are skipped, and each action keeps its
// own copy of the path for Open.
QMenu* TQxEditorMain::PathMenu(const char* Name, std::function<std::vector<TMenuItemModel>()> Items,
                                std::function<void(const std::string&)> Open)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(Name);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, Items = std::move(Items), Open = std::move(Open)] {
        menu->clear();
        for (const TMenuItemModel& item : Items()) {
            if (!item.Visible) continue;
            const std::string path = item.Path;
            connect(menu->addAction(Q(item.Caption)), &QAction::triggered, this, [Open, path] { Open(path); });
        }
    });
    return menu;
}

// Rebuilds the tray menu: visible history entries first, a separator only if there was one, then
// copies of the named window actions. Each copy shows the action's text before the tab, leaving
// out the shortcut, and the enabled state it had when the menu was built.
void TQxEditorMain::BuildTrayMenu(TTrayPopupMenu& Menu)
{
    Menu.clear();
    Menu.SetColorSet(FState.Settings.Basic.TrayMenuColor);
    bool history = false;
    for (const TMenuItemModel& item : BuildHistoryPopup(FState)) {
        if (!item.Visible) continue;
        const std::string path = item.Path;
        connect(Menu.addAction(Q(item.Caption)), &QAction::triggered, this, [this, path] {
            // The window is restored before opening, so the document opens in a visible window.
            RestoreWindow();
            OpenFile({"", "", "", path}, true);
        });
        history = true;
    }
    if (history) Menu.addSeparator();
    std::vector<const char*> names = {"ActionNew", "ActionOpen"};
    if (FState.Settings.Menu.FavoriteMenu) names.push_back("ActionFavorite");
    names.push_back("");
    names.push_back("ActionShutQxEditor");
    for (const char* name : names) {
        // An empty name stands for a separator.
        if (!*name) {
            Menu.addSeparator();
        } else if (QAction* action = findChild<QAction*>(name)) {
            // A new or opened document is shown: the window comes back from the tray with it.
            QAction* item = Menu.addAction(action->text().section(QLatin1Char('\t'), 0, 0));
            item->setEnabled(action->isEnabled());
            connect(item, &QAction::triggered, this, [this, action] {
                action->trigger();
                // Every item but the quit action brings the window back from the tray.
                if (action->objectName() != QLatin1String("ActionShutQxEditor")) RestoreWindow();
            });
        }
    }
}

// Replaces QMainWindow's context menu for the bar area: toggles for the two tool bars that exist,
// then an item that opens the tool bar customization with the window's beep hook.
QMenu* TQxEditorMain::createPopupMenu()
{
    auto* menu = new QMenu(this);
    for (const char* name : {"ActionToolBar1", "ActionToolBar2"})
        if (QAction* action = findChild<QAction*>(name)) menu->addAction(action);
    // The separator is added only when there are toggles above it.
    if (!menu->isEmpty()) menu->addSeparator();
    connect(menu->addAction(QString::fromUtf8("ツールバーのカスタマイズ(&C)...")), &QAction::triggered, this, [this] {
        FToolBars->Customize(FPrompter, [this] {
            if (Beep) Beep();
        });
    });
    return menu;
}

void TQxEditorMain::TabPagePopupMenuPopup()
{
    FTabMenu->clear();
    // States are updated first, so the close items show whether they can run now.
    if (FActions) FActions->UpdateStates();
    // The close items go on the side nearest the tab row: above the move items when the tabs are
    // at the top, below them when at the bottom.
    const bool atBottom = FPages->tabPosition() == QTabWidget::South;
    const auto addCloseItems = [this] {
        for (const char* name : {"ActionClose", "ActionAllClose"})
            if (QAction* action = findChild<QAction*>(name)) FTabMenu->addAction(action);
    };
    if (!atBottom) {
        addCloseItems();
        FTabMenu->addSeparator();
    }
    for (QAction* item : DocumentMoveItems(*FTabMenu)) FTabMenu->addAction(item);
    if (atBottom) {
        FTabMenu->addSeparator();
        addCloseItems();
    }
}

std::vector<TWindowPlacement> TQxEditorMain::ScreenAreas()
{
    std::vector<TWindowPlacement> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        // The field order is left, top, height, width, the same as CurrentPlacement;
        // availableGeometry leaves out the parts taken by the desktop's panels.
        screens.push_back({area.left(), area.top(), area.height(), area.width()});
    }
    return screens;
}

void TQxEditorMain::resizeEvent(QResizeEvent* Event)
{
    QMainWindow::resizeEvent(Event);
    // Keeps the split at half the frame after every resize.
    if (TEditorFrame* frame = CurrentFrame()) frame->HalveSplit();
}

void TQxEditorMain::changeEvent(QEvent* Event)
{
    QMainWindow::changeEvent(Event);
    if (Event->type() != QEvent::WindowStateChange) return;
    // Only changes of the minimized bit count: maximized to minimized runs WindowMinimized, and a
    // change between normal and maximized runs neither.
    const bool was = static_cast<QWindowStateChangeEvent*>(Event)->oldState() & Qt::WindowMinimized;
    if (isMinimized() && !was)
        WindowMinimized();
    else if (!isMinimized() && was)
        WindowRestored();
}

// Either window is null when it has not been made.
TQxEditorMain::TToolWindows TQxEditorMain::ToolWindows() const
{
    TToolWindows windows;
    if (auto* commands = findChild<TToolDialogCommands*>("ToolDialogCommands")) windows.ClipViewer = commands->ClipViewer();
    if (FToolDialogs) windows.WordAssistant = FToolDialogs->WordAssistant();
    return windows;
}

void TQxEditorMain::WindowMinimized()
{
    const auto [viewer, assistant] = ToolWindows();
    TMinimizeState state;
    state.StayOnTop = FCommandHost->StayOnTop();
    state.ClipViewerShown = viewer && viewer->isVisible();
    state.WordAssistantShown = assistant && assistant->isVisible();
    state.MinimizeToTray = FState.Settings.HideOption.MinimizeToTray;
    state.TrayHoldsIcon = FComponents->HasTray();
    const TMinimizeSteps steps = FMinimize.Minimize(state);
    if (steps.HideClipViewer) viewer->hide();
    if (steps.HideWordAssistant) assistant->hide();
    ShowTitles();
    // After the state change has run its course (showMinimized shows the window once more after it).
    if (steps.HideWindow)
        QMetaObject::invokeMethod(this, [this] {
            // Checks again, since the window may have been restored before the queued call runs.
            if (isMinimized()) hide();
        }, Qt::QueuedConnection);
}

void TQxEditorMain::WindowRestored()
{
    const auto [viewer, assistant] = ToolWindows();
    // FMinimize returns only what it hid at the last minimize.
    const TRestoreSteps steps = FMinimize.Restore();
    if (steps.ShowClipViewer && viewer) viewer->show();
    if (steps.ShowWordAssistant && assistant) assistant->show();
    ShowTitles();
}

bool TQxEditorMain::OpenAsProject(const std::string& Name, bool Ask)
{
    // The extension is upper-cased in ASCII, so "x.qxp" and "x.Qxp" both give ".QXP".
    std::string ext = std::filesystem::path(Name).extension().string();
    for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Only when ProjectOpenStyle is 0 does a project file open as the project; otherwise it goes
    // the document road.
    if (ext != ".QXP" || FState.Settings.Project.ProjectOpenStyle != 0) return false;
    // A tab is made first so the window is never left without one.
    if (Count() == 0) NewTab();
    // The command line's project opens without a question; later roads ask about a modified one.
    if (Ask)
        FProject->OpenProjectFile(Name);
    else
        FProject->OpenProject(Name);
    return true;
}

// Returns whether the close may go on as far as the project is concerned. With auto-save on and a
// named project, the result is that of the save, or true for a resident window. Otherwise a
// resident window returns true without asking, and any other window asks.
bool TQxEditorMain::ProjectAtClose(bool Resident)
{
    // A resident window stays, so a project it could not save stays open in it.
    const bool named = FState.ProjectFileName != UntitledProjectName;
    if (FState.Settings.Project.AutoSaveToExit && named) return FProject->SaveProject(FState.ProjectFileName) || Resident;
    return Resident || FProject->QueryProjectSave();
}

void TQxEditorMain::InsertLogStamp()
{
    TEditor* editor = CurrentEditor();
    // An empty document gets no stamp.
    if (!editor || editor->Lines().Count() == 0) return;
    // The first line decides whether there is a stamp; the Now hook replaces the clock when set.
    const auto stamp = LogStampLine(editor->Lines().Get(0), Now ? Now() : std::time(nullptr));
    if (!stamp) return;
    // An empty line, then the stamp, both appended at the end.
    editor->Lines().Add("");
    editor->Lines().Add(*stamp);
}

// Applies a request's options to the current frame. A read option makes the document read-only,
// with "/RL" passed as the first flag, and a jump option moves the caret: "/JL" takes the number
// as a line, any other as a row. With number 10 and "/JL", line index 9 is clamped to the last
// line and turned into its row; number 0 clamps to row 0.
void TQxEditorMain::ApplyOptions(const TOpenRequest& Request)
{
    TEditorFrame* frame = CurrentFrame();
    if (!Request.ReadOption.empty()) {
        frame->Document().SetReadOnlyState(Request.ReadOption == "/RL", true);
        SetEditMode(false);
    }
    if (Request.JumpOption.empty()) return;
    TEditor& editor = frame->MainEditor();
    const int number = JumpNumber(Request.JumpValue);
    int row = number - 1;
    if (Request.JumpOption == "/JL") {
        const int lastLine = editor.RowCount() > 0 ? editor.RowToLine(editor.RowCount() - 1) : 0;
        row = editor.LineToRow(std::clamp(number - 1, 0, lastLine));
    }
    // A number beyond the text goes to its last row.
    editor.SetRow(std::clamp(row, 0, std::max(0, editor.RowCount() - 1)));
}

void TQxEditorMain::FormShow(const std::vector<std::string>& Args, const std::string& CurrentDir)
{
    BindEnvironmentFileExts(FState);
    FComponents->FirstShow();
    {
        // The option host lives only for the cursor setting.
        TQtOptionHost cursors(*this);
        ApplyCursorSetting(FState.Settings.Cursor, cursors);
    }
    LoadToolBarSettings(FState);
    FToolBars->Build();
    ApplyBarSettings();
    // The bars may make the window wider than its stored width: it grows now, and its frame is placed
    // again, as the frame's place (growing, it was placed by the corner of what it frames, which puts
    // the title bar of a window at the top of the screen above the screen).
    if (QLayout* bars = layout()) bars->activate();
    // A maximized window keeps the place its state gives it.
    if (!isMaximized()) move(FStartPlace.Left, FStartPlace.Top);
    const TProjectSettings& project = FState.Settings.Project;
    // The project manager knows it is starting until the command line and the starting project
    // have been opened.
    FProject->SetStartingOrClosing(true);
    FProject->NewProject();
    FProject->SetPaneVisible(project.ProjectManager);
    // The pages take the rest and at least 1: with a width of 800 and a pane of 200, the sizes are
    // {200, 600}.
    FProjectSplitter->setSizes({project.ManagerWidth, std::max(1, width() - project.ManagerWidth)});
    FAutoSave->Start();
    // The command line opens before the starting project.
    OpenCommandLine(Args, CurrentDir);
    // The project of the last run, or the fixed one.
    if (project.ProjectStartStyle == 1 && !project.LastProjectFile.empty() &&
        project.LastProjectFile != UntitledProjectName)
        FProject->OpenProject(project.LastProjectFile);
    else if (project.ProjectStartStyle == 2 && !project.ProjectFilePath.empty())
        FProject->OpenProject(project.ProjectFilePath);
    FProject->SetStartingOrClosing(false);
    // Brings title, status and states in line with whatever tab is current after start-up.
    PageChanged();
    FComponents->ShowTipsAtStart();
}

// Opens the start-up arguments: none gives one empty tab, bad ones give an empty tab and an error,
// and otherwise each request is opened in turn, its name joined to the starting folder. Requests
// open with ReuseUntouched false, so a project on the command line opens without a question.
void TQxEditorMain::OpenCommandLine(const std::vector<std::string>& Args, const std::string& CurrentDir)
{
    if (Args.empty()) {
        NewTab();
        return;
    }
    // A null result means the arguments could not be parsed.
    const auto groups = ParseCommandLine(Args);
    if (!groups) {
        NewTab();
        ShowMessageDialog(FPrompter, "起動オプションが正しく指定されていません。", "確認", TMsgDlgType::mtError, {TMsgDlgBtn::mbYes});
        return;
    }
    for (TOpenRequest request : *groups) {
        request.FileName = JoinToFolder(request.FileName, CurrentDir);
        OpenFile(request, false);
    }
    // Ensures one tab when every request failed or went the project road.
    if (Count() == 0) NewTab();
}

void TQxEditorMain::RestoreWindow()
{
    // Both steps are needed: a window in the tray is hidden, and one on the taskbar is minimized.
    if (isMinimized()) showNormal();
    if (isHidden()) show();
    raise();
    activateWindow();
}

// Feeds one record handed over from another start of the program; Feed returns when a request is
// complete. During a batch, a file that cannot be found is gathered for one message instead of
// being opened.
void TQxEditorMain::HandOverRecord(int Tag, const std::string& Text)
{
    RestoreWindow();
    switch (FHandOver.Feed(Tag, Text)) {
    case THandOverReceiver::TStep::BadOption:
        ShowMessageDialog(FPrompter, "起動オプションが正しく指定されていません。", "確認", TMsgDlgType::mtError, {TMsgDlgBtn::mbYes});
        break;
    case THandOverReceiver::TStep::Open:
        if (Count() == 0) NewTab();
        // The shortcut target is tested, as OpenFile would resolve it, while the name as given is
        // the one reported.
        if (FHandOverMissing && TestOpenFile(ShortcutTarget(FHandOver.Request().FileName)) == otNotFound)
            FHandOverMissing->push_back(FHandOver.Request().FileName);
        else
            OpenFile(FHandOver.Request(), true);
        break;
    case THandOverReceiver::TStep::None: break;
    }
}

void TQxEditorMain::HandOverBatch(const std::vector<THandOverRecord>& Records)
{
    // The list is live only for this batch, so single records outside a batch open directly.
    FHandOverMissing.emplace();
    struct TTaken {
        std::optional<std::vector<std::string>>& Missing;
        // Resets the list on every exit, including an exception thrown by a record.
        ~TTaken() { Missing.reset(); }
    } taken{FHandOverMissing};
    for (const THandOverRecord& record : Records) HandOverRecord(record.Tag, record.Text);
    // The names are moved out before the reset, then reported in one message.
    const std::vector<std::string> missing = std::move(*FHandOverMissing);
    FHandOverMissing.reset();
    if (!missing.empty())
        ShowMessageDialog(FPrompter, MsgFilesCannotOpen(missing), "確認", TMsgDlgType::mtError, {TMsgDlgBtn::mbYes});
}

bool TQxEditorMain::FileSave()
{
    // FSaving stays set while SaveDocument runs, so Busy reports true.
    const TFlagScope saving(FSaving);
    return SaveDocument(*this);
}

bool TQxEditorMain::Busy() const
{
    // Busy while saving, while closing, or while a key macro plays.
    return FSaving || FClosing || FComponents->Macro().State() == TKeyMacroState::Playing;
}

// Count, Modified and Name take a page index that must be in range.
int TQxEditorMain::Count() const { return FPages->count(); }
bool TQxEditorMain::Modified(int Page) const { return FrameOfPage(Page)->MainEditor().Modified(); }
std::string TQxEditorMain::Name(int Page) const { return FrameOfPage(Page)->FileName(); }

void TQxEditorMain::Activate(int Page)
{
    // SetCurFile runs after the switch, so the name goes to that frame.
    FPages->setCurrentIndex(Page);
    SetCurFile(Name(Page));
}

TCloseServices TQxEditorMain::CloseServices()
{
    // The prompter and the optional beep used while closing.
    return {&FPrompter, [this] {
                if (Beep) Beep();
            }};
}

// Closes the current tab after asking to save; false means the user kept it. The window always
// keeps at least one tab.
bool TQxEditorMain::Close1Click()
{
    const int page = FPages->currentIndex();
    if (page < 0) return true;
    // The only tab, untitled and untouched, stays as it is.
    if (Count() == 1 && IsUntitled(Name(0)) && !Modified(0)) return true;
    if (!QuerySaveDocument(*this, page, CloseServices())) return false;
    // PageAfterClose picks the next page from the close setting and the count before removal.
    RemovePage(page, PageAfterClose(page, Count(), FState.Settings.Option.TabCloseCtrl));
    if (Count() == 0)
        NewTab();
    else
        PageChanged();
    return true;
}

void TQxEditorMain::FreeAllTabs()
{
    // Frees every page without asking; signals are blocked, so PageChanged does not run for each
    // one.
    FPages->blockSignals(true);
    while (Count() > 0) {
        QWidget* frame = FPages->widget(0);
        FPages->removeTab(0);
        delete frame;
    }
    FPages->blockSignals(false);
    // Ids are cleared once the pages are gone, so the list matches an empty tab widget.
    FIds.Clear();
}

bool TQxEditorMain::CloseAllDocuments()
{
    // The first tab is shown before the questions begin.
    if (Count() > 0) Activate(0);
    // qx:: calls the free function, not this member. Anything but Closed leaves every tab in
    // place.
    if (qx::CloseAllDocuments(*this, CloseServices()) != TCloseResult::Closed) return false;
    FreeAllTabs();
    // The window keeps one empty tab.
    NewTab();
    return true;
}

void TQxEditorMain::closeEvent(QCloseEvent* Event)
{
    // A key macro that plays must not type into documents while they are asked about and freed.
    FComponents->EndForClose();
    // FClosing stays set while CloseMainWindow runs, so Busy reports true.
    const TFlagScope closing(FClosing);
    // CloseMainWindow decides from the quit request, the resident setting and the tray, calling
    // the three callbacks to close documents, settle the project and save settings.
    const TWindowClose outcome = CloseMainWindow(
        QuitRequested, FState.Settings.Basic.AlwaysQxEditor, FComponents->HasTray(),
        {[this] { return CloseAllDocuments(); }, [this](bool Resident) { return ProjectAtClose(Resident); },
         [this] { SaveMainSettings(FState, this); }});
    switch (outcome) {
    // Keep, HideInTray and Minimize all ignore the event, so the window is not closed.
    case TWindowClose::Keep: Event->ignore(); break;
    case TWindowClose::HideInTray:
        Event->ignore();
        hide();
        break;
    case TWindowClose::Minimize:
        Event->ignore();
        showMinimized();
        break;
    case TWindowClose::Quit:
        Event->accept();
        QCoreApplication::quit();
        break;
    }
}

void TQxEditorMain::dragEnterEvent(QDragEnterEvent* Event)
{
    // Only drags that carry URLs are accepted.
    if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

void TQxEditorMain::dropEvent(QDropEvent* Event)
{
    DropUrls(Event->mimeData()->urls());
    Event->acceptProposedAction();
}

void TQxEditorMain::DropUrls(const QList<QUrl>& Urls)
{
    // Activates the window, so any message about a file appears over it.
    activateWindow();
    // Each local file in order; one that cannot be opened says so and the rest still open.
    for (const QUrl& url : Urls)
        if (url.isLocalFile()) OpenFile({"", "", "", url.toLocalFile().toStdString()}, true);
    RefreshStatusBar();
}

void TQxEditorMain::ApplyMainSettings(const TGlobalState& State)
{
    const TWindowSettings& window = State.Settings.Window;
    // The frame's place (move() places the frame, setGeometry() what it frames), on a screen.
    const TWindowPlacement placement = StartPlacement(window);
    // KeepOnScreens moves the stored place onto one of the available screen areas.
    FStartPlace = KeepOnScreens(placement, ScreenAreas());
    // The size is set before the place so that move() places a frame of the final size.
    resize(FStartPlace.Width, FStartPlace.Height);
    move(FStartPlace.Left, FStartPlace.Top);
    // Widening happens only for a default placement, after the first place is set.
    WidenDefaultPlacement(placement);
    // The maximized state comes last, so the normal geometry stays the stored one.
    if (window.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
    const TOptionSettings& option = State.Settings.Option;
    ApplyTabLook(option.TabPosition, option.TabStyle, option.TabMultiLine);
    MarkTabs();
    ApplyProjectMenu(State.Settings.Project.ProjectMenu);
    ApplyProjectTreeLook(*this, ProjectTreeLookOf(State.Settings.Project));
}

void TQxEditorMain::WidenDefaultPlacement(const TWindowPlacement& Placement)
{
    // Only a placement equal to a default-constructed one is widened; a stored placement is kept
    // as it is.
    if (Placement != TWindowPlacement{}) return;
    // The status timer's text (the disk space) counts in the width.
    FComponents->StatusTimerTick();
    const int room = screen() ? screen()->availableGeometry().width() : width();
    // The width grows to the status bar's hint, up to the screen: width 600 with hint 900 gives
    // 900, a hint of 2500 on a 1920 screen gives 1920, and a hint of 400 keeps 600.
    resize(std::clamp(FStatus->sizeHint().width(), width(), std::max(width(), room)), height());
}

void TQxEditorMain::ApplyTabLook(int Position, int Style, bool MultiLine)
{
    // Position 1 is the bottom; any other value puts the tabs at the top.
    const bool bottom = Position == 1;
    FPages->setTabPosition(bottom ? QTabWidget::South : QTabWidget::North);
    // Buttons stand apart in the row: raised, the current one pressed; flat ones show a frame only
    // around the current one and the one under the mouse. The bottom row has the tab style only.
    static const char* const buttons =
        "QTabBar::tab { border: 1px solid palette(mid); border-radius: 3px; padding: 3px 10px; margin: 2px 1px;"
        " background: palette(button); }"
        "QTabBar::tab:selected { background: palette(midlight); border-color: palette(dark); }";
    static const char* const flatButtons =
        "QTabBar::tab { border: 1px solid transparent; border-radius: 3px; padding: 3px 10px; margin: 2px 1px;"
        " background: transparent; }"
        "QTabBar::tab:hover { border-color: palette(mid); }"
        "QTabBar::tab:selected { background: palette(midlight); border-color: palette(dark); }";
    // Style 1 gives raised buttons, 2 flat ones, and any other value the plain tab style.
    const int style = bottom ? 0 : Style;
    TPageTabBar* bar = FPages->PageTabBar();
    bar->setStyleSheet(style == 1 ? buttons : style == 2 ? flatButtons : "");
    bar->SetMultiLine(MultiLine);
}

void TQxEditorMain::CollectMainSettings(TGlobalState& State)
{
    // The pane's width as it stands, or as it was last dragged while it was shown.
    TProjectSettings& project = State.Settings.Project;
    // Stores whether the pane is shown; the stored width is updated only while it is shown and
    // wider than zero.
    project.ProjectManager = FProject->PaneVisible();
    if (const int width = FProjectSplitter->sizes().value(0); project.ProjectManager && width > 0)
        project.ManagerWidth = width;
    // The tool bars add their own places to the tool bar settings.
    FToolBars->CollectPlaces(State.Settings.ToolBar);
}

TWindowPlacement TQxEditorMain::CurrentPlacement() const
{
    // The frame's place, where ApplyMainSettings puts it again, and the size of what it frames.
    const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
    // The offset from the frame's corner to the client's corner: a client at (108,131) in a frame
    // at (100,100) gives (8,31), which is taken off the left and top.
    const QPoint frame = geometry().topLeft() - frameGeometry().topLeft();
    return {r.left() - frame.x(), r.top() - frame.y(), r.height(), r.width()};
}

// Wraps Qt's state for callers that use this name.
bool TQxEditorMain::IsMaximized() const { return isMaximized(); }

} // namespace qx
