// Qt's file dialogs keep what they remember in the program folder, and write nothing into the user's
// config folder (each test runs as a process of its own, so Qt has read no settings path before).

#include "platform/qt/QtSettingsFolder.h"

#include "support/TempDir.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(QtSettingsFolder, FileDialogsWriteTheirStateIntoTheProgramFolderOnly)
{
    test::TempDir home, program;
    qputenv("HOME", QByteArray::fromStdString(home.Path()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.File(".config")));
    KeepQtSettingsIn(program.Path());
    {
        QFileDialog dialog(nullptr, QString(), QString::fromStdString(program.Path()));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
    }  // a closing dialog stores its folder, history and view
    EXPECT_TRUE(fs::is_regular_file(program.File("QtProject.conf")));
    EXPECT_TRUE(fs::is_empty(home.Path())) << fs::directory_iterator(home.Path())->path();
}

} // namespace
} // namespace qx
