/*
 * Tests the loading and saving of the main settings file in a per-test settings folder. Written
 * files are compared byte for byte with reference files, and numbers read from the file must end
 * up within the ranges from SettingsRanges. Other tests cover where the window opens and what
 * placement a save writes, and what happens when the program folder or a settings file can't be
 * used as a file. FakeForm takes the main form's place, so a test can see which settings it was
 * handed on load and what it stores into the state before a save.
 */
#include "documents/EditorEnvironment.h"
#include "documents/FileHistory.h"
#include "documents/MainSettings.h"
#include "documents/SettingsCodec.h"
#include "documents/SettingsRanges.h"
#include "documents/ToolBarFile.h"
#include "platform/Cp932.h"
#include "SettingsFolderTest.h"
#include "support/Fifo.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace qx;
using qx::test::ReadBytes;
using qx::test::TempDir;
using qx::test::WriteBytes;

namespace {

class MainSettingsTest : public qx::test::SettingsFolderTest {
protected:
    // Ini is the path File gives for IniFileName, the file all these tests read and write.
    std::string Ini() const { return File(IniFileName); }
};

// A main form that records what it was given and answers with a fixed placement.
class FakeForm : public TMainFormSettings {
public:
    // ApplyMainSettings keeps a copy of the settings so a test can check what the load handed
    // over; CollectMainSettings writes StatusBarShown into the state, which a save must pick up
    // before it writes.
    void ApplyMainSettings(const TGlobalState& state) override { Applied = state.Settings; }
    void CollectMainSettings(TGlobalState& state) override { state.Settings.StatusBar.StatusBar = StatusBarShown; }
    // The placement read as Left 5, Top 6, Height 700, Width 800, which the close-time cases below
    // expect for a window that isn't maximized.
    TWindowPlacement CurrentPlacement() const override { return {5, 6, 700, 800}; }
    bool IsMaximized() const override { return Maximized; }

    TMainSettings Applied;
    bool StatusBarShown = true;
    bool Maximized = false;
};

} // namespace

TEST_F(MainSettingsTest, AFirstStartLeavesTheHeaderAndApplication)
{
    FakeForm form;
    // HotKey is set to a marker so that the check below proves the load handed the form the
    // defaults rather than leaving it alone.
    form.Applied.Basic.HotKey = "none yet";
    LoadMainSettings(State, &form);
    EXPECT_EQ(ReadBytes(Ini()), ReadBytes(qx::test::kSettingsData + "first-start.ini"));
    EXPECT_EQ(form.Applied.Basic.HotKey, "Ctrl+F1");  // the form is given the defaults

    // Starting again changes nothing: the header is there once.
    LoadMainSettings(State, &form);
    EXPECT_EQ(ReadBytes(Ini()), ReadBytes(qx::test::kSettingsData + "first-start.ini"));

    // A header removed by hand comes back, once.
    const std::string withHeader = ReadBytes(Ini());
    // Everything before "[Application]" is cut away, dropping the header; the next load must add
    // it back once, so the file matches the reference again.
    WriteBytes(Ini(), withHeader.substr(withHeader.find("[Application]")));
    LoadMainSettings(State, &form);
    EXPECT_EQ(ReadBytes(Ini()), ReadBytes(qx::test::kSettingsData + "first-start.ini"));
}

TEST_F(MainSettingsTest, EveryKeySurvivesLoadAndSaveAndUnknownKeysStay)
{
    WriteBytes(Ini(), ReadBytes(qx::test::kSettingsData + "all-keys.ini"));
    // LoadToolBarSettings also runs, because the [ToolBar] values such as UserToolBarTop2 are read
    // there.
    LoadMainSettings(State);
    LoadToolBarSettings(State);
    const TMainSettings& s = State.Settings;

    // A sample of every kind of value, decoded.
    EXPECT_EQ(s.Window.WindowPosition, 3);
    EXPECT_EQ(s.Window.Width, 780);
    EXPECT_EQ(s.Basic.HotKey, "Shift+Ctrl+F2");
    EXPECT_FALSE(s.Basic.NotExecute);
    EXPECT_EQ(s.Project.FontColor, 0x00804020);
    EXPECT_EQ(s.Project.BackGroundColor, clInfoBk);
    EXPECT_EQ(Cp932ToUtf8(s.Project.FontName), "ＭＳ ゴシック");
    EXPECT_EQ(s.Project.FontStyle, (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
    // The file name is compared as raw bytes, while the font names are CP932 and go through
    // Cp932ToUtf8.
    EXPECT_EQ(s.Project.LastProjectFile, "/home/u/プロジェクト.qxp");  // a file name, bytes as they are
    EXPECT_EQ(s.ToolBar.UserToolBarTop2, 6);
    EXPECT_EQ(s.Option.UserFilter1, "");
    EXPECT_EQ(s.Option.UserFilter3, "  x ");
    EXPECT_EQ(Cp932ToUtf8(s.Option.InyouString2), "》");
    EXPECT_EQ(s.Option.TabStyle, 2);
    EXPECT_EQ(s.MouseWheel.MouseWheelScroll, 3);
    EXPECT_TRUE(s.HideOption.MinimizeToTray);
    EXPECT_EQ(std::filesystem::current_path(), "/");  // DirIndex 1: back to LastDirPath

    // Saved over the same file: every byte as it was, the keys of the options dialog, the hidden
    // options and the unknown section included.
    SaveMainSettings(State);
    EXPECT_EQ(ReadBytes(Ini()), ReadBytes(qx::test::kSettingsData + "all-keys.ini"));

    // Saved into a folder without settings: what the main writer writes, in its order.
    TempDir other;
    // Pointing ProgramFolder at an empty folder makes the save start from no file, so nothing from
    // all-keys.ini can be kept.
    State.ProgramFolder = other.Path() + "/";
    SaveMainSettings(State);
    EXPECT_EQ(ReadBytes(Ini()), ReadBytes(qx::test::kSettingsData + "all-keys-fresh.ini"));
}

TEST_F(MainSettingsTest, MissingKeysAndBadNumbersGiveDefaults)
{
    // Each value is bad in its own way: a word for a number, a "$" number, an unknown colour name,
    // an empty size, and "no" and 2 for flags.
    WriteBytes(Ini(), "[Window]\r\nWidth=wide\r\nHeight=$20\r\n[Project]\r\nFontColor=\"clNoSuchColour\"\r\n"
                      "FontSize=\r\n[StatusBar]\r\nStatusBar=no\r\nHintBar=2\r\n");
    // Both values differ from the defaults, so the checks below prove the load starts over from
    // the defaults.
    State.Settings.Window.Width = 1;     // leftovers of an earlier load do not count
    State.Settings.Basic.UseTray = false;
    LoadMainSettings(State);
    const TMainSettings& s = State.Settings;
    EXPECT_EQ(s.Window.Width, 600);
    // "$20" is taken as hexadecimal: 0x20 is 32.
    EXPECT_EQ(s.Window.Height, 32);
    EXPECT_EQ(s.Project.FontColor, clBlack);
    EXPECT_EQ(s.Project.FontSize, 9);
    EXPECT_TRUE(s.StatusBar.StatusBar);
    EXPECT_TRUE(s.StatusBar.HintBar);
    // UseTray isn't in the file, so it comes back as the default true.
    EXPECT_TRUE(s.Basic.UseTray);
}

TEST_F(MainSettingsTest, PlacementWrittenAtCloseFollowsWindowPosition)
{
    struct Case {
        int position;
        bool maximized;
        const char* expected;  // the [Window] lines
    };
    // Position 1 always writes the fixed place 0, 0, 470, 600 with Maximized=0. Position 2 writes
    // the form's placement, or the fixed place with Maximized=1 when maximized. Position 3 writes
    // the stored 1, 2, 3, 4 with Maximized=0 even though true is stored. Position 7 writes no
    // placement at all.
    const Case cases[] = {
        {1, true, "Left=0\r\nTop=0\r\nHeight=470\r\nWidth=600\r\nMaximized=0\r\nWindowPosition=1\r\n"},
        {2, true, "Left=0\r\nTop=0\r\nHeight=470\r\nWidth=600\r\nMaximized=1\r\nWindowPosition=2\r\n"},
        {2, false, "Left=5\r\nTop=6\r\nHeight=700\r\nWidth=800\r\nMaximized=0\r\nWindowPosition=2\r\n"},
        {3, true, "Left=1\r\nTop=2\r\nHeight=3\r\nWidth=4\r\nMaximized=0\r\nWindowPosition=3\r\n"},
        {7, false, "WindowPosition=7\r\n"},
    };
    for (const Case& c : cases) {
        // The file is removed each round so that lines of an earlier case can't stay in [Window].
        std::filesystem::remove(Ini());
        // The Window fields run WindowPosition, Left, Top, Height, Width, Maximized, as case 3
        // shows by writing 1, 2, 3, 4 back.
        State.Settings.Window = {c.position, 1, 2, 3, 4, true};
        FakeForm form;
        form.Maximized = c.maximized;
        SaveMainSettings(State, &form);
        TStringList lines;
        TMemIniFile(Ini()).ReadSectionValues("Window", lines);
        EXPECT_EQ(lines.Text(), c.expected) << c.position;
    }
}

TEST(WindowPlacement, TheStartPlaceIsKeptOnAScreen)
{
    // WindowPosition 1 opens at the fixed default place, whatever is stored.
    EXPECT_EQ(StartPlacement({1, 900, 800, 300, 400, false}), TWindowPlacement{});
    EXPECT_EQ(StartPlacement({2, 900, 800, 300, 400, false}), (TWindowPlacement{900, 800, 300, 400}));
    // Two screens side by side, the left one with a panel of 30 pixels at its top.
    const std::vector<TWindowPlacement> screens = {{0, 30, 1050, 1600}, {1600, 0, 1080, 1920}};
    // Past the right edge: the second screen ends at 1600 + 1920 = 3520, so a window 600 wide
    // starting at 3400 moves to 3520 - 600 = 2920. A window larger than its screen shrinks to that
    // screen.
    const struct {
        const char* Name;
        TWindowPlacement In, Out;
    } cases[] = {
        {"on the screen", {100, 100, 470, 600}, {100, 100, 470, 600}},
        {"title bar under the panel", {0, 0, 470, 600}, {0, 30, 470, 600}},
        {"above the screen", {100, -20, 470, 600}, {100, 30, 470, 600}},
        {"on the second screen", {1700, 50, 470, 600}, {1700, 50, 470, 600}},
        {"past the right edge", {3400, 50, 470, 600}, {2920, 50, 470, 600}},
        {"left of every screen", {-900, 200, 470, 600}, {0, 200, 470, 600}},
        {"larger than its screen", {10, 40, 2000, 1700}, {0, 30, 1050, 1600}},
    };
    for (const auto& c : cases) EXPECT_EQ(KeepOnScreens(c.In, screens), c.Out) << c.Name;
    // With no screens the placement comes back unchanged.
    EXPECT_EQ(KeepOnScreens({5, -20, 1, 1}, {}), (TWindowPlacement{5, -20, 1, 1}));
}

TEST_F(MainSettingsTest, TheFormStoresItsValuesBeforeTheWrite)
{
    FakeForm form;
    form.StatusBarShown = false;
    SaveMainSettings(State, &form);
    // "0" proves CollectMainSettings ran before the file was written.
    EXPECT_EQ(TMemIniFile(Ini()).ReadString("StatusBar", "StatusBar", ""), "0");
}

// Numbers that become sizes, counts or allocations are brought within their ranges when they are read,
// whatever the file holds; a value that is no 32-bit number keeps the default.
TEST_F(MainSettingsTest, HostileNumbersAreReadWithinTheirRanges)
{
    struct TKey {
        const char* Section;
        const char* Key;
        TIntRange Range;
        int Default;
        // Read picks the value out of the global state or out of the editor environment, since the
        // EditorEnvironment keys are read from qxeenv0.ini by LoadEnvironmentFile.
        std::function<int(const TGlobalState&, const TEditorEnvironment&)> Read;
    };
    using S = const TGlobalState&;
    using E = const TEditorEnvironment&;
    const std::vector<TKey> keys = {
        {"Window", "Left", kScreenPositions, 0, [](S s, E) { return s.Settings.Window.Left; }},
        {"Window", "Height", kWindowSizes, 470, [](S s, E) { return s.Settings.Window.Height; }},
        {"Project", "FontSize", kFontSizes, 9, [](S s, E) { return s.Settings.Project.FontSize; }},
        {"Project", "ManagerWidth", kWindowSizes, 135, [](S s, E) { return s.Settings.Project.ManagerWidth; }},
        {"ClipBoardViewer", "ClipHistoryBuffers", kClipHistoryBytes, 102400,
         [](S s, E) { return s.Settings.ClipBoardViewer.ClipHistoryBuffers; }},
        {"Option", "FileHistoryNumber", kMenuEntries, 8, [](S s, E) { return s.Settings.Option.FileHistoryNumber; }},
        {"MouseWheel", "MouseWheelScroll", kWheelRows, 1, [](S s, E) { return s.Settings.MouseWheel.MouseWheelScroll; }},
        {"ToolBar", "UserToolBarTop2", kScreenPositions, 39, [](S s, E) { return s.Settings.ToolBar.UserToolBarTop2; }},
        {"Printer", "FontSize", kFontSizes, 10, [](S s, E) { return s.Settings.Printer.FontSize; }},
        {"Printer", "BottomMargin", kMargins, 15, [](S s, E) { return s.Settings.Printer.BottomMargin; }},
        {"Printer", "PreviewFormWidth", kWindowSizes, 500, [](S s, E) { return s.Settings.Printer.PreviewFormWidth; }},
        {"EditorEnvironment", "FontSize", kFontSizes, 11, [](S, E e) { return e.FontSize; }},
        {"EditorEnvironment", "WrapByte", kWrapColumns, 70, [](S, E e) { return e.WrapByte; }},
        {"EditorEnvironment", "BackUpFamily", kBackupGenerations, 1, [](S, E e) { return e.BackUpFamily; }},
        {"EditorEnvironment", "ColumnLineByte1", kGuideColumns, 70, [](S, E e) { return e.ColumnLineByte1; }},
        {"EditorEnvironment", "TabSpaceCount", kTabWidths, 4, [](S, E e) { return e.TabSpaceCount; }},
    };
    enum TRead { Clamped, Max, Default };  // the number brought within the range, the range's end, the default
    const struct {
        const char* Text;
        TRead Expected;
    } values[] = {{"0", Clamped}, {"-1", Clamped}, {"123456789", Max}, {"2147483647", Max}, {"-2147483648", Clamped},
                  {"99999999999", Default}, {"nan", Default}, {"$7FFFFFFF", Max}};
    for (const auto& v : values) {
        std::map<std::string, std::string> sections;
        // Every key gets the same text each round; std::map groups the lines by section name.
        for (const TKey& k : keys) sections[k.Section] += std::string(k.Key) + "=" + v.Text + "\r\n";
        std::string ini, environment;
        for (const auto& [name, lines] : sections)
            (name == "EditorEnvironment" ? environment : ini) += "[" + name + "]\r\n" + lines;
        WriteBytes(Ini(), ini);
        WriteBytes(File("qxeenv0.ini"), environment);
        LoadMainSettings(State);
        LoadToolBarSettings(State);
        // The ToolBar and Printer keys are read by their own loaders, so all three loaders run
        // before the check.
        LoadPrinterSettings(State);
        const std::optional<TEditorEnvironment> env = LoadEnvironmentFile(File("qxeenv0.ini"));
        ASSERT_TRUE(env);
        for (const TKey& k : keys) {
            // For Clamped the expected value is the text as a number, clamped: "0" for FontSize
            // becomes the Min of kFontSizes.
            const int expected = v.Expected == Default ? k.Default
                                 : v.Expected == Max ? k.Range.Max
                                                     : std::clamp(std::atoi(v.Text), k.Range.Min, k.Range.Max);
            EXPECT_EQ(k.Read(State, *env), expected) << k.Section << "." << k.Key << "=" << v.Text;
        }
    }
}

TEST_F(MainSettingsTest, AnUnwritableProgramFolderNeverStopsTheProgram)
{
    // A plain file where the program folder should be makes every path under it unusable for
    // reading and writing.
    WriteBytes(Dir.File("plain"), "not a folder");
    State.ProgramFolder = Dir.File("plain") + "/";
    State.Settings.Option.InyouString1 = "#";
    EXPECT_NO_THROW(LoadMainSettings(State));
    EXPECT_EQ(State.Settings.Option.InyouString1, ">");  // defaults
    EXPECT_NO_THROW(LoadToolBarSettings(State));
    EXPECT_NO_THROW(SaveMainSettings(State));
    EXPECT_NO_THROW(SaveFindSettings(State));
    EXPECT_NO_THROW(AddFileHistory(State, "/tmp/a.txt"));
    // SaveFavorites reports the failed write by returning false rather than throwing.
    EXPECT_FALSE(SaveFavorites(State, State.FavoriteList));
    // The plain file keeps its bytes, so no write went into it.
    EXPECT_EQ(ReadBytes(Dir.File("plain")), "not a folder");

    // A settings file that cannot be read is not overwritten.
    Use(Dir);
    // A directory in place of the settings file can't be read, so the load gives defaults and the
    // save must leave the directory.
    std::filesystem::create_directory(Ini());
    State.Settings.Option.InyouString1 = "#";
    EXPECT_NO_THROW(LoadMainSettings(State));
    EXPECT_EQ(State.Settings.Option.InyouString1, ">");
    EXPECT_NO_THROW(SaveMainSettings(State));
    EXPECT_TRUE(std::filesystem::is_directory(Ini()));
}

TEST_F(MainSettingsTest, SettingsFilesThatArePipesGiveDefaultsAndStay)
{
    // Each settings file linked to a pipe (or a device: a "History" linked to /dev/null switches the
    // history off). Reading must neither wait for a writer nor read for ever, and no write may put a
    // regular file in the pipe's place.
    qx::test::MakeFifo(Dir.File("pipe"));
    for (const std::string_view name : {IniFileName, ToolBarFileName, HistoryFileName, FavoriteFileName})
        ASSERT_EQ(::symlink("pipe", File(name).c_str()), 0);
    // Stop must return false; true is reported as a wait on the pipe.
    qx::test::FifoWatchdog watchdog(Dir.File("pipe"));
    State.Settings.Option.InyouString1 = "#";
    LoadMainSettings(State);
    EXPECT_EQ(State.Settings.Option.InyouString1, ">");
    LoadToolBarSettings(State);
    // A bar file that can't be read gives bar 1 its default buttons.
    EXPECT_EQ(State.UserToolBar1, DefaultUserToolBar(1));
    SaveMainSettings(State);
    EXPECT_FALSE(SaveUserToolBar(State, 1));
    AddFileHistory(State, "/tmp/a.txt");
    EXPECT_FALSE(SaveFileHistory(State));
    EXPECT_FALSE(LoadFavorites(State));
    State.FavoriteList.Add("/tmp/a.txt");
    EXPECT_FALSE(SaveFavorites(State, State.FavoriteList));
    EXPECT_FALSE(watchdog.Stop()) << "waited on the pipe";
    // After every load and save each name is still a link and the pipe is still a FIFO.
    for (const std::string_view name : {IniFileName, ToolBarFileName, HistoryFileName, FavoriteFileName}) {
        struct stat st;
        EXPECT_EQ(::lstat(File(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
    }
    struct stat st;
    EXPECT_EQ(::lstat(Dir.File("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(MainSettingsTest, KeysAddedLaterLandInTheirOwnSection)
{
    // The first load and save write the main file; the later saves then add their sections to it.
    LoadMainSettings(State);
    SaveMainSettings(State);
    State.Settings.Find.MatchCase = true;
    SaveFindSettings(State);        // [Search] appears at the end
    SaveDateTimeFormats(State);     // [DateTime] after it
    State.Settings.Grep.GrepSubDir = true;
    SaveGrepSettings(State);        // joins [Search], before [DateTime]

    const std::string bytes = ReadBytes(Ini());
    // GrepFuzzy and GrepSubDir are added at the end of [Search], ahead of the blank line and
    // [DateTime] that the date-time save appended.
    const std::string search = "[Search]\r\nMatchCase=1\r\nWholeWord=0\r\nNoMatchZenkaku=0\r\nIncludeCRLF=0\r\n"
                               "Escape=0\r\nDirection=0\r\nGrepFuzzy=0\r\nGrepSubDir=1\r\n\r\n[DateTime]\r\n";
    EXPECT_NE(bytes.find(search), std::string::npos) << bytes;
    // [Cursor] appears once, before [Search], so the later saves didn't write the main sections
    // again.
    EXPECT_EQ(bytes.find("[Cursor]"), bytes.rfind("[Cursor]"));
    EXPECT_LT(bytes.find("[Cursor]"), bytes.find("[Search]"));
    // The last "\r\n\r\n" sits at the very end, so the file ends with a blank line after its last
    // section.
    EXPECT_EQ(bytes.rfind("\r\n\r\n"), bytes.size() - 4);
}

TEST_F(MainSettingsTest, DialogPairsRoundTrip)
{
    TGlobalState& s = State;
    // Format2 is empty and Format3 has spaces at both ends, so the reload must keep empty strings
    // and outer spaces as they are.
    s.Settings.DateTime = {true, "a", "", "  c "};
    s.Settings.Command.CloseDialog = true;
    s.Settings.WordAssistant.CloseDialog = true;
    s.Settings.Printer.FontName = Utf8ToCp932("ＭＳ ゴシック");
    s.Settings.Printer.Header = "";
    s.Settings.Printer.ColumnCount = 3;
    s.Settings.Printer.WrapOptionUsed = true;
    s.Settings.Printer.TabSpaceCount = 6;
    s.Settings.Find = {true, true, true, true, true, 1};
    s.Settings.Grep = {true, true};
    // The second entry has outer spaces, which the reload must keep.
    s.FindHistory.SetText("find 1\r\n  find 2 \r\n");
    s.ReplaceHistory.SetText("with\r\n");
    s.GrepHistory.SetText("pattern\r\n");
    s.GrepFiles.SetText("/src/*.c\r\n*.h\r\n");
    SaveDateTimeFormats(s);
    SaveCommandDialogSettings(s);
    SaveWordAssistantSettings(s);
    SavePrinterSettings(s);
    SaveReplaceSettings(s);
    SaveGrepSettings(s);

    // The font and the list texts are copied before the loads overwrite the state.
    const std::string printerFont = s.Settings.Printer.FontName;
    auto histories = {&TGlobalState::FindHistory, &TGlobalState::ReplaceHistory, &TGlobalState::GrepHistory,
                      &TGlobalState::GrepFiles};
    std::vector<std::string> texts;
    for (auto list : histories) texts.push_back((s.*list).Text());
    Use(Dir);
    LoadDateTimeFormats(s);
    LoadCommandDialogSettings(s);
    LoadWordAssistantSettings(s);
    LoadPrinterSettings(s);
    LoadReplaceSettings(s);
    LoadGrepSettings(s);
    EXPECT_EQ(s.Settings.DateTime.Format3, "  c ");
    EXPECT_EQ(s.Settings.DateTime.Format2, "");
    EXPECT_TRUE(s.Settings.DateTime.UserFormat);
    EXPECT_TRUE(s.Settings.Command.CloseDialog);
    EXPECT_TRUE(s.Settings.WordAssistant.CloseDialog);
    EXPECT_EQ(s.Settings.Printer.FontName, printerFont);
    EXPECT_EQ(s.Settings.Printer.Header, "");
    EXPECT_EQ(s.Settings.Printer.ColumnCount, 3);
    EXPECT_TRUE(s.Settings.Printer.WrapOptionUsed);
    EXPECT_EQ(s.Settings.Printer.TabSpaceCount, 6);
    // The default is 4, so reading back 6 can't pass by chance.
    EXPECT_EQ(TPrinterSettings{}.TabSpaceCount, 4);
    EXPECT_EQ(s.Settings.Find.Direction, 1);
    EXPECT_TRUE(s.Settings.Find.Escape);
    EXPECT_TRUE(s.Settings.Grep.GrepSubDir);
    std::size_t i = 0;
    for (auto list : histories) EXPECT_EQ((s.*list).Text(), texts[i++]);

    // Only 1, 2 and 3 columns are taken.
    for (const char* count : {"5", "0", "-1", "x"}) {
        TMemIniFile ini(Ini());
        ini.WriteString("Printer", "ColumnCount", count);
        ini.UpdateFile();
        LoadPrinterSettings(s);
        // Each rejected count falls back to 1.
        EXPECT_EQ(s.Settings.Printer.ColumnCount, 1) << count;
    }
}
