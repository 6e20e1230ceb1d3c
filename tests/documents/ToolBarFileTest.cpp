/*
 * Tests the user toolbar file. LoadToolBarSettings fills UserToolBar1 and UserToolBar2 from the
 * Num keys of the [ToolBar1] and [ToolBar2] sections, and SaveMainSettings writes them back. When
 * both bars hold their defaults, the written file is compared byte for byte with default-bars.bar.
 * The tests also cover how each value is parsed, a bar left empty on purpose, and a bar switched
 * off in the main settings, which is neither read nor rewritten.
 */
#include "documents/MainSettings.h"
#include "documents/ToolBarFile.h"
#include "SettingsFolderTest.h"

#include <filesystem>

using namespace qx;
using qx::test::ReadBytes;
using qx::test::WriteBytes;

namespace {

class ToolBarFileTest : public qx::test::SettingsFolderTest {
protected:
    std::string Bar() const { return File(ToolBarFileName); }
};

} // namespace

TEST_F(ToolBarFileTest, WithoutABarFileBothBarsGetTheDefaultsAndTheFirstCloseWritesThem)
{
    LoadToolBarSettings(State);
    EXPECT_EQ(State.UserToolBar1, DefaultUserToolBar(1));
    EXPECT_EQ(State.UserToolBar2, DefaultUserToolBar(2));
    // Default bar 1 has 20 buttons, and default bar 2 starts with button 26.
    EXPECT_EQ(State.UserToolBar1.size(), 20u);
    EXPECT_EQ(State.UserToolBar2.front(), 26);
    SaveMainSettings(State);
    EXPECT_EQ(ReadBytes(Bar()), ReadBytes(qx::test::kSettingsData + "default-bars.bar"));

    // Loading and saving again is byte-identical.
    LoadToolBarSettings(State);
    SaveMainSettings(State);
    EXPECT_EQ(ReadBytes(Bar()), ReadBytes(qx::test::kSettingsData + "default-bars.bar"));
}

TEST_F(ToolBarFileTest, AButtonIsTheThreeCharactersAfterItsEqualsSignAndValuesThatAreNoCommandAreSkipped)
{
    // 1234 is 123 (no command); 0123 is 12, 0990 the separator, "12x4" no number.
    WriteBytes(Bar(), "[ToolBar1]\r\nNum1=5\r\nNum2=1234\r\nNum3=abc\r\nNum4=99\r\nNum5=83\r\nNum6=-1\r\n"
                      "NoValue\r\nNum7=\r\nNum8= 82 \r\nNum9=0\r\nNum10=98\r\nNum11=0123\r\nNum12=0990\r\n"
                      "Num13=12x4\r\n");
    LoadToolBarSettings(State);
    // Traced in order, 5 and 99 are kept; 83, 98, -1 and the empty and missing values are skipped;
    // " 82" gives 82; 0 is kept; "012" gives 12, and "099" gives the separator 99.
    EXPECT_EQ(State.UserToolBar1, (std::vector<int>{5, 99, 82, 0, 12, 99}));
    // A bar file without the bar's section: an empty bar.
    EXPECT_TRUE(State.UserToolBar2.empty());
}

TEST_F(ToolBarFileTest, AnEmptyBarStaysEmpty)
{
    LoadToolBarSettings(State);
    State.UserToolBar1.clear();
    SaveMainSettings(State);
    // An empty bar is written as its header with no keys, and reloading it gives an empty bar, not
    // the defaults.
    EXPECT_NE(ReadBytes(Bar()).find("[ToolBar1]\r\n\r\n"), std::string::npos);
    LoadToolBarSettings(State);
    EXPECT_TRUE(State.UserToolBar1.empty());
    EXPECT_EQ(State.UserToolBar2, DefaultUserToolBar(2));
}

TEST_F(ToolBarFileTest, ABarThatIsOffIsNeitherLoadedNorSaved)
{
    // LoadToolBar2=0 switches bar 2 off, so UserToolBar2 and UserToolBarTop2 keep their defaults
    // while UserToolBarTop is still read.
    WriteBytes(State.ProgramFile(IniFileName), "[ToolBar]\r\nLoadToolBar2=0\r\nUserToolBar2=0\r\nUserToolBarTop2=7\r\n"
                                               "UserToolBarTop=8\r\n");
    WriteBytes(Bar(), "[ToolBar2]\r\nNum1=3\r\nKept=as it is\r\n");
    LoadToolBarSettings(State);
    EXPECT_FALSE(State.Settings.ToolBar.LoadToolBar2);
    EXPECT_TRUE(State.Settings.ToolBar.UserToolBar2);        // not read while the bar is off
    EXPECT_EQ(State.Settings.ToolBar.UserToolBarTop2, 39);
    EXPECT_EQ(State.Settings.ToolBar.UserToolBarTop, 8);
    EXPECT_TRUE(State.UserToolBar1.empty());  // the file has no [ToolBar1]
    EXPECT_TRUE(State.UserToolBar2.empty());

    State.UserToolBar1 = {7, 99, 8};
    SaveMainSettings(State);
    TMemIniFile bar(Bar());
    TStringList lines;
    bar.ReadSectionValues("ToolBar2", lines);
    // [ToolBar2] keeps its lines, the unknown Kept key included, while [ToolBar1] is written from
    // UserToolBar1 with keys numbered from 1.
    EXPECT_EQ(lines.Text(), "Num1=3\r\nKept=as it is\r\n");
    bar.ReadSectionValues("ToolBar1", lines);
    EXPECT_EQ(lines.Text(), "Num1=7\r\nNum2=99\r\nNum3=8\r\n");
}
