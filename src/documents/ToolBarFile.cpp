/*
 * Loads and saves the user tool bar settings. The [ToolBar] keys of the ini file go through one
 * key list, ToolBarKeys, which is run with a reader on load and with a writer on save, so both
 * directions use the same keys. LoadToolBarSettings resets the settings, reads them, and only then
 * fills the two button lists, because the LoadToolBar flags decide whether each list comes from
 * the bar file, comes from the default layout, or is cleared. SaveUserToolBar writes one bar's
 * list to its own section, named by BarSection.
 */
#include "documents/ToolBarFile.h"

#include "documents/SettingsFile.h"
#include "documents/SettingsRanges.h"

#include <filesystem>
#include <system_error>

namespace qx {

namespace {

// [ToolBar] of "QxEditor.ini": one list for reading and writing.
struct ToolBarKeys {
    // Each LoadToolBar flag is handled before the keys it guards. With a reader, the flag just
    // read decides whether that bar's three keys are read at all.
    template <class K, class S> void operator()(K& k, S& s) const
    {
        k.Bool("LoadToolBar1", s.LoadToolBar1);
        if (s.LoadToolBar1) {
            k.Bool("UserToolBar", s.UserToolBar);
            k.Int("UserToolBarLeft", s.UserToolBarLeft, kScreenPositions);
            k.Int("UserToolBarTop", s.UserToolBarTop, kScreenPositions);
        }
        k.Bool("LoadToolBar2", s.LoadToolBar2);
        if (s.LoadToolBar2) {
            k.Bool("UserToolBar2", s.UserToolBar2);
            k.Int("UserToolBarLeft2", s.UserToolBarLeft2, kScreenPositions);
            k.Int("UserToolBarTop2", s.UserToolBarTop2, kScreenPositions);
        }
        k.Bool("DragAndDrop", s.DragAndDrop);
        k.Bool("ButtonFlat", s.ButtonFlat);
        k.Int("BarStyle", s.BarStyle);
        k.Bool("ToolTipHintShow", s.ToolTipHintShow);
        k.Bool("ToolTipShortCut", s.ToolTipShortCut);
        k.Bool("ToolBarFold", s.ToolBarFold);
    }
};

std::string BarSection(int bar)
{
    return "ToolBar" + std::to_string(bar);
}

// Any bar number other than 1 selects the second list.
std::vector<int>& BarButtons(TGlobalState& state, int bar)
{
    return bar == 1 ? state.UserToolBar1 : state.UserToolBar2;
}

const std::vector<int>& BarButtons(const TGlobalState& state, int bar)
{
    return bar == 1 ? state.UserToolBar1 : state.UserToolBar2;
}

} // namespace

bool IsToolButtonValue(int value)
{
    // So 0..82 and 99 pass, while 83..98, negatives and 100 or more are rejected.
    return (value >= 0 && value <= LastToolCommandIndex) || value == ToolButtonSeparator;
}

const std::vector<int>& DefaultUserToolBar(int bar)
{
    static const std::vector<int> bar1{0, 1, 99, 3, 4, 99, 6, 99, 9, 99,
                                       12, 13, 99, 14, 15, 16, 18, 99, 38, 41};
    static const std::vector<int> bar2{26, 27, 28, 99, 34, 99, 47, 50, 56, 99,
                                       48, 58, 59, 99, 64, 99, 66, 99, 72, 11};
    return bar == 1 ? bar1 : bar2;
}

void LoadToolBarSettings(TGlobalState& state)
{
    TToolBarSettings& settings = state.Settings.ToolBar;
    // The reset comes first so that a missing ini file or missing keys leave the TToolBarSettings
    // defaults.
    settings = TToolBarSettings();
    if (const auto ini = OpenSettingsFile(state.ProgramFile(IniFileName))) {
        TKeyReader reader(*ini, "ToolBar");
        ToolBarKeys{}(reader, settings);
    }

    const std::string barPath = state.ProgramFile(ToolBarFileName);
    std::error_code ignored;
    // The error code keeps exists from throwing, and an error counts as no file, which falls back
    // to the default layouts.
    const auto barFile = std::filesystem::exists(barPath, ignored) ? OpenSettingsFile(barPath) : std::nullopt;
    for (int bar : {1, 2}) {
        std::vector<int>& buttons = BarButtons(state, bar);
        // A bar that is not loaded gets no buttons, even when the bar file has its section.
        if (!(bar == 1 ? settings.LoadToolBar1 : settings.LoadToolBar2)) {
            buttons.clear();
            continue;
        }
        // If the bar file exists but lacks this bar's section, the bar is empty rather than given
        // the default layout.
        buttons = barFile ? ReadUserToolBar(*barFile, bar) : DefaultUserToolBar(bar);
    }
}

void WriteToolBarSettings(TMemIniFile& ini, const TToolBarSettings& settings)
{
    TKeyWriter writer(ini, "ToolBar");
    ToolBarKeys{}(writer, settings);
}

std::vector<int> ReadUserToolBar(const TMemIniFile& ini, int bar)
{
    TStringList lines;
    ini.ReadSectionValues(BarSection(bar), lines);
    std::vector<int> buttons;
    for (const std::string& line : lines.Items()) {
        if (line.find('=') == std::string::npos) continue;
        int value;
        // Blanks are trimmed after the cut, so "Num3= 99" reads " 99" and gives 99, a separator.
        if (TryStrToInt(TrimBlanks(IniLineValue(line).substr(0, 3)), value) && IsToolButtonValue(value))
            buttons.push_back(value);
    }
    return buttons;
}

bool SaveUserToolBar(const TGlobalState& state, int bar)
{
    auto ini = OpenSettingsFile(state.ProgramFile(ToolBarFileName));
    if (!ini) return false;
    WriteApplicationSection(*ini, true);
    const std::string section = BarSection(bar);
    // Erasing before adding drops stale NumN keys left by a longer earlier bar.
    ini->EraseSection(section);
    ini->AddSection(section);
    const std::vector<int>& buttons = BarButtons(state, bar);
    // Keys are numbered from 1 in button order: the first button is Num1.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        ini->WriteInteger(section, "Num" + std::to_string(i + 1), buttons[i]);
    return WriteSettingsFile(*ini, kToolBarSettingsTitle);
}

} // namespace qx
