/*
 * Turns a shortcut's description into the text of a desktop entry file, and reads back the parts
 * of a product's own entry that a shortcut carries over. FormatDesktopEntry builds the Exec line
 * from DesktopExecArgument, which quotes an argument, then applies EscapeString and doubles '%'.
 * The shipped entry's Exec tail is appended unchanged, because ReadShippedEntry keeps it as
 * written. SplitArguments breaks one arguments string into the list that FormatDesktopEntry quotes
 * again.
 */
#include "installer/DesktopEntry.h"

#include <algorithm>
#include <iterator>

namespace qx {

namespace {

// The string escapes of the desktop entry format (\s is only needed at the start of a value).
std::string EscapeString(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    // Only a leading blank becomes \s, and blanks inside the value stay as they are: "  a" becomes
    // "\s a".
    if (!out.empty() && out[0] == ' ') out.replace(0, 1, "\\s");
    return out;
}

} // namespace

std::string DesktopExecArgument(std::string_view argument)
{
    static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    // An empty argument is written as "" so that it still counts as an argument on the Exec line.
    if (argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos) {
        quoted += '"';
        for (char c : argument) {
            // Inside the quotes, only these four characters take a backslash.
            if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    } else {
        quoted = argument;
    }
    std::string out;
    // Quoting comes first and the string escapes second, so a backslash added above is doubled
    // again: a"b becomes "a\"b", then "a\\"b".
    for (char c : EscapeString(quoted)) {
        out += c;
        // Every '%' is doubled after escaping so that it is not read as a field code: 50% becomes
        // 50%%.
        if (c == '%') out += '%';
    }
    return out;
}

std::vector<std::string> SplitArguments(std::string_view text)
{
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false, quoted = false;
    for (char c : text) {
        // A quote only toggles grouping and is dropped, but it marks an argument as started, so ""
        // alone yields one empty argument.
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            // inArgument is false after the first blank of a run, so a run of blanks adds no empty
            // arguments.
            if (inArgument) args.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) args.push_back(current);
    return args;
}

TShippedEntry ReadShippedEntry(std::string_view text)
{
    // These keys are written by the shortcut itself, so their lines, including translated forms,
    // are dropped rather than copied.
    static constexpr std::string_view kOwn[] = {"Type", "Name", "Exec", "TryExec", "Path", "Icon"};
    TShippedEntry entry;
    bool inGroup = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Any other group header ends the [Desktop Entry] group, and its lines are skipped
            // until that header appears again.
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos) continue;
        // The key ends at '=' or at an earlier '[' that opens a locale suffix, so "Name[de]=..."
        // matches "Name" and is dropped with it.
        std::string_view key = line.substr(0, std::min(equals, line.find('[')));
        while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
        if (key == "Exec") {
            // The program is the shortcut's; what follows it (quoted or not) is carried as written.
            std::string_view value = line.substr(equals + 1);
            value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
            const bool quoted = !value.empty() && value[0] == '"';
            // A quoted program ends at its closing quote, an unquoted one at the first blank. For
            // "\"/opt/x y\" %F", program is 9 and rest points at "%F". A missing closing quote or
            // no blank leaves ExecArguments empty.
            const std::size_t program = quoted ? value.find('"', 1) : value.find(' ');
            const std::size_t rest = program == std::string_view::npos
                                         ? std::string_view::npos
                                         : value.find_first_not_of(' ', program + (quoted ? 1 : 0));
            if (rest != std::string_view::npos) entry.ExecArguments = value.substr(rest);
        } else if (std::find(std::begin(kOwn), std::end(kOwn), key) == std::end(kOwn)) {
            entry.Lines.emplace_back(line);
        }
    }
    return entry;
}

std::string FormatDesktopEntry(const TDesktopEntry& entry)
{
    std::string exec = DesktopExecArgument(entry.Program.string());
    for (const std::string& arg : entry.Arguments) exec += " " + DesktopExecArgument(arg);
    // The shipped tail is already in entry syntax, so it gets no further escaping.
    if (!entry.Shipped.ExecArguments.empty()) exec += " " + entry.Shipped.ExecArguments;
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=" + EscapeString(entry.Name) + "\n"
                       "Exec=" + exec + "\n"
                       "Path=" + EscapeString(entry.WorkingFolder.string()) + "\n";
    // With no icon name, the Icon key is left out.
    if (!entry.Icon.empty()) text += "Icon=" + EscapeString(entry.Icon) + "\n";
    // Shipped lines come after the shortcut's own keys, in their original order.
    for (const std::string& line : entry.Shipped.Lines) text += line + "\n";
    return text;
}

} // namespace qx
