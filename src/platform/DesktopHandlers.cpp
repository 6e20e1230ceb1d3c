/*
 * Decides whether any installed desktop entry handles a URL scheme by walking the freedesktop
 * association lists. HasSchemeHandler builds the config and data folders from the injected
 * environment lookup and forms every candidate list path in a fixed order. It reads each list with
 * Associations and tests each named id against the applications folders, stopping at the first
 * hit. Folders turns an XDG path variable into absolute folders, and the environment function is
 * the only source of variables, so callers can supply their own.
 */
#include "platform/DesktopHandlers.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace qx {

namespace fs = std::filesystem;

namespace {

// A colon-separated list of folders, or the default when the variable is unset or empty.
std::vector<fs::path> Folders(const std::string& list, std::string_view fallback)
{
    std::vector<fs::path> folders;
    std::istringstream in(list.empty() ? std::string(fallback) : list);
    for (std::string folder; std::getline(in, folder, ':');)
        if (!folder.empty() && folder[0] == '/') folders.emplace_back(folder);
    return folders;
}

// The desktop entry ids a file associates with `type` in the groups that add programs.
std::vector<std::string> Associations(const fs::path& file, const std::string& type)
{
    std::vector<std::string> ids;
    // A missing or unreadable file reads no lines and gives no ids.
    std::ifstream in(file);
    bool adds = false;
    for (std::string line; std::getline(in, line);) {
        // Strips a trailing CR so that lists saved with CR LF endings still match the section and
        // key tests.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // Each section header resets the flag, so keys under any other group are skipped until
            // one of these three groups begins.
            adds = line == "[Default Applications]" || line == "[Added Associations]" || line == "[MIME Cache]";
            continue;
        }
        // The key must be the type followed directly by "=", compared byte for byte. For
        // "x-scheme-handler/mailto", the line "x-scheme-handler/mailto=a.desktop;b.desktop;" gives
        // "a.desktop" and "b.desktop", and empty pieces are dropped.
        if (!adds || line.compare(0, type.size() + 1, type + "=") != 0) continue;
        std::istringstream list(line.substr(type.size() + 1));
        for (std::string id; std::getline(list, id, ';');)
            if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

} // namespace

bool HasSchemeHandler(std::string_view scheme, const TDesktopEnvironment& environment)
{
    const std::string home = environment("HOME");
    const auto base = [&](const char* variable, const char* below) {
        const std::string value = environment(variable);
        // An unset, empty or relative variable falls back to a folder below HOME: XDG_CONFIG_HOME
        // unset with HOME "/home/u" gives "/home/u/.config".
        return !value.empty() && value[0] == '/' ? fs::path(value) : fs::path(home) / below;
    };
    std::vector<fs::path> config = {base("XDG_CONFIG_HOME", ".config")};
    for (const fs::path& f : Folders(environment("XDG_CONFIG_DIRS"), "/etc/xdg")) config.push_back(f);
    std::vector<fs::path> applications = {base("XDG_DATA_HOME", ".local/share") / "applications"};
    for (const fs::path& f : Folders(environment("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
        applications.push_back(f / "applications");

    // The lists: "mimeapps.list" and each current desktop's own in every folder, "defaults.list" and
    // "mimeinfo.cache" in the applications folders.
    std::vector<std::string> names = {"mimeapps.list"};
    std::istringstream desktops(environment("XDG_CURRENT_DESKTOP"));
    for (std::string d; std::getline(desktops, d, ':');) {
        // Desktop names are lowercased for the file name, so "GNOME:Unity" adds
        // "gnome-mimeapps.list" and "unity-mimeapps.list" after "mimeapps.list".
        for (char& c : d) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!d.empty()) names.push_back(d + "-mimeapps.list");
    }
    std::vector<fs::path> lists;
    // The user's config folder comes first, then the system ones, then the data folders. Since any
    // installed match returns true, this order only decides how soon the search ends.
    for (const fs::path& folder : config)
        for (const std::string& name : names) lists.push_back(folder / name);
    for (const fs::path& folder : applications) {
        for (const std::string& name : names) lists.push_back(folder / name);
        lists.push_back(folder / "defaults.list");
        lists.push_back(folder / "mimeinfo.cache");
    }

    // An id "vendor-app.desktop" may also stand for "vendor/app.desktop".
    const auto installed = [&](std::string id) {
        // Errors from is_regular_file go into ec instead of being thrown, so a folder that cannot
        // be checked simply counts as no match.
        std::error_code ec;
        for (int pass = 0; pass < 2; ++pass) {
            for (const fs::path& folder : applications)
                if (fs::is_regular_file(folder / id, ec)) return true;
            if (id.find('-') == std::string::npos) break;
            // At most two passes run, and each replaces only the first remaining '-'. So
            // "a-b-c.desktop" is tried as itself and as "a/b-c.desktop", never as "a/b/c.desktop".
            id[id.find('-')] = '/';
        }
        return false;
    };
    const std::string type = "x-scheme-handler/" + std::string(scheme);
    for (const fs::path& list : lists)
        for (const std::string& id : Associations(list, type))
            if (installed(id)) return true;
    return false;
}

} // namespace qx
