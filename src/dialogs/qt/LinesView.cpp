/*
 * Implements the lazy line model and its view. TLinesModel keeps the raw Shift-JIS lines and
 * answers only for the rows it is asked about. A row's text is decoded on each request, and its
 * icon is computed once and cached until the lines are replaced. TLinesView puts single selection
 * on top of the model and forwards changes of the current row to CurrentRowChanged, except while
 * ShowLines is reloading.
 */
#include "dialogs/qt/LinesView.h"

#include "platform/qt/QtCp932.h"

#include <QItemSelectionModel>

namespace qx {

void TLinesModel::SetLines(std::vector<std::string> Lines)
{
    // The reset tells views to drop every row. The icon cache is cleared because a row number may
    // now hold a different line.
    beginResetModel();
    FLines = std::move(Lines);
    FIcons.clear();
    endResetModel();
}

int TLinesModel::rowCount(const QModelIndex& Parent) const
{
    // The list is flat: no index has children.
    return Parent.isValid() ? 0 : static_cast<int>(FLines.size());
}

QVariant TLinesModel::data(const QModelIndex& Index, int Role) const
{
    if (!Index.isValid() || Index.row() >= rowCount()) return {};
    const std::string& line = FLines[static_cast<std::size_t>(Index.row())];
    if (Role == Qt::DisplayRole) return SjisToQString(line);
    if (Role == Qt::DecorationRole && FIcon) {
        auto found = FIcons.find(Index.row());
        // The cache is mutable, so this const method can fill it the first time a row is painted.
        if (found == FIcons.end()) found = FIcons.emplace(Index.row(), FIcon(line)).first;
        return found->second;
    }
    return {};
}

Qt::ItemFlags TLinesModel::flags(const QModelIndex& Index) const
{
    // The root accepts drops, so a drop between rows or below the last one is allowed. Items can
    // be dragged but are not drop targets themselves.
    if (!Index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

TLinesView::TLinesView(QWidget* Parent, const char* Name) : QListView(Parent), FModel(new TLinesModel(this))
{
    setObjectName(Name);
    setModel(FModel);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setStyleSheet("QListView::item { padding: 2px; } "
                  "QListView::item:selected { background: #0000FF; color: white; }");
    // An invalid current index is reported as -1.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& Current) {
        if (!FQuiet && CurrentRowChanged) CurrentRowChanged(Current.isValid() ? Current.row() : -1);
    });
}

void TLinesView::ShowLines(std::vector<std::string> Lines, int Current)
{
    // FQuiet stays true through the model reset and the reselection, so neither one reaches
    // CurrentRowChanged.
    FQuiet = true;
    FModel->SetLines(std::move(Lines));
    setCurrentRow(Current);
    FQuiet = false;
}

int TLinesView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TLinesView::setCurrentRow(int Row)
{
    // Any row out of range, -1 included, clears the selection and the current index.
    if (Row < 0 || Row >= count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = FModel->index(Row);
    // Makes the row both current and the only selected row, then scrolls it into view.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QString TLinesView::text(int Row) const { return SjisToQString(Line(Row)); }

} // namespace qx
