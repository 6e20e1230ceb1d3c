/*
 * Writes and removes the installation's desktop entries and installs the icons they name. In the
 * menu with groups, Create writes one entry per group inside a folder named Title; in every other
 * case it writes one entry for the main program. Each entry gets its icon from InstallIcon and its
 * extra keys from ShippedEntry. Paths written are kept in FWritten and FIcons for the install to
 * record. RemoveRecorded and RemoveRecordedIcons delete only recorded paths that lie in the
 * expected places.
 */
#include "installer/Shortcuts.h"

#include "installer/DesktopEntry.h"
#include "installer/SetupPaths.h"
#include "platform/SettingsBytes.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace qx {

namespace fs = std::filesystem;

namespace {

// Desktop entries are started as launchers: the desktop asks less about an executable one.
constexpr fs::perms kEntryPerms = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;

// The places whose folders RemoveRecorded accepts, besides this product's menu folder.
constexpr TShortcutKind kKinds[] = {TShortcutKind::Programs, TShortcutKind::Desktop, TShortcutKind::Startup};

} // namespace

// Folders, files and info are held by reference, so they must outlive this object.
TShortcuts::TShortcuts(const TUserFolders& folders, TInstallFiles& files, const TSetupInfo& info,
                       fs::path installFolder, std::optional<fs::path> mainProgram)
    : FFolders(folders), FFiles(files), FInfo(info), FInstallFolder(std::move(installFolder)),
      FMainProgram(std::move(mainProgram))
{
}

bool TShortcuts::UsesGroup(TShortcutKind kind) const
{
    // The desktop and startup places get the single main-program entry, and so does the menu when
    // the setup lists no groups.
    return kind == TShortcutKind::Programs && !FInfo.Groups.empty();
}

fs::path TShortcuts::EntryFile(const fs::path& folder, const std::string& name) const
{
    return folder / (name + ".desktop");
}

std::string TShortcuts::InstallIcon(const fs::path& target, bool& ok)
{
    // A target outside the install folder, or an "icons" path that is not itself a directory
    // (symlink_status does not follow a link), gives no icon.
    const fs::path theme = FInstallFolder / "icons";
    const std::string name = target.filename().string();
    std::error_code ec;
    if (!IsWithin(target, FInstallFolder) || !fs::is_directory(fs::symlink_status(theme, ec))) return {};
    bool found = false;
    // Every PNG or SVG whose stem equals the target's file name is copied under the same relative
    // path, so each size folder yields its own copy. An iteration error ends the walk.
    for (fs::recursive_directory_iterator it(theme, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        const std::string ext = file.extension().string();
        if (file.stem().string() != name || (ext != ".png" && ext != ".svg") || !it->is_regular_file(ec)) continue;
        found = true;
        const fs::path rel = file.lexically_relative(theme);
        const fs::path dest = FFolders.Icons / rel;
        // Two shortcuts with the same target would copy the same files; skipping known
        // destinations keeps each one once in FIcons.
        if (std::find(FIcons.begin(), FIcons.end(), dest) != FIcons.end()) continue;
        // A failed copy only clears ok: the name is still returned when a matching file was found,
        // so the entry still names the icon.
        if (FFiles.CopyEntryFileBelow(file, FFolders.Icons, rel))
            FIcons.push_back(dest);
        else
            ok = false;
    }
    return found ? name : std::string();
}

TShippedEntry TShortcuts::ShippedEntry(const fs::path& target) const
{
    fs::path file = target;
    // replace_extension maps both "bin/tool" and "bin/tool.sh" to "bin/tool.desktop".
    file.replace_extension(".desktop");
    std::error_code ec;
    std::string text;
    // An entry outside the install folder, or one that is a link, is ignored, and the shortcut is
    // then written without shipped keys.
    if (!IsWithin(file, FInstallFolder) || !fs::is_regular_file(fs::symlink_status(file, ec))) return {};
    try {
        if (!ReadSettingsFileBytes(file.string(), text)) return {};
    } catch (const Exception&) {
        return {};  // an entry that cannot be read leaves the shortcut plain
    }
    return ReadShippedEntry(text);
}

bool TShortcuts::Create(TShortcutKind kind)
{
    const fs::path& place = FFolders.ShortcutFolder(kind);
    // `folder` is relative to the place.
    const auto write = [&](const fs::path& folder, const TDesktopEntry& entry) {
        // The file path stays relative to place, and it is joined with place only when recorded.
        const fs::path file = EntryFile(folder, entry.Name);
        if (!FFiles.WriteFileBelow(place, file, FormatDesktopEntry(entry), kEntryPerms)) return false;
        FWritten.push_back(place / file);
        return true;
    };
    bool ok = true;
    if (!UsesGroup(kind)) {
        // With no main program there is nothing to write, and this counts as success.
        if (!FMainProgram) return true;
        const std::string icon = InstallIcon(*FMainProgram, ok);
        // write runs before ok is checked, so an icon copy failure still leaves an entry written
        // and is reported through ok.
        return write({}, TDesktopEntry{FInfo.Title, *FMainProgram, {}, FInstallFolder, icon, ShippedEntry(*FMainProgram)}) &&
               ok;
    }
    for (const TGroupEntry& g : FInfo.Groups) {
        const fs::path target = FInstallFolder / g.Target;
        const std::string icon = InstallIcon(target, ok);
        // write comes first in the expression, so one failed group does not stop the remaining
        // groups from being written.
        ok = write(FInfo.Title, TDesktopEntry{g.Name, target, SplitArguments(g.Arguments), FInstallFolder, icon,
                                              ShippedEntry(target)}) &&
             ok;
    }
    return ok;
}

bool TShortcuts::RemoveRecorded(const std::vector<fs::path>& recorded)
{
    const fs::path group = FFolders.Menu / FInfo.Title;
    bool ok = true;
    for (const fs::path& file : recorded) {
        // A file counts only if its parent folder, compared through PlainFolder on both sides, is
        // the menu folder or one of the three places.
        const fs::path folder = PlainFolder(file.parent_path());
        const bool inPlace = folder == PlainFolder(group) ||
                             std::any_of(std::begin(kKinds), std::end(kKinds), [&](TShortcutKind kind) {
                                 return folder == PlainFolder(FFolders.ShortcutFolder(kind));
                             });
        // DeleteFile runs before ok is checked, so every file is tried even after a failure.
        if (inPlace && file.extension() == ".desktop") ok = FFiles.DeleteFile(file) && ok;
    }
    // The menu folder goes with the last of its entries; a folder still holding something stays.
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(group, ec)) && fs::is_empty(group, ec) && !ec)
        ok = FFiles.RemoveFolder(group) && ok;
    return ok;
}

bool TShortcuts::RemoveRecordedIcons(const std::vector<fs::path>& recorded)
{
    bool ok = true;
    for (const fs::path& file : recorded) {
        const std::string ext = file.extension().string();
        // Only PNG and SVG files inside the user's icon folder are taken, and each is deleted by
        // its path relative to that folder.
        if (IsWithin(file, FFolders.Icons) && PlainFolder(file) != PlainFolder(FFolders.Icons) &&
            (ext == ".png" || ext == ".svg"))
            ok = FFiles.DeleteFileBelow(FFolders.Icons, file.lexically_relative(FFolders.Icons)) && ok;
    }
    return ok;
}

} // namespace qx
