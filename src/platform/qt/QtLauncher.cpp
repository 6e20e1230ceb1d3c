/*
 * Implements the launcher with Qt: Start and Open hand off to QProcess and QDesktopServices, and
 * WhyNotOpen explains why a URL may have no program to open it. WhyNotOpen looks for xdg-open and
 * its alternatives on the PATH, then asks HasSchemeHandler using the process environment.
 */
#include "platform/qt/QtLauncher.h"

#include "platform/DesktopHandlers.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace qx {

bool TQtLauncher::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                        const std::filesystem::path& folder)
{
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program.string()), args,
                                   QString::fromStdString(folder.string()));
}

bool TQtLauncher::Open(const std::string& target, const std::filesystem::path& folder)
{
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(target), QString::fromStdString(folder.string()),
                                         QUrl::AssumeLocalFile);
    // An invalid URL is refused before the desktop is asked.
    return url.isValid() && QDesktopServices::openUrl(url);
}

std::string TQtLauncher::WhyNotOpen(const std::string& target) const
{
    const QUrl url(QString::fromStdString(target));
    const QString scheme = url.scheme().toLower();
    // No reason is given for a plain path, a local file or a web page. Only other schemes are
    // checked, lowercased, so "MAILTO:" is checked as "mailto".
    if (scheme.isEmpty() || url.isLocalFile() || scheme == "http" || scheme == "https") return {};
    // Qt opens such a URL with xdg-open, or else with a desktop's or a browser's own opener.
    const auto installed = [](const char* program) { return !QStandardPaths::findExecutable(program).isEmpty(); };
    if (!installed("xdg-open")) {
        static const char* const others[] = {"kde-open5", "kfmclient", "gnome-open", "google-chrome", "firefox"};
        // With any of these openers present the answer cannot be told, so no reason is given.
        if (std::any_of(std::begin(others), std::end(others), installed)) return {};
        return "URLを開くコマンド xdg-open (xdg-utils) がありません。";
    }
    const auto environment = [](const char* name) {
        // Unset variables read as "", as TDesktopEnvironment expects.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    if (HasSchemeHandler(scheme.toStdString(), environment)) return {};
    return "「" + scheme.toStdString() + ":」を開くプログラム(メールソフトなど)がデスクトップに設定されていません。";
}

} // namespace qx
