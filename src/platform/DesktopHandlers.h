#pragma once
// Which program the desktop opens a URL with: the freedesktop association of the MIME type
// "x-scheme-handler/<scheme>" ("x-scheme-handler/mailto" for the mail program), as xdg-open looks it
// up: a default or added association in a "mimeapps.list" (or a desktop's own "<desktop>-mimeapps.list",
// or the older "defaults.list") of the user's and the system's config and data folders, or a desktop
// entry that declares the type (the data folders' "mimeinfo.cache"). An association counts when the
// desktop entry it names is installed.

#include <functional>
#include <string>
#include <string_view>

namespace qx {

// Looks up an environment variable ("" when unset).
using TDesktopEnvironment = std::function<std::string(const char* name)>;

// True when some installed desktop entry is associated with URLs of `scheme` ("mailto").
bool HasSchemeHandler(std::string_view scheme, const TDesktopEnvironment& environment);

} // namespace qx
