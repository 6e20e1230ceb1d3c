/*
 * Maps a tool bar's button numbers to what the bar shows: the action each number runs, from the
 * command table, the button's shape, and its tip, built from the command's menu text.
 * ToolBarButtons drops any number that has no action.
 */
#include "mainwindow/bars/UserToolBars.h"

#include "dialogs/CommandTable.h"
#include "documents/ToolBarFile.h"
#include "mainwindow/bars/MainMenu.h"

namespace qx {

std::string_view ToolButtonAction(int Number)
{
    // Each button's number stands in its action's row of the command table (-1 in the rows without one).
    if (Number < 0) return {};
    // This is a linear scan, and the first row with a matching ToolButton wins. Rows marked -1
    // never match, because negative numbers return before the scan.
    for (const TCommandShortCut& row : ActionTable())
        if (row.ToolButton == Number) return row.Action;
    return {};
}

TToolButtonShape ToolButtonShape(int Number)
{
    if (Number == ToolButtonSeparator) return {TToolButtonStyle::Separator, 8, 22};
    if (Number == 1 || Number == 2 || Number == 52) return {TToolButtonStyle::DropDown, 34, 22};
    return {};
}

std::string ToolButtonHint(std::string_view MenuText, bool ShowHint, bool ShowShortCut)
{
    if (!ShowHint) return {};
    std::string hint = PlainMenuCaption(MenuText);
    const std::string_view key = MenuKeyPart(MenuText);
    if (ShowShortCut && !key.empty()) hint += " (" + std::string(key) + ")";
    return hint;
}

std::vector<int> ToolBarButtons(const std::vector<int>& List)
{
    std::vector<int> buttons;
    for (int n : List)
        if (n == ToolButtonSeparator || !ToolButtonAction(n).empty()) buttons.push_back(n);
    return buttons;
}

} // namespace qx
