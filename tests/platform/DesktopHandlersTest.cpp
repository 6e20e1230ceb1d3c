// Whether the desktop has a program for mailto: URLs, read from the association lists of a temporary
// home and system as xdg-open reads them.

#include "platform/DesktopHandlers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace qx::test {
namespace {

namespace fs = std::filesystem;

TEST(DesktopHandlers, AMailProgramCountsWhereAListAssociatesAnInstalledEntry)
{
    // Each case lays out files under a fresh temporary root and says whether a program for mailto:
    // should be found. An association counts only when it names a .desktop entry that exists. A
    // removed association does not count. The cache lines end in CRLF. In the cache, one installed
    // id anywhere in the list is enough. The id "vendor-mail.desktop" is matched by the file
    // vendor/mail.desktop under the user's applications folder.
    const struct {
        const char* Name;
        std::map<std::string, std::string> Files;  // below the temporary root
        bool Found;
    } cases[] = {
        {"nothing", {}, false},
        {"the user's default",
         {{"home/.config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n"},
          {"usr/share/applications/mail.desktop", ""}},
         true},
        {"an entry that is not installed",
         {{"home/.config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=gone.desktop\n"}}, false},
        {"another type only",
         {{"home/.config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=mail.desktop\n"},
          {"usr/share/applications/mail.desktop", ""}},
         false},
        {"a removed association",
         {{"home/.config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/mailto=mail.desktop\n"},
          {"usr/share/applications/mail.desktop", ""}},
         false},
        {"an entry that declares it, in the system's cache, a second id installed",
         {{"usr/share/applications/mimeinfo.cache", "[MIME Cache]\r\nx-scheme-handler/mailto=gone.desktop;mail.desktop;\r\n"},
          {"usr/share/applications/mail.desktop", ""}},
         true},
        {"the user's own entry in a vendor folder, added by the system's desktop list",
         {{"etc/xdg/xfce-mimeapps.list", "[Added Associations]\nx-scheme-handler/mailto=vendor-mail.desktop;\n"},
          {"home/.local/share/applications/vendor/mail.desktop", ""}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new root for each case, so files written for one case are never seen by the next.
        TempDir root;
        for (const auto& [name, text] : c.Files) {
            const fs::path file = fs::path(root.Path()) / name;
            fs::create_directories(file.parent_path());
            WriteBytes(file.string(), text);
        }
        // Stands in for the process environment. XDG_CONFIG_HOME and XDG_DATA_HOME come back
        // empty, so home/.config and home/.local/share are found only through HOME.
        // XDG_CURRENT_DESKTOP is "XFCE", and the system's xfce-mimeapps.list is read only in the
        // last case, which expects a program to be found.
        const auto environment = [&](const char* variable) -> std::string {
            const std::string v = variable;
            if (v == "HOME") return root.File("home");
            if (v == "XDG_CONFIG_DIRS") return root.File("etc/xdg");
            if (v == "XDG_DATA_DIRS") return root.File("usr/share");
            if (v == "XDG_CURRENT_DESKTOP") return "XFCE";
            return "";
        };
        EXPECT_EQ(HasSchemeHandler("mailto", environment), c.Found);
    }
}

} // namespace
} // namespace qx::test
