// Opening the tool dialogs that show a list file, offscreen, as a user opens them: the external-command
// dialog over a "Command" file and the phrase editor over a "word1.dat" of LINES one-character lines
// each (400,000 lines make 1.2 MB), built, shown and everything it posted handled until it is idle and
// painted. Against the same lines put into Qt's QListWidget the way a list widget is usually filled
// (addItems once, then shown), in the same run.
//   qx_lists_bench LINES [RUNS]
// Figures: the median and the slowest of RUNS opens, wall clock.

#include "../common/Prompters.h"
#include "dialogs/qt/CommandDialog.h"
#include "dialogs/qt/DataEditDialog.h"
#include "platform/Launcher.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qx;

namespace {

struct TNoLauncher : TLauncher {
    bool Start(const std::filesystem::path&, const std::vector<std::string>&, const std::filesystem::path&) override
    {
        return false;
    }
    bool Open(const std::string&, const std::filesystem::path&) override { return false; }
};

// Milliseconds of each run of Open, which shows its widget and returns it; the widget goes afterwards.
std::vector<double> Time(int Runs, const std::function<std::unique_ptr<QWidget>()>& Open)
{
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<QWidget> widget = Open();
        widget->show();
        QApplication::processEvents();
        widget->repaint();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        widget.reset();
        QApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

void Print(const char* Label, const std::vector<double>& Ms)
{
    std::printf("%-40s median %9.1f ms  slowest %9.1f ms\n", Label, Ms[Ms.size() / 2], Ms.back());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qx_lists_bench LINES [RUNS]\n");
        return 2;
    }
    const int lines = std::atoi(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    std::vector<std::string> commands;
    {
        std::ofstream command(folder + "Command", std::ios::binary), word(folder + "word1.dat", std::ios::binary);
        // Lines of one character, as the largest lists the readers take (4 MB) hold them.
        for (int i = 0; i < lines; ++i) {
            commands.push_back(std::to_string(i % 10));
            command << commands.back() << "\r\n";
            word << i % 7 << "\r\n";
        }
    }
    std::printf("%d lines, %d runs each\n", lines, runs);

    bench::SameAnswerPrompter prompter;
    TNoLauncher launcher;
    bool closeDialog = false;
    Print("external-command dialog", Time(runs, [&] {
              return std::make_unique<TCommandDialog>(folder, "", closeDialog, prompter, launcher, TExceptionHandler{});
          }));
    Print("phrase editor", Time(runs, [&] {
              auto edit = std::make_unique<TDataEdit>(folder, TExceptionHandler{});
              return std::unique_ptr<QWidget>(std::move(edit));
          }));
    Print("QListWidget, addItems (reference)", Time(runs, [&] {
              auto list = std::make_unique<QListWidget>();
              QStringList items;
              items.reserve(static_cast<qsizetype>(commands.size()));
              for (const std::string& c : commands) items << QString::fromStdString(c);
              list->addItems(items);
              list->setCurrentRow(0);
              return std::unique_ptr<QWidget>(std::move(list));
          }));
    return 0;
}
