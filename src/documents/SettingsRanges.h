#pragma once
// The ranges the settings files' numbers are read into (TKeyReader::Int): the ones the dialogs offer for
// the same values, and for places and sizes of windows what a screen can show.

#include "documents/SettingsFile.h"

namespace qx {

// Every font size a setting holds (the editor's, the printer's, the project tree's), in points.
inline constexpr TIntRange kFontSizes{6, 72};
// A window's or a bar's place on the desktop, and a window's size, in pixels.
inline constexpr TIntRange kScreenPositions{-32768, 32767};
inline constexpr TIntRange kWindowSizes{0, 32767};
// Margins and gaps: the printer's in millimetres, the editor's in pixels.
inline constexpr TIntRange kMargins{0, 100};
// The clipboard history's buffer in bytes: at most the 1000 KB the options dialog offers (it offers
// 100 KB and up, a smaller one stored by hand is kept).
inline constexpr TIntRange kClipHistoryBytes{1024, 1000 * 1024};
// Entries of the recent-file and favourite menus.
inline constexpr TIntRange kMenuEntries{0, 16};
// Rows a wheel notch scrolls.
inline constexpr TIntRange kWheelRows{1, 30};
// The editor environment: tab width, guide-line columns, wrap column, backup generations, minutes
// between automatic saves.
inline constexpr TIntRange kTabWidths{2, 8};
inline constexpr TIntRange kGuideColumns{0, 250};
inline constexpr TIntRange kWrapColumns{20, 2000};
inline constexpr TIntRange kBackupGenerations{0, 10};
inline constexpr TIntRange kAutoSaveMinutes{0, 60};

} // namespace qx
