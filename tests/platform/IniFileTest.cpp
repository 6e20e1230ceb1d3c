/*
 * Exercises TMemIniFile, which holds an ini file's sections and lines in memory, finds sections
 * and keys by SameText and writes the whole text back in CRLF form through UpdateFile. The tests
 * cover reading a hand-edited file, parsing integers and booleans, and section edits. A seeded
 * random run checks every change against a simple line-by-line model. Others cover writing through
 * symbolic links and raising on failure. The last test checks IsIniWithoutSections and
 * ReadSettingsIniBytes, which decide whether a settings file counts as damaged.
 */
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/SettingsBytes.h"
#include "support/Bytes.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>
#include <unistd.h>

using namespace qx;
using qx::test::ReadBytes;
using qx::test::RunUnprivileged;
using qx::test::TempDir;
using qx::test::WriteBytes;

namespace {
// Folder of the fixture files, given to the build as a macro.
const std::string kData = QX_TEST_DATA;
} // namespace

TEST(TMemIniFile, ReadsAHandEditedFileAndWritesItBackInCanonicalForm)
{
    TempDir dir;
    const std::string path = dir.File("messy.ini");
    // The fixture is copied first, so UpdateFile overwrites the copy and never the fixture.
    WriteBytes(path, ReadBytes(kData + "/ini/messy.ini"));
    TMemIniFile ini(path);
    // The file's section is spelled "Basic", so "BASIC" finds it only because section names are
    // compared without case.
    EXPECT_EQ(ini.ReadString("BASIC", "usetray", ""), "1");
    // Quotes are not stripped: they stay part of the value.
    EXPECT_EQ(ini.ReadString("Basic", "HotKey", ""), "\"Ctrl+F1\"");
    // Only the first '=' splits a line, so "Expr=a=b" gives the value "a=b".
    EXPECT_EQ(ini.ReadString("Basic", "Expr", ""), "a=b");
    EXPECT_EQ(ini.ReadString("Basic", "Late", ""), "2");  // a repeated section joins the first
    EXPECT_TRUE(ini.SectionExists("Empty"));
    EXPECT_FALSE(ini.ValueExists("Basic", "stray"));
    EXPECT_EQ(ini.ReadString("Other", "Key", ""), qx::test::Bytes("83 65 83 58 83 67"));
    ini.UpdateFile();
    // The canonical form is compared byte for byte with a stored fixture.
    EXPECT_EQ(ReadBytes(path), ReadBytes(kData + "/ini/messy-saved.ini"));
}

TEST(TMemIniFile, NewKeysGoToTheEndOfTheirSectionAndNewSectionsToTheEnd)
{
    TempDir dir;
    // A file that does not exist raises nothing and starts with no sections.
    TMemIniFile ini(dir.File("new.ini"));  // missing file: empty
    ini.WriteString("A", "One", "1");
    ini.WriteString("B", "Two", "2");
    // "a" matches the existing [A], so Three is appended there and no third section appears.
    ini.WriteString("a", "Three", "3");
    ini.WriteString("A", "ONE", "uno");  // replaces in place, with the writer's spelling
    // Sections keep the order in which they were first written. Each is followed by one blank
    // line, and every line ends in CRLF.
    EXPECT_EQ(ini.FileBytes(), "[A]\r\nONE=uno\r\nThree=3\r\n\r\n[B]\r\nTwo=2\r\n\r\n");

    TStringList header;
    header.Add("// head");
    header.Add("");
    // The header lines are written before the first section. Here that is a comment and a blank
    // line.
    ini.SetHeader(header);
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(dir.File("new.ini")),
              "// head\r\n\r\n[A]\r\nONE=uno\r\nThree=3\r\n\r\n[B]\r\nTwo=2\r\n\r\n");
    // The header is dropped on reading, so a second write has it once.
    TMemIniFile again(dir.File("new.ini"));
    again.SetHeader(header);
    EXPECT_EQ(again.FileBytes(), ReadBytes(dir.File("new.ini")));
}

TEST(TMemIniFile, IntegerAndBooleanValues)
{
    struct Case {
        const char* text;
        int expected;  // with default 77
    };
    // Accepted forms are decimal with an optional sign and hex after "$", "0x" or "x". Hex is read
    // as 32 bits, so "$FFFFFFFF" gives -1. A decimal outside the int range, hex wider than 32
    // bits, an empty value, a trailing character, a lone prefix or a fraction all give the default
    // 77.
    const Case cases[] = {
        {"12", 12},          {"-12", -12},         {"+7", 7},           {"$1F", 31},
        {"0x1f", 31},        {"x10", 16},          {"-$10", -16},       {"$FFFFFFFF", -1},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", 77},  {"$100000000", 77},   {"", 77},            {"abc", 77},
        {"12a", 77},         {"$", 77},            {"1.5", 77},         {"-", 77},
    };
    TempDir dir;
    TMemIniFile ini(dir.File("n.ini"));
    // The same key is rewritten on each pass, so every read sees only the current case's text.
    for (const Case& c : cases) {
        ini.WriteString("N", "Value", c.text);
        EXPECT_EQ(ini.ReadInteger("N", "Value", 77), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(ini.ReadInteger("N", "Missing", 5), 5);

    // Booleans are stored as "1" and "0", as the reads below show.
    ini.WriteBool("B", "On", true);
    ini.WriteBool("B", "Off", false);
    ini.WriteString("B", "Two", "2");
    ini.WriteString("B", "Junk", "yes");
    ini.WriteInteger("B", "Int", -3);
    EXPECT_EQ(ini.ReadString("B", "On", ""), "1");
    EXPECT_EQ(ini.ReadString("B", "Off", ""), "0");
    EXPECT_EQ(ini.ReadString("B", "Int", ""), "-3");
    EXPECT_TRUE(ini.ReadBool("B", "On", false));
    EXPECT_FALSE(ini.ReadBool("B", "Off", true));
    // "2" reads as true, so any non-zero integer counts. "yes" is not a number, so the caller's
    // default comes back either way.
    EXPECT_TRUE(ini.ReadBool("B", "Two", false));
    EXPECT_TRUE(ini.ReadBool("B", "Junk", true));
    EXPECT_FALSE(ini.ReadBool("B", "Junk", false));
}

TEST(TMemIniFile, SectionOperations)
{
    TempDir dir;
    TMemIniFile ini(dir.File("s.ini"));
    TStringList lines;
    // SetStrings replaces the whole content. The line "odd" has no '='.
    lines.SetText("[Keep]\r\nA=1\r\n[Bar]\r\nNum1=3\r\nNum2=99\r\nodd\r\n[Tail]\r\nZ=0\r\n");
    ini.SetStrings(lines);

    TStringList keys;
    ini.ReadSection("bar", keys);
    // Looked up as "bar", but the names come back as the file spells them. Only lines holding '='
    // are listed, so "odd" is left out.
    EXPECT_EQ(keys.Text(), "Num1\r\nNum2\r\n");
    TStringList values;
    ini.ReadSectionValues("BAR", values);
    // ReadSectionValues returns every line of the section, "odd" included.
    EXPECT_EQ(values.Text(), "Num1=3\r\nNum2=99\r\nodd\r\n");
    ini.ReadSectionValues("None", values);
    // The list held three lines before, so a missing section clears it rather than leaving it as
    // it was.
    EXPECT_EQ(values.Count(), 0);

    // Key names also match without case: "num1" removes "Num1".
    ini.DeleteKey("Bar", "num1");
    EXPECT_FALSE(ini.ValueExists("Bar", "Num1"));
    ini.EraseSection("bar");
    EXPECT_FALSE(ini.SectionExists("Bar"));
    // A section written again after it was erased is appended after Tail, not put back in its old
    // place.
    ini.WriteString("Bar", "Num1", "5");  // comes back at the end
    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Text(), "Keep\r\nTail\r\nBar\r\n");
    EXPECT_EQ(ini.ReadString("Tail", "Z", "?"), "0");
}

TEST(TMemIniFile, FindsSectionsAndKeysByNameAsSameTextDoesThroughEveryChange)
{
    // Random changes against a plain model that searches every line. Names come from a few bytes that
    // collide: letters in both cases, and a lead byte whose trail byte is a letter that must not fold
    // ("\x83a" and "\x83A" are two characters).
    struct ModelSection {
        // The spelling of the section's first write, which is what the file shows.
        std::string Name;
        // Lines in order, as "key=value" text.
        std::vector<std::string> Lines;
    };
    std::vector<ModelSection> model;
    auto findSection = [&](std::string_view name) -> ModelSection* {
        for (ModelSection& m : model)
            if (SameText(m.Name, name)) return &m;
        return nullptr;
    };
    // Finds the first line that holds '=' and whose name matches by SameText. Returns its index,
    // or -1 if none matches.
    auto findKey = [](ModelSection& m, std::string_view ident) {
        for (std::size_t i = 0; i < m.Lines.size(); ++i)
            if (m.Lines[i].find('=') != std::string::npos && SameText(IniLineName(m.Lines[i]), ident))
                return static_cast<int>(i);
        return -1;
    };
    // Renders the model the way GetStrings gives the ini's lines: "[Name]", its lines, then a
    // blank line.
    auto modelLines = [&] {
        TStringList lines;
        for (const ModelSection& m : model) {
            lines.Add("[" + m.Name + "]");
            for (const std::string& line : m.Lines) lines.Add(line);
            lines.Add("");
        }
        return lines.Text();
    };

    // A fixed seed makes any failure repeat at the same step.
    std::mt19937 random(11);
    const std::string pieces[] = {"a", "A", "b", "\x83" "a", "\x83" "A", "\x83" "b"};
    auto name = [&] {
        std::string n;
        // Each name is one or two pieces, such as "A" or "b" followed by "\x83" "a". This makes
        // pieces collide both with and without case folding.
        for (int i = 1 + static_cast<int>(random() % 2); i > 0; --i) n += pieces[random() % 6];
        return n;
    };
    TempDir dir;
    TMemIniFile ini(dir.File("model.ini"));
    for (int step = 0; step < 4000; ++step) {
        const std::string section = name(), key = name(), value = std::to_string(step);
        // Eight outcomes: three writes, one key delete, one section erase, one reload, and two
        // read checks.
        switch (random() % 8) {
        case 0:
        case 1:
        case 2: {
            ini.WriteString(section, key, value);
            ModelSection* m = findSection(section);
            if (!m) m = &model.emplace_back(ModelSection{section, {}});
            const int i = findKey(*m, key);
            // A rewrite keeps the line's place but takes the writer's spelling of the key, as
            // TMemIniFile does.
            if (i >= 0) m->Lines[static_cast<std::size_t>(i)] = key + "=" + value;
            else m->Lines.push_back(key + "=" + value);
            break;
        }
        case 3:
            ini.DeleteKey(section, key);
            if (ModelSection* m = findSection(section); m && findKey(*m, key) >= 0)
                m->Lines.erase(m->Lines.begin() + findKey(*m, key));
            break;
        case 4:
            ini.EraseSection(section);
            // At most one section matches, because reloads join repeated sections into the first.
            for (auto it = model.begin(); it != model.end(); ++it)
                if (SameText(it->Name, section)) {
                    model.erase(it);
                    break;
                }
            break;
        case 5: {
            // Reading the file back: repeated sections join the first, repeated keys stay.
            TStringList lines;
            // The whole model is reloaded, plus a repeated section that holds the key twice.
            // SetStrings must join it onto any section of the same name.
            lines.SetText(modelLines() + "[" + section + "]\r\n" + key + "=again\r\n" + key + "=twice\r\n");
            ini.SetStrings(lines);
            ModelSection* m = findSection(section);
            if (!m) m = &model.emplace_back(ModelSection{section, {}});
            m->Lines.push_back(key + "=again");
            m->Lines.push_back(key + "=twice");
            break;
        }
        default: {
            ModelSection* m = findSection(section);
            const int i = m ? findKey(*m, key) : -1;
            const std::string expected =
                i >= 0 ? std::string(IniLineValue(m->Lines[static_cast<std::size_t>(i)])) : "?";
            ASSERT_EQ(ini.ReadString(section, key, "?"), expected) << "step " << step;
            ASSERT_EQ(ini.ValueExists(section, key), i >= 0) << "step " << step;
            ASSERT_EQ(ini.SectionExists(section), m != nullptr) << "step " << step;
        }
        }
        // Every 100 steps the full text is compared. This also checks section order, line order
        // and spellings.
        if (step % 100 == 0) {
            TStringList lines;
            ini.GetStrings(lines);
            ASSERT_EQ(lines.Text(), modelLines()) << "step " << step;
        }
    }
}

TEST(TMemIniFile, UpdateFileKeepsPermissionsAndFollowsSymbolicLinks)
{
    TempDir dir;
    const std::string real = dir.File("real.ini");
    WriteBytes(real, "[S]\r\nK=old\r\n");
    // A distinct mode, so a file created afresh with default permissions would show up.
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const std::string link = dir.File("link.ini");
    // A relative target, resolved against the link's own folder.
    ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);

    TMemIniFile ini(link);
    EXPECT_EQ(ini.ReadString("S", "K", ""), "old");
    ini.WriteString("S", "K", "new");
    ini.UpdateFile();

    struct stat st;
    // lstat still sees a link: the write went through to real.ini and did not replace the link.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // UpdateFile adds the blank line that ends every section.
    EXPECT_EQ(ReadBytes(real), "[S]\r\nK=new\r\n\r\n");
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
    // Only real.ini and link.ini are left in the folder.
    EXPECT_EQ(entries, 2);
}

TEST(TMemIniFile, FailuresRaiseAndLeaveTheOldFileWhole)
{
    TempDir dir;
    // A folder in place of the file cannot be read.
    std::filesystem::create_directory(dir.File("folder.ini"));
    // Constructing over a folder raises EFOpenError at once.
    EXPECT_THROW(TMemIniFile(dir.File("folder.ini")), EFOpenError);

    // A path below a plain file cannot be written (even with every privilege).
    WriteBytes(dir.File("plain"), "x");
    // Reading a path under a plain file raises nothing. Only the write below fails, with ENOTDIR,
    // which privilege does not get round.
    TMemIniFile ini(dir.File("plain/sub.ini"));
    ini.WriteString("S", "K", "v");
    EXPECT_THROW(ini.UpdateFile(), EInOutError);
    EXPECT_EQ(ReadBytes(dir.File("plain")), "x");

    // A file its owner keeps from being written is not replaced, although its folder may be written.
    const std::string readOnly = dir.File("read-only.ini");
    WriteBytes(readOnly, "[S]\r\nK=kept\r\n");
    // The file is read-only but its folder is writable. A write that replaced the file would
    // succeed, so this checks that the file's own mode is honoured.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    // The lambda returns 0 only when UpdateFile raises EInOutError, and the test expects 0.
    const int result = RunUnprivileged([&] {
        TMemIniFile mine(readOnly);
        mine.WriteString("S", "K", "lost");
        try {
            mine.UpdateFile();
        } catch (const EInOutError&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(readOnly), "[S]\r\nK=kept\r\n");
}

// A file is refused as no ini file only when it holds text and no section line at all: a file of
// comments, blanks or only unknown sections is an ini file as any other.
TEST(IniFileText, IsWithoutSectionsOnlyWhenTextStandsOutsideEverySection)
{
    // UTF-16LE text after its byte-order mark: each ASCII byte is followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("[Window]\r\nWidth=3\r\n")) utf16 += std::string{c, '\0'};
    // Damaged means text is present but no line is a well-formed section. A lone BOM, UTF-16 or
    // binary bytes, an unclosed or empty bracket, or a NUL inside the name all count as damaged.
    // Spaces around "[Window]" and junk before the first section do not.
    const struct {
        std::string Bytes;
        bool Damaged;
    } cases[] = {
        {"", false},
        {"\r\n  \r\n", false},
        {"// header only\r\n//\r\n; comment\r\n", false},
        {"[Unknown]\r\nkey=1\r\n", false},
        {"junk first\r\n[Window]\r\nWidth=3\r\n", false},
        {" [Window] \r\n", false},
        {"\xEF\xBB\xBF", true},
        {utf16, true},
        {std::string("\0\x01\x02\x89PNG", 7), true},
        {"[Window\r\nWidth=3\r\n", true},
        {"Window]\r\nx[Option]\r\n", true},
        {"[]\r\nkey=1\r\n", true},
        {std::string("[Win\0dow]\r\n", 11), true},
    };
    // PrintToString shows the case's bytes, NULs included, when it fails.
    for (const auto& c : cases) EXPECT_EQ(IsIniWithoutSections(c.Bytes), c.Damaged) << ::testing::PrintToString(c.Bytes);

    TempDir dir;
    std::string bytes;
    WriteBytes(dir.File("a.ini"), "\xEF\xBB\xBF");
    // A damaged file raises ESettingsFileDamaged, while a missing file only returns false.
    EXPECT_THROW(ReadSettingsIniBytes(dir.File("a.ini"), bytes), ESettingsFileDamaged);
    EXPECT_FALSE(ReadSettingsIniBytes(dir.File("missing.ini"), bytes));
}
