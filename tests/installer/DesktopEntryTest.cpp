/*
 * Checks the desktop entry writer: how one Exec argument is quoted and escaped, how a command line
 * is split into arguments, how a whole entry is laid out from its name, program, arguments and
 * folder, and how a shipped entry is read so that its field codes and its other keys carry over
 * into the written one. The expected strings are C++ literals, so each backslash that stands in
 * the file appears doubled in the source.
 */
#include "installer/DesktopEntry.h"

#include <gtest/gtest.h>

using namespace qx;

// Each case goes through two layers: Exec quoting puts double quotes around anything with a blank,
// quote, dollar, backtick, backslash, apostrophe or semicolon and puts a backslash before the
// quote, dollar, backtick and backslash; the file format then doubles every backslash. So one
// backslash in "C:\x" becomes four in the file. A percent sign is doubled whether or not the
// argument is quoted, and an empty argument is written as two quotes.
TEST(DesktopExecArgument, QuotesReservedCharactersAndEscapesForTheFileFormat)
{
    struct Case {
        const char* argument;
        const char* written;  // as it stands in the .desktop file
    };
    const Case cases[] = {
        {"/opt/tool/QxEditor", "/opt/tool/QxEditor"},
        {"/home/u/My Apps/tool", "\"/home/u/My Apps/tool\""},
        {"", "\"\""},
        {"a\"b", "\"a\\\\\"b\""},          // \" inside quotes, then the backslash doubled by the file format
        {"$HOME", "\"\\\\$HOME\""},
        {"`x`", "\"\\\\`x\\\\`\""},
        {"C:\\x", "\"C:\\\\\\\\x\""},      // one backslash: \\ for Exec, \\\\ in the file
        {"100%", "100%%"},
        {"50% off", "\"50%% off\""},
        {"it's", "\"it's\""},
        {"a;b", "\"a;b\""},
        {"ファイル.txt", "ファイル.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(DesktopExecArgument(c.argument), c.written);
    }
}

// Blanks separate the arguments and runs of them are dropped. Quotes group text and are themselves
// dropped, and a quoted part joins the unquoted text next to it: x"y z"w gives "xy zw". A bare
// pair of quotes gives one empty argument, and an empty line gives no arguments.
TEST(SplitArguments, ReadsBlanksAndQuotesLikeTheOriginalCommandLine)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitArguments(""), V{});
    EXPECT_EQ(SplitArguments("  /R  a.txt "), (V{"/R", "a.txt"}));
    EXPECT_EQ(SplitArguments("\"read me.txt\" /J 10"), (V{"read me.txt", "/J", "10"}));
    EXPECT_EQ(SplitArguments("x\"y z\"w \"\""), (V{"xy zw", ""}));
}

TEST(FormatDesktopEntry, WritesNameExecAndPath)
{
    // The program path has a blank, so Exec quotes it, and it quotes "read me.txt" as well, while
    // "/R" stays bare. Name and Path get no Exec quoting, and the Japanese name passes through
    // unchanged.
    const TDesktopEntry entry{"Qx エディタ", "/home/u/My Apps/QxEditor", {"/R", "read me.txt"}, "/home/u/My Apps/"};
    EXPECT_EQ(FormatDesktopEntry(entry),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Qx エディタ\n"
              "Exec=\"/home/u/My Apps/QxEditor\" /R \"read me.txt\"\n"
              "Path=/home/u/My Apps/\n");
    // A leading blank in a value is written as \s and a backslash is doubled, following the file
    // format's string escapes. Path gets the same doubling of the backslash.
    const TDesktopEntry odd{" lead\\name", "/t", {}, "/a\\b"};
    const std::string text = FormatDesktopEntry(odd);
    EXPECT_NE(text.find("Name=\\slead\\\\name\n"), std::string::npos);
    EXPECT_NE(text.find("Path=/a\\\\b\n"), std::string::npos);
}

// The reader accepts CRLF line ends and comment lines and takes keys only from the [Desktop Entry]
// group, so the action group's Exec and Categories are not read. What follows the program on Exec
// becomes ExecArguments. Lines keeps only the keys that the writer does not produce itself: Type,
// Name, Name[ja], Exec, TryExec and Icon are dropped here.
TEST(FormatDesktopEntry, CarriesTheShippedEntrysKeysAndItsFieldCodes)
{
    // The product's own entry, as a distribution's install lays it out.
    const TShippedEntry shipped = ReadShippedEntry("# the program\r\n"
                                                   "[Desktop Entry]\r\n"
                                                   "Type=Application\n"
                                                   "Name=QxEditor\n"
                                                   "Name[ja]=キューエックス\n"
                                                   "GenericName[ja]=テキストエディタ\n"
                                                   "Exec=QxEditor %F\n"
                                                   "TryExec=QxEditor\n"
                                                   "Icon=QxEditor\n"
                                                   "Terminal=false\n"
                                                   "MimeType=text/plain;\n"
                                                   "\n"
                                                   "[Desktop Action New]\n"
                                                   "Exec=QxEditor --new\n"
                                                   "Categories=Other;\n");
    EXPECT_EQ(shipped.ExecArguments, "%F");
    EXPECT_EQ(shipped.Lines, (std::vector<std::string>{"GenericName[ja]=テキストエディタ", "Terminal=false", "MimeType=text/plain;"}));

    // The fifth field supplies the Icon line. The entry keeps its own order (Type, Name, Exec,
    // Path, Icon), puts the shipped "%F" after its own arguments on Exec, and then writes the
    // shipped Lines in the order they were read.
    const TDesktopEntry entry{"QxEditor", "/home/u/My Apps/QxEditor", {"/R"}, "/home/u/My Apps/", "QxEditor", shipped};
    EXPECT_EQ(FormatDesktopEntry(entry),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=QxEditor\n"
              "Exec=\"/home/u/My Apps/QxEditor\" /R %F\n"
              "Path=/home/u/My Apps/\n"
              "Icon=QxEditor\n"
              "GenericName[ja]=テキストエディタ\n"
              "Terminal=false\n"
              "MimeType=text/plain;\n");

    // The program's place in the shipped Exec line, quoted or not, and what stands after it.
    const struct {
        const char* Exec;
        const char* Arguments;
    } execs[] = {{"Exec=QxEditor", ""}, {"Exec=QxEditor  --x \"%f\"", "--x \"%f\""}, {"Exec=\"/opt/a b/QxEditor\" %U", "%U"},
                 {"Exec = QxEditor %F", "%F"}};
    // The program may be bare or quoted, and there may be blanks around '='. Blanks between the
    // program and its arguments are dropped, but the quotes inside the arguments are kept, as in
    // --x "%f".
    for (const auto& e : execs)
        EXPECT_EQ(ReadShippedEntry(std::string("[Desktop Entry]\n") + e.Exec + "\n").ExecArguments, e.Arguments) << e.Exec;
}
