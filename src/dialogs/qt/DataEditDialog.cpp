/*
 * Defines the phrase list that can be reordered by dragging, and the phrase editor dialog built
 * around it. TPhraseListBox records the row under a mouse press and accepts only drags that start
 * inside itself. On a drop it passes the from and to rows to Dropped instead of letting Qt move
 * the item. TDataEdit shows the list picked in the combo box. The combo, the buttons and the drops
 * each run one TPhraseEditor method under GuardedCall, then redraw the list and the edit from the
 * model. The model is prepared on the first showing, not in the constructor.
 */
#include "dialogs/qt/DataEditDialog.h"

#include "dialogs/PhraseLists.h"
#include "platform/qt/QtCp932.h"

#include <QComboBox>
#include <QDragMoveEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qx {

TPhraseListBox::TPhraseListBox(QWidget* Parent) : TLinesView(Parent, "ListBox1")
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The list moves the item itself when it is dropped; the view must not remove it as a move would.
    setDefaultDropAction(Qt::CopyAction);
}

void TPhraseListBox::mousePressEvent(QMouseEvent* Event)
{
    // A right click neither starts a drag nor moves the selection.
    if (Event->button() == Qt::RightButton) return;
    // The row is -1 when the press lands on empty space, and dragEnterEvent then refuses the drag.
    FDragFrom = indexAt(Event->position().toPoint()).row();
    TLinesView::mousePressEvent(Event);
}

void TPhraseListBox::dragEnterEvent(QDragEnterEvent* Event)
{
    // Only a drag started on an item of this same list is accepted, and a reorder needs at least
    // two items.
    if (Event->source() == this && count() >= 2 && FDragFrom >= 0)
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TPhraseListBox::dragMoveEvent(QDragMoveEvent* Event)
{
    if (Event->source() == this) {
        // The action is forced to copy on every move, so the view never deletes the source row
        // itself.
        Event->setDropAction(Qt::CopyAction);
        Event->accept();
    } else {
        Event->ignore();
    }
}

void TPhraseListBox::dropEvent(QDropEvent* Event)
{
    if (Event->source() != this) return Event->ignore();
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
    // To is -1 when the drop lands below the last item, and it is passed on as -1.
    const int to = indexAt(Event->position().toPoint()).row();
    if (Dropped) Dropped(FDragFrom, to);
}

TDataEdit::TDataEdit(std::string Folder, TExceptionHandler OnError, QWidget* Parent)
    : QDialog(Parent), FModel(std::move(Folder)), FOnError(std::move(OnError))
{
    setObjectName("DataEdit");
    setWindowTitle(QString::fromUtf8("定型文字列編集"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QString::fromUtf8("編集ファイル："), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    // Entry i is named word(i+1), and choosing it calls Choose(i+1) below.
    for (int n = 1; n <= PhraseListCount; ++n) ComboBox1->addItem("word" + QString::number(n));
    top->addWidget(ComboBox1);
    top->addStretch();
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    ListBox1 = new TPhraseListBox(this);
    ListBox1->setMinimumSize(320, 260);
    middle->addWidget(ListBox1, 1);
    auto* side = new QVBoxLayout;
    const auto button = [this, side](const char* Caption, const char* Name) {
        auto* b = new QPushButton(QString::fromUtf8(Caption), this);
        b->setObjectName(Name);
        side->addWidget(b);
        return b;
    };
    Button2 = button("登録", "Button2");
    Button1 = button("更新", "Button1");
    Button6 = button("削除", "Button6");
    side->addSpacing(12);
    Button4 = button("一つ上へ", "Button4");
    Button5 = button("一つ下へ", "Button5");
    side->addStretch();
    Button3 = button("閉じる", "Button3");
    middle->addLayout(side);
    layout->addLayout(middle);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    layout->addWidget(Edit1);
    layout->addWidget(new QLabel(QString::fromUtf8("※ アイテムの並べ替えはドラッグアンドドロップでも可能です。"), this));

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // The model's list numbers start at 1 and the combo indices at 0, so index 0 chooses list
        // 1.
        GuardedCall(FOnError, [&] { FModel.Choose(Index + 1); });
        ShowModel();
    });
    // Moving the current row puts that item's text into the edit.
    ListBox1->CurrentRowChanged = [this](int Row) {
        FModel.Select(Row);
        Edit1->setText(SjisToQString(FModel.Text));
    };
    ListBox1->Dropped = [this](int From, int To) {
        GuardedCall(FOnError, [&] { FModel.Drop(From, To); });
        ShowModel();
    };
    connect(Button2, &QPushButton::clicked, this, [this] { Run(&TPhraseEditor::Register); });
    connect(Button1, &QPushButton::clicked, this, [this] { Run(&TPhraseEditor::Update); });
    connect(Button6, &QPushButton::clicked, this, [this] { Run(&TPhraseEditor::Delete); });
    connect(Button4, &QPushButton::clicked, this, [this] { Run(&TPhraseEditor::Up); });
    connect(Button5, &QPushButton::clicked, this, [this] { Run(&TPhraseEditor::Down); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
}

void TDataEdit::FormShow()
{
    GuardedCall(FOnError, [this] { FModel.Show(); });
    // Blocking the combo keeps the reset to index 0 from calling Choose again, since Show has
    // already prepared the first list.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(0);
    ShowModel();
}

void TDataEdit::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Only the first showing prepares the model; later showings keep the list the user was on.
    if (FShown) return;
    FShown = true;
    FormShow();
}

void TDataEdit::Run(void (TPhraseEditor::*Change)())
{
    // The edit's text goes to the model before every change, including Up and Down.
    FModel.Text = QStringToSjis(Edit1->text());
    GuardedCall(FOnError, [&] { (FModel.*Change)(); });
    ShowModel();
}

void TDataEdit::ShowModel()
{
    ListBox1->ShowLines(FModel.Items().Items(), FModel.ItemIndex());
    Edit1->setText(SjisToQString(FModel.Text));
}

} // namespace qx
