/*
 * Builds the environment-options dialog: a tree of page captions from OptionPageTree beside a
 * scrolling host that shows one page, built by CreateOptionPage. Group nodes become top-level
 * items, and each later non-group node hangs under the most recent group. Each item stores its
 * index in the node list, and that index names its page. OK and apply call the model's
 * ApplyOptions under GuardedCall; OK then accepts whatever the outcome, and cancel rejects without
 * applying.
 */
#include "dialogs/qt/OptionDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qx {

TOptionDialog::TOptionDialog(TOptionDialogModel& Model, TOptionPageContext Context, QWidget* Parent)
    : QDialog(Parent), FModel(Model), FContext(std::move(Context))
{
    setObjectName("OptionDialog");
    setWindowTitle(QString::fromUtf8("環境オプション設定"));
    FTree = new QTreeWidget(this);
    FTree->setObjectName("TreeView1");
    FTree->setHeaderHidden(true);
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTree->setFixedWidth(150);
    // Each node carries its absolute index in the tree, which names its page.
    QTreeWidgetItem* group = nullptr;
    const auto& nodes = OptionPageTree();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const QString caption = QString::fromUtf8(nodes[i].Caption.data(), static_cast<qsizetype>(nodes[i].Caption.size()));
        // A non-group node that comes before any group becomes top-level. For nodes [group A, x,
        // group B, y], the tree is A{x}, B{y}.
        auto* item = nodes[i].Group || !group ? new QTreeWidgetItem(FTree, {caption}) : new QTreeWidgetItem(group, {caption});
        // The index is stored in UserRole, and TreeView1Change reads it back as the page number.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        if (nodes[i].Group) group = item;
    }
    FHost = new QWidget(this);
    FHost->setObjectName("OptPanel");
    auto* hostLayout = new QVBoxLayout(FHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);

    auto* buttons = new QDialogButtonBox(this);
    const auto add = [&](const char* Name, const char* Caption, QDialogButtonBox::ButtonRole Role) {
        QPushButton* button = buttons->addButton(QString::fromUtf8(Caption), Role);
        button->setObjectName(Name);
        return button;
    };
    QPushButton* help = add("Button9", "HELP(&H)", QDialogButtonBox::HelpRole);
    help->setEnabled(false);  // no help viewer here
    QPushButton* ok = add("Button3", "OK", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QPushButton* cancel = add("Button4", "CANCEL", QDialogButtonBox::RejectRole);
    QPushButton* apply = add("Button1", "適用(&A)", QDialogButtonBox::ApplyRole);
    connect(ok, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(apply, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* top = new QHBoxLayout;
    top->addWidget(FTree);
    // An empty preferred size makes the scroller ask for just the page's own size.
    top->addWidget(new TPageScroller(FHost, QSize(), this), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
    resize(640, 520);

    // Connected before the first item is made current, so that selection builds the first page.
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    // The first page, with its group open and the others closed.
    QTreeWidgetItem* first = FTree->topLevelItem(0);
    first->setExpanded(true);
    FTree->setCurrentItem(first);
    FTree->setFocus();
}

void TOptionDialog::TreeView1Change()
{
    if (QTreeWidgetItem* item = FTree->currentItem()) ShowPage(item->data(0, Qt::UserRole).toInt());
}

void TOptionDialog::ShowPage(int Index)
{
    // Choosing the page already shown keeps it and its controls.
    if (Index == FPageIndex) return;
    // One page at a time: the old one goes with its controls.
    delete FPage;
    FPage = nullptr;
    FPageIndex = Index;
    // The page shares FContext and is owned by FHost, which deletes it along with the dialog.
    FPage = CreateOptionPage(Index, FContext, FHost);
    FHost->layout()->addWidget(FPage);
    FPage->show();
}

void TOptionDialog::Apply()
{
    GuardedCall(FContext.OnError, [this] { FModel.ApplyOptions(); });
}

void TOptionDialog::Button1Click() { Apply(); }

void TOptionDialog::Button3Click()
{
    Apply();
    // Accepts even if ApplyOptions threw; the error has already been reported through OnError.
    accept();
}

void TOptionDialog::Button4Click() { reject(); }

} // namespace qx
