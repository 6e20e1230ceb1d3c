// Many documents opened from the command line into the main window, offscreen, as the program's start
// opens them; then Page Down keys posted to the shown document's pane while the event loop runs as the
// program's does, each timed from its posting until it has been handled, so that the work the window
// does between events (the documents' timers) counts too.
//   qx_window_tabs_bench FOLDER COUNT [MB] [KEYS]   COUNT texts of MB (1) in FOLDER, made when missing
// Figures: the time until the text shows, each key's time from posting to handled and the processor
// time of the whole process over the keys and the second after them.

#include "editor/qt/EditorWidget.h"
#include "mainwindow/qt/EditorFrame.h"

#include "../common/BenchMainWindow.h"
#include "../common/FrameTimes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace qx;

namespace {

using bench::ProcessCpuMs;

// A Shift-JIS text of about Mb megabytes: short lines of ASCII words, kanji, kana and digits.
void Generate(const std::string& Path, double Mb)
{
    static const char* const words[] = {"editor", "tab", "page", "12345", "\x8a\xbf\x8e\x9a", "\x82\xa9\x82\xc8",
                                        "(x)", "\"quoted\"", "0x1F", "\x83\x4a\x83\x69"};
    std::ofstream out(Path, std::ios::binary);
    unsigned seed = 1;
    const auto size = static_cast<std::size_t>(Mb * 1024 * 1024);
    for (std::size_t written = 0; written < size;) {
        std::string line;
        const unsigned n = 3 + (seed >> 4) % 12;
        for (unsigned i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            line += words[(seed >> 16) % 10];
            line += ' ';
        }
        line += "\r\n";
        out << line;
        written += line.size();
    }
}

// Notes when the pane has handled a key press.
struct TKeyWatch : QObject {
    bool Handled = false;
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::KeyPress) Handled = true;
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: qx_window_tabs_bench FOLDER COUNT [MB] [KEYS]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toStdString();
    const int count = std::atoi(argv[2]);
    const double mb = argc > 3 ? std::atof(argv[3]) : 1;
    const int keys = argc > 4 ? std::atoi(argv[4]) : 5;
    std::filesystem::create_directories(folder);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        files.push_back(folder + "/text" + std::to_string(i) + ".txt");
        if (!std::filesystem::exists(files.back())) Generate(files.back(), mb);
    }

    bench::TBenchMainWindow host;
    TQxEditorMain& window = *host.Window;
    QElapsedTimer clock;
    clock.start();
    window.show();
    window.FormShow(files, QDir::currentPath().toStdString());
    app.processEvents();
    const double shown = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    TEditorWidget& pane = window.CurrentFrame()->MainHost();
    pane.setFocus();
    std::printf("%d texts of %.1f MB: text shown after %.0f ms\n", count, mb, shown);

    TKeyWatch watch;
    pane.installEventFilter(&watch);
    const double cpu = ProcessCpuMs();
    for (int k = 0; k < keys; ++k) {
        watch.Handled = false;
        QElapsedTimer key;
        key.start();
        QApplication::postEvent(&pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier));
        QApplication::postEvent(&pane, new QKeyEvent(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier));
        // The loop runs as the program's: waiting for events, timers firing, until the key is in and
        // its repaint done.
        while (!watch.Handled) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        std::printf("  Page Down %d: %.1f ms from posted to handled and repainted\n", k + 1,
                    static_cast<double>(key.nsecsElapsed()) / 1e6);
        // A user's pace: the next key a moment later.
        QEventLoop pause;
        QTimer::singleShot(100, &pause, &QEventLoop::quit);
        pause.exec();
    }
    QEventLoop rest;
    QTimer::singleShot(1000, &rest, &QEventLoop::quit);
    rest.exec();
    std::printf("  processor time over the keys and the second after them: %.0f ms\n", ProcessCpuMs() - cpu);
    std::fflush(stdout);
    std::_Exit(0);
}
