/*
 * Works out the File menu's shown and enabled items from the settings, the tab count and whether
 * the document has a file of its own. It only copies flags; the window applies them.
 */
#include "mainwindow/commands/MenuStates.h"

namespace qx {

TFileMenuState FileMenuState(const TMainSettings& Settings, int TabCount, bool NamedDocument)
{
    const TMenuSettings& menu = Settings.Menu;
    TFileMenuState state;
    // Zero tabs also leave close-all enabled; only exactly one disables it.
    state.AllCloseEnabled = TabCount != 1;
    state.ReloadEnabled = NamedDocument;
    state.PrintPreview = menu.PrintPreviewMenu;
    state.Print = menu.PrintMenu;
    state.SendMail = menu.SendMailMenu;
    // The separator shows when at least one of the three print-group items shows.
    state.PrintSeparator = menu.PrintPreviewMenu || menu.PrintMenu || menu.SendMailMenu;
    state.Reload = menu.ReloadMenu;
    state.Favorite = menu.FavoriteMenu;
    state.RtnOpen = menu.RtnOpenMenu;
    state.HtmlSave = menu.HTMLSaveMenu;
    state.RecentFiles = Settings.Option.FileHistoryNumber != 0;
    state.CloseToTray = Settings.Basic.AlwaysQxEditor;
    return state;
}

} // namespace qx
