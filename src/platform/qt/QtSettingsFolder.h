#pragma once
// Where Qt keeps what it remembers of the user: its file dialogs write their last folder, history,
// view and column widths to "QtProject.conf" in the user's config folder. The program keeps that in its
// own folder instead, beside its settings, so that nothing of it is written elsewhere and an uninstall
// takes it along.

#include <string>

namespace qx {

// Qt's user settings ("QtProject.conf" and any other) go to Folder from now on; call it before any
// dialog is made.
void KeepQtSettingsIn(const std::string& Folder);

} // namespace qx
