#pragma once
// Shortcuts as freedesktop desktop entries: the stand-in for the shell links of the original platform.
// A shortcut names a program, its arguments and its working folder ("Path"). A product may ship the
// desktop entry of a program beside it ("QxEditor.desktop" beside "QxEditor", the same file a
// distribution's install lays out): the shortcut then carries that entry's keys (categories, MIME types,
// the field codes of its Exec line through which the desktop passes files, ...), so the installed menu
// entry is the product's own.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// What a shortcut takes from the entry a product ships for its program.
struct TShippedEntry {
    std::string ExecArguments;       // its Exec line after the program, as written ("%F")
    std::vector<std::string> Lines;  // its other "key=value" lines of [Desktop Entry], in order
};

struct TDesktopEntry {
    std::string Name;
    std::filesystem::path Program;
    std::vector<std::string> Arguments;
    std::filesystem::path WorkingFolder;
    std::string Icon{};  // an icon theme's icon name; none when empty
    TShippedEntry Shipped{};
};

// The keys of a shipped entry's [Desktop Entry] group that a shortcut carries: all but the ones the
// shortcut writes itself (Type, Name, Exec, TryExec, Path, Icon, each with its translations).
TShippedEntry ReadShippedEntry(std::string_view text);

// The text of a ".desktop" file for `entry` (UTF-8, LF line ends).
std::string FormatDesktopEntry(const TDesktopEntry& entry);

// One argument of an Exec line: quoted when it holds a reserved character, with "%" doubled and the
// string escapes of the entry format applied.
std::string DesktopExecArgument(std::string_view argument);

// An arguments text as the original platform's command line reads it: blanks separate arguments,
// double quotes group blanks into one and are dropped.
std::vector<std::string> SplitArguments(std::string_view text);

} // namespace qx
