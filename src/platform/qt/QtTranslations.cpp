#include "platform/qt/QtTranslations.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTreeView>

namespace qx {

namespace {

// A file dialog's list as the Japanese locale writes it: Qt's own list takes the size and the date
// from the system's locale and names a folder "Folder" under every language.
class TJapaneseFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& Index, int Role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (Role != Qt::DisplayRole || !files || Index.column() == 0) return QIdentityProxyModel::data(Index, Role);
        const QModelIndex file = mapToSource(Index);
        const QLocale japanese;
        switch (Index.column()) {
        case 1: return files->isDir(file) ? QString() : japanese.formattedDataSize(files->size(file));
        case 2: return files->isDir(file) ? QStringLiteral("フォルダ") : QIdentityProxyModel::data(Index, Role);
        case 3: return japanese.toString(files->lastModified(file), QLocale::ShortFormat);
        default: return QIdentityProxyModel::data(Index, Role);
        }
    }
};

// Gives each file dialog the Japanese list as it shows (the program's dialogs and Qt's static ones).
class TFileDialogLocalizer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(Watched); dialog && !dialog->proxyModel()) {
                auto* list = new TJapaneseFileList(dialog);
                dialog->setProxyModel(list);
                FitColumnsOnLoad(*dialog, *list);
            }
        return false;
    }

private:
    // The detail view's columns were sized for the system locale's texts: the Japanese size, type and
    // date are wider, so they are fitted to their texts each time a folder's entries are in (the user
    // may still widen or narrow them).
    static void FitColumnsOnLoad(QFileDialog& Dialog, const TJapaneseFileList& List)
    {
        auto* files = qobject_cast<QFileSystemModel*>(List.sourceModel());
        auto* details = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!files || !details) return;
        QObject::connect(files, &QFileSystemModel::directoryLoaded, details, [details] {
            for (int column = 1; column <= 3; ++column) details->resizeColumnToContents(column);
        });
    }
};

} // namespace

QTranslator* InstallQtTranslations(QApplication& App)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    App.installEventFilter(new TFileDialogLocalizer(&App));
    auto* translator = new QTranslator(&App);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace qx
