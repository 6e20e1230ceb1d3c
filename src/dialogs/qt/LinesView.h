#pragma once
// The tool dialogs' lists of Shift-JIS lines (commands, phrases): a view over a model that holds the
// lines as they are and gives the view only the rows it paints, each decoded (and its icon found) when
// asked. So a list of hundreds of thousands of lines fills in the time of copying them, and every row
// the same height, the view never measures them all. The selected line shows white on blue.

#include <QAbstractListModel>
#include <QIcon>
#include <QListView>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qx {

class TLinesModel : public QAbstractListModel {
public:
    // The icon of a line; none when not set.
    using TLineIcon = std::function<QIcon(const std::string& Line)>;

    explicit TLinesModel(QObject* Parent = nullptr) : QAbstractListModel(Parent) {}

    void SetLines(std::vector<std::string> Lines);
    void SetIcon(TLineIcon Icon) { FIcon = std::move(Icon); }
    const std::vector<std::string>& Lines() const { return FLines; }

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
    std::vector<std::string> FLines;
    TLineIcon FIcon;
    // The icons of the rows shown so far, found once each.
    mutable std::unordered_map<int, QIcon> FIcons;
};

class TLinesView : public QListView {
public:
    TLinesView(QWidget* Parent, const char* Name);

    // Shows Lines with line Current (-1: none) selected, without telling CurrentRowChanged.
    void ShowLines(std::vector<std::string> Lines, int Current);
    void SetIcon(TLinesModel::TLineIcon Icon) { FModel->SetIcon(std::move(Icon)); }

    int count() const { return FModel->rowCount(); }
    int currentRow() const;
    void setCurrentRow(int Row);
    // Line Row as it is held (Shift-JIS), and as shown.
    const std::string& Line(int Row) const { return FModel->Lines()[static_cast<std::size_t>(Row)]; }
    QString text(int Row) const;

    // The user (or setCurrentRow) moved the current line; -1 for none.
    std::function<void(int Row)> CurrentRowChanged;

private:
    TLinesModel* FModel;
    bool FQuiet = false;
};

} // namespace qx
