// Qt's own file dialog speaks Japanese once the program has installed Qt's translations, whatever the
// locale: the list of a folder shows sizes, types, folders and dates in Japanese too.

#include "platform/qt/QtTranslations.h"

#include "support/TempDir.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace qx {
namespace {

QString FileNameLabel()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* label = dialog.findChild<QLabel*>("fileNameLabel");
    return label ? label->text() : QString();
}

bool AllAscii(const QString& Text)
{
    for (const QChar c : Text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

TEST(QtTranslations, TheFileDialogSpeaksJapanese)
{
    ASSERT_TRUE(AllAscii(FileNameLabel())) << "English before";
    const std::unique_ptr<QTranslator> translator(InstallQtTranslations(*qApp));
    ASSERT_TRUE(translator) << "scripts/install-deps.sh installs Qt's Japanese translations";
    const QString label = FileNameLabel();
    EXPECT_FALSE(label.isEmpty());
    EXPECT_FALSE(AllAscii(label)) << label.toStdString();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("キャンセル"));
}

TEST(QtTranslations, TheFileListSpeaksJapaneseUnderEveryLocale)
{
    test::TempDir dir;
    QDir(QString::fromStdString(dir.Path())).mkdir("sub");
    test::WriteBytes(dir.File("a.txt"), std::string(27, 'x'));
    const std::unique_ptr<QTranslator> translator(InstallQtTranslations(*qApp));

    // The program's own dialogs and Qt's static ones alike: a file dialog as it shows.
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(dir.Path()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    const auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));
    std::map<QString, QStringList> rows;  // name: size, type, date
    for (int row = 0; row < 2; ++row) {
        QStringList texts;
        for (int column = 0; column < 4; ++column) texts << view->model()->index(row, column, view->rootIndex()).data().toString();
        rows[texts.takeFirst()] = texts;
    }
    EXPECT_EQ(rows["a.txt"].value(0), QString::fromUtf8("27 バイト"));
    EXPECT_FALSE(AllAscii(rows["a.txt"].value(1))) << rows["a.txt"].value(1).toStdString();  // "平文テキストドキュメント"
    EXPECT_EQ(rows["sub"].value(0), QString());
    EXPECT_EQ(rows["sub"].value(1), QString::fromUtf8("フォルダ"));
    const QDateTime stamp = QFileInfo(QString::fromStdString(dir.File("a.txt"))).lastModified();
    EXPECT_EQ(rows["a.txt"].value(2), QLocale(QLocale::Japanese).toString(stamp, QLocale::ShortFormat));
}

} // namespace
} // namespace qx
