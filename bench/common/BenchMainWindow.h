#pragma once
// The main window as the program's start makes it, offscreen, 1280 x 900, over a program folder of its
// own in which the tips are not shown at the start; a message it shows stops the benchmark.

#include "documents/GlobalState.h"
#include "documents/MainSettings.h"
#include "mainwindow/qt/QxEditorMain.h"

#include "Prompters.h"

#include <QTemporaryDir>

#include <fstream>
#include <memory>

namespace qx::bench {

struct TBenchMainWindow {
    QTemporaryDir Home;
    TGlobalState State;
    StoppingPrompter Prompter;
    std::unique_ptr<TQxEditorMain> Window;

    TBenchMainWindow()
    {
        std::ofstream(Home.filePath("QxEditor.ini").toStdString()) << "[OnePoint]\r\nShowAtStart=0\r\n";
        State.ProgramFolder = Home.path().toStdString() + "/";
        Window = std::make_unique<TQxEditorMain>(State, Prompter);
        LoadMainSettings(State, Window.get());
        Window->resize(1280, 900);
    }
};

} // namespace qx::bench
