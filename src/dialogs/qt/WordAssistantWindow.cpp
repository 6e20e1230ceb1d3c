/*
 * Runs a stay-on-top tool window with one tab per phrase list and inserts the current tab's
 * selected line into the editor FocusedEditor returns. FormShow fills the lists from FFolder and
 * opens the first tab. OK, Enter and a double click all go through ActionOK. CANCEL, Escape and
 * the close box all end in closeEvent, which writes the checkbox back into the caller's bool
 * before calling OnClosed.
 */
#include "dialogs/qt/WordAssistantWindow.h"

#include "dialogs/PhraseLists.h"
#include "dialogs/WordAssistant.h"
#include "editor/QxEditor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qx {

TWordAssistant::TWordAssistant(std::string Folder, bool& CloseDialog, TExceptionHandler OnError, QWidget* Parent)
    : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint), FFolder(std::move(Folder)), FCloseDialog(CloseDialog),
      FOnError(std::move(OnError))
{
    setObjectName("wordassistant");
    setWindowTitle(QString::fromUtf8("定型文字列"));
    // The window deletes itself once closed, so no pointer to it may be kept past OnClosed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    for (int i = 0; i < PhraseListCount; ++i) {
        // Object names and tab captions count from one (ListBox1, word1), matching the list
        // numbers LoadPhraseList is given.
        ListBox[i] = new TLinesView(PageControl1, ("ListBox" + std::to_string(i + 1)).c_str());
        PageControl1->addTab(ListBox[i], "word" + QString::number(i + 1));
        connect(ListBox[i], &QAbstractItemView::doubleClicked, this, [this] { ActionOK(); });
    }
    layout->addWidget(PageControl1);
    auto* bottom = new QHBoxLayout;
    CloseCheckBox = new QCheckBox(QString::fromUtf8("実行後ダイアログを閉じる"), this);
    CloseCheckBox->setObjectName("CloseCheckBox");
    bottom->addWidget(CloseCheckBox);
    bottom->addStretch();
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("CANCEL", this);
    Button2->setObjectName("Button2");
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    layout->addLayout(bottom);
    resize(300, 320);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int Page) { PageChanged(Page); });
    connect(Button1, &QPushButton::clicked, this, [this] { ActionOK(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void TWordAssistant::FormShow()
{
    // The loop runs inside one guarded call, so a failing load goes to FOnError and leaves the
    // later lists unloaded.
    GuardedCall(FOnError, [this] {
        for (int i = 0; i < PhraseListCount; ++i) ListBox[i]->ShowLines(LoadPhraseList(FFolder, i + 1).Items(), -1);
    });
    CloseCheckBox->setChecked(FCloseDialog);
    PageControl1->setCurrentIndex(0);
    // setCurrentIndex emits currentChanged only when the tab changes, so PageChanged is called
    // directly to select and focus the first row even when tab 0 was already current.
    PageChanged(0);
}

void TWordAssistant::PlaceAtCaret(int CaretX, int CaretY, int RowHeight)
{
    const QScreen* screen = QGuiApplication::screenAt(QPoint(CaretX, CaretY));
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size = frameGeometry().size();
    // right() + 1 and bottom() + 1 turn QRect's inclusive corners into exclusive bounds: a 1920 x
    // 1080 area at 0,0 has right() 1919 and is passed as 1920.
    const TPoint at = WordAssistantPosition({CaretX, CaretY}, RowHeight, size.width(), size.height(),
                                            {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    move(at.X, at.Y);
}

void TWordAssistant::PageChanged(int Page)
{
    // currentChanged reports -1 when the widget has no tabs.
    if (Page < 0 || Page >= PhraseListCount) return;
    TLinesView* list = ListBox[Page];
    if (list->count() > 0) list->setCurrentRow(0);
    list->setFocus();
}

void TWordAssistant::ActionOK()
{
    const int page = PageControl1->currentIndex();
    if (page < 0 || page >= PhraseListCount) return;
    const int row = ListBox[page]->currentRow();
    TEditor* editor = FocusedEditor ? FocusedEditor() : nullptr;
    // Without a selected row or an editor nothing is inserted and the window stays open, whatever
    // the checkbox says.
    if (row < 0 || !editor) return;
    GuardedCall(FOnError, [&] {
        InsertAtCaret(*editor, ListBox[page]->Line(row), CaretAfterInsertion && CaretAfterInsertion(*editor));
    });
    if (CloseCheckBox->isChecked()) close();
}

void TWordAssistant::closeEvent(QCloseEvent* Event)
{
    // Written before OnClosed runs, so the handler already sees the new switch.
    FCloseDialog = CloseCheckBox->isChecked();
    if (OnClosed) GuardedCall(FOnError, OnClosed);
    QWidget::closeEvent(Event);
}

void TWordAssistant::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        ActionOK();
    else if (Event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(Event);
}

} // namespace qx
