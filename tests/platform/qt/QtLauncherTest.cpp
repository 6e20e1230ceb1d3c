// Why the desktop cannot open a mailto: URL: no opener at all, or no program associated with the
// scheme; a web page or a file is left to the opener.

#include "platform/qt/QtLauncher.h"

#include "support/TempDir.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(QtLauncher, SaysWhyAMailtoUrlHasNoProgram)
{
    test::TempDir bin, home;
    qputenv("HOME", QByteArray::fromStdString(home.Path()));
    qputenv("XDG_CONFIG_HOME", "");
    qputenv("XDG_DATA_HOME", "");
    qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString(home.File("etc")));
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(home.File("share")));
    qputenv("PATH", QByteArray::fromStdString(bin.Path()));
    const TQtLauncher launcher;
    const std::string mail = "mailto:?subject=S&body=x";

    EXPECT_NE(launcher.WhyNotOpen(mail).find("xdg-open"), std::string::npos) << launcher.WhyNotOpen(mail);

    test::WriteBytes(bin.File("xdg-open"), "#!/bin/sh\nexit 3\n");
    ::chmod(bin.File("xdg-open").c_str(), 0755);
    EXPECT_NE(launcher.WhyNotOpen(mail).find("「mailto:」"), std::string::npos) << launcher.WhyNotOpen(mail);
    for (const char* target : {"https://example.org/", "file:///tmp/a.txt", "/tmp/a.txt"})
        EXPECT_EQ(launcher.WhyNotOpen(target), "") << target;

    fs::create_directories(home.File(".config"));
    fs::create_directories(home.File("share/applications"));
    test::WriteBytes(home.File(".config/mimeapps.list"), "[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n");
    test::WriteBytes(home.File("share/applications/mail.desktop"), "[Desktop Entry]\n");
    EXPECT_EQ(launcher.WhyNotOpen(mail), "");
}

} // namespace
} // namespace qx
