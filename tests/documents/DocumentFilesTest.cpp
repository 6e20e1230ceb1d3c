#include "documents/DocumentCodes.h"
#include "documents/DocumentFiles.h"
#include "documents/MessageTexts.h"
#include "platform/Cp932.h"
#include "platform/Exception.h"
#include "support/Bytes.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

ino_t InodeOf(const std::string& Path)
{
    struct stat St;
    return ::stat(Path.c_str(), &St) == 0 ? St.st_ino : 0;
}

TEST(DocumentFiles, TestOpenFileTellsTheCases)
{
    TempDir Dir;
    WriteBytes(Dir.File("a.txt"), "a");
    ASSERT_EQ(::mkfifo(Dir.File("fifo").c_str(), 0600), 0);
    EXPECT_EQ(TestOpenFile(Dir.File("a.txt")), otNormal);
    EXPECT_EQ(TestOpenFile(Dir.File("missing")), otNotFound);
    EXPECT_EQ(TestOpenFile(Dir.File("missing/deeper")), otNotFound);
    EXPECT_EQ(TestOpenFile(Dir.Path()), otNotFound);  // a folder
    EXPECT_EQ(TestOpenFile(Dir.File("fifo")), otOpenError);  // answered at once, never blocks
    EXPECT_EQ(TestOpenFile("/dev/null"), otOpenError);

    // Another editor's lock on its own descriptor: the file opens read-only.
    const int Fd = ::open(Dir.File("a.txt").c_str(), O_RDONLY);
    ASSERT_GE(Fd, 0);
    ASSERT_EQ(::flock(Fd, LOCK_SH), 0);
    EXPECT_EQ(TestOpenFile(Dir.File("a.txt")), otLocked);
    ::close(Fd);
    EXPECT_EQ(TestOpenFile(Dir.File("a.txt")), otNormal);
}

TEST(DocumentFiles, LoadReportsWhatWentWrongAndLoadsNothing)
{
    TempDir Dir;
    WriteBytes(Dir.File("sjis.txt"), Utf8ToCp932("あ"));
    WriteBytes(Dir.File("utf8.txt"), "caf\xC3\xA9");
    ASSERT_EQ(::mkfifo(Dir.File("fifo").c_str(), 0600), 0);

    test::ScriptedMessagePrompter Prompter;
    TDecodedDocument D = LoadDocumentFile(Dir.File("sjis.txt"), ocUtf8, Prompter);
    EXPECT_EQ(D.Status, TLoadStatus::NotInCode);
    ASSERT_EQ(Prompter.Requests.size(), 1u);
    EXPECT_EQ(Prompter.Requests[0].Kind, TMsgDlgType::mtError);
    EXPECT_NE(Prompter.Requests[0].Text.find("UTF-8"), std::string::npos);

    D = LoadDocumentFile(Dir.File("fifo"), ocAuto, Prompter);  // a read that cannot be done, without blocking
    EXPECT_EQ(D.Status, TLoadStatus::ReadError);
    ASSERT_EQ(Prompter.Requests.size(), 2u);
    // In Japanese, the system's reason included.
    EXPECT_NE(Prompter.Requests[1].Text.find("」を開けません。通常のファイルではありません。"), std::string::npos)
        << Prompter.Requests[1].Text;

    // A load that replaced characters says so.
    D = LoadDocumentFile(Dir.File("utf8.txt"), ocAuto, Prompter);
    EXPECT_EQ(D.Status, TLoadStatus::Loaded);
    EXPECT_EQ(D.Text, "caf?");
    ASSERT_EQ(Prompter.Requests.size(), 3u);
    EXPECT_NE(Prompter.Requests[2].Text.find("1 文字"), std::string::npos);
}

TEST(DocumentFiles, ALoadTellsWhatItPutInPlaceOfWhatTheTextCannotHold)
{
    // The message names the character the text holds in their place, so that the user finds them
    // before a save writes them.
    TempDir Dir;
    const std::string File = Dir.File("f.txt");
    struct Case {
        const char* What;
        std::string Bytes;
        int Code;
        std::string Text;
        std::vector<std::string> Messages;
    };
    std::string SevenLines;  // a lost character on each of seven lines, two of them on the third
    for (int I = 0; I < 7; ++I) SevenLines += I == 2 ? "\xC2\xA9\xC2\xA9\n" : "\xC2\xA9\n";
    const Case Cases[] = {
        {"JIS X 0212 that the code page lacks", "a\x8F\xB0\xA1", ocEuc, "a\x81\xAC",
         {MsgCharactersReplaced(File, 1, "〓", {1})}},
        // The code page's form of a JIS X 0212 character is what a save writes: said at the load.
        {"JIS X 0212 that the code page holds", "\n\x8F\xA2\xB7\n\x8F\xB0\xA9", ocEuc, "\n\x81\x60\n\xFA\x68",
         {MsgCharactersRewritten(File, 2, {2, 3})}},
        {"JIS X 0212 in JIS", "a\x1B$(D\x22\x37\x1B(B\r\n", ocJis, "a\x81\x60\r\n", {MsgCharactersRewritten(File, 1, {1})}},
        // A single shift that a line end or the end of the file cuts short is one broken character.
        {"EUC three bytes cut", "\xA4\xA2\x8F\xA2\n\x8E\xE0\r\n\x8F", ocEuc,
         Utf8ToCp932("あ") + "\x81\xAC\n\x81\xAC\r\n\x81\xAC", {MsgCharactersReplaced(File, 3, "〓", {1, 2, 3})}},
        {"Shift-JIS read as EUC", Utf8ToCp932("あい"), ocEuc, "\x81\xAC\x81\xAC\x81\xAC\x81\xAC",
         {MsgCharactersReplaced(File, 4, "〓", {1})}},
        // Lines as the editor counts them: CR LF, a lone CR and LF each end one.
        {"UTF-8 beyond the code page", "a\r\n\r\xF0\x9F\x98\x80\n\nx\xC2\xA9", ocUtf8, "a\r\n\r?\n\nx?",
         {MsgCharactersReplaced(File, 2, "?", {3, 5})}},
        {"on many lines", SevenLines, ocAuto, "?\n?\n??\n?\n?\n?\n?\n", {MsgCharactersReplaced(File, 8, "?", {1, 2, 3, 4, 5, 6})}},
        {"UTF-16 BE lines", std::string("\xFE\xFF\0a\0\r\0\n\xD8\x3D\xDE\x00", 10), ocAuto, "a\r\n?",
         {MsgCharactersReplaced(File, 1, "?", {2})}},
        // The set that an escape chose holds across line ends.
        {"JIS lines", "a\n\x1B$(D\n\x30\x21\x1B(B", ocJis, "a\n\n\x81\xAC", {MsgCharactersReplaced(File, 1, "〓", {3})}},
        {"UTF-16 with an odd byte", std::string("\xFF\xFE" "A\0\n\0B", 7), ocAuto, "A\n?", {MsgCharactersReplaced(File, 1, "?", {2})}},
        {"NUL bytes", std::string("a\0b\0c", 5), ocAuto, "a b c", {MsgNulBytesReplaced(File, 2)}},
        {"both", std::string("\xA4\xA2\0\x8F\xB0\xA1", 6), ocEuc, Utf8ToCp932("あ ") + "\x81\xAC",
         {MsgCharactersReplaced(File, 1, "〓", {1}), MsgNulBytesReplaced(File, 1)}},
    };
    for (const Case& C : Cases) {
        WriteBytes(File, C.Bytes);
        test::ScriptedMessagePrompter Prompter;
        const TDecodedDocument D = LoadDocumentFile(File, C.Code, Prompter);
        EXPECT_EQ(D.Status, TLoadStatus::Loaded) << C.What;
        EXPECT_EQ(D.Text, C.Text) << C.What;
        EXPECT_EQ(Prompter.Texts(), C.Messages) << C.What;
    }
    // The message names the lines, at most five of them.
    EXPECT_NE(MsgCharactersReplaced(File, 8, "?", {1, 2, 3, 4, 5, 6}).find("\n行: 1, 2, 3, 4, 5 ほか\n"), std::string::npos);
    EXPECT_NE(MsgCharactersReplaced(File, 2, "?", {3, 5}).find("\n行: 3, 5\n"), std::string::npos);
}

// Every character that a save changes is counted, in every code, and the save asks first: the text's
// bytes in each target code, the count the question tells, and the text the saved file reads back as.
TEST(DocumentFiles, ASaveTellsEveryCharacterItCannotWriteBack)
{
    const std::string Geta = "\x81\xAC", Dot = "\x81\x45";  // 〓, and ・ (the code page's substitute)
    struct Case {
        const char* What;
        std::string Text;
        int CharType;
        std::string Bytes;
        std::size_t Lost;
        std::string ReadBack;
    };
    const std::string Long = std::string(20, 'a') + "\x1B" + std::string(20, 'b');  // past a 16-byte step
    const Case Cases[] = {
        // Bytes that are no character of the code page: kept by Shift-JIS, and by EUC and JIS where their
        // arithmetic gives them a place that reads back; every other save loses them.
        {"undefined pair, Shift-JIS", "\x81\xAD", sfctSJIS, "\x81\xAD", 0, "\x81\xAD"},
        {"undefined pair, UTF-8", "\x81\xAD", sfctUTF8, "\xE3\x83\xBB", 1, Dot},
        {"IBM gap, UTF-16 LE", "\xFC\x4C", sfctUnicode, "\xFF\xFE\xFB\x30", 1, Dot},
        {"user area gap, UTF-16 BE", "\xEB\x40", sfctUnicodeBig, "\xFE\xFF\x30\xFB", 1, Dot},
        {"undefined pair, EUC", "\x81\xAD", sfctEUC, "\xA2\xAF", 0, "\x81\xAD"},
        {"IBM gap, EUC", "\xFC\x4C", sfctEUC, "\xA2\xAE", 1, Geta},
        {"user area gap, JIS", "\xEB\x40", sfctJIS, "\x1B$B\x22\x2E\x1B(B", 1, Geta},
        {"broken pairs, UTF-8", "\x81\nA\x81", sfctUTF8, "\xE3\x83\xBB\nA\xE3\x83\xBB", 2, Dot + "\nA" + Dot},
        {"the substitute itself", Dot, sfctUTF8, "\xE3\x83\xBB", 0, Dot},
        // SO, SI and ESC switch a JIS reader: lost in JIS, themselves everywhere else.
        {"SO and SI, JIS", Utf8ToCp932("漢") + "\x0E" "ABC\x0F" "DEF", sfctJIS,
         "\x1B$B\x34\x41\x22\x2E\x1B(BABC\x1B$B\x22\x2E\x1B(BDEF", 2, Utf8ToCp932("漢") + Geta + "ABC" + Geta + "DEF"},
        {"ESC, JIS", "a\x1B$Bb", sfctJIS, "a\x1B$B\x22\x2E\x1B(B$Bb", 1, "a" + Geta + "$Bb"},
        {"ESC in a long run, JIS", Long, sfctJIS, std::string(20, 'a') + "\x1B$B\x22\x2E\x1B(B" + std::string(20, 'b'), 1,
         std::string(20, 'a') + Geta + std::string(20, 'b')},
        {"ESC, SO and SI, EUC", "\x1B\x0E\x0F", sfctEUC, "\x1B\x0E\x0F", 0, "\x1B\x0E\x0F"},
        {"ESC, SO and SI, UTF-8", "\x1B\x0E\x0F", sfctUTF8, "\x1B\x0E\x0F", 0, "\x1B\x0E\x0F"},
    };
    const std::string File = "f.txt";
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        test::ScriptedMessagePrompter Prompter;
        Prompter.Answers = {mr::Yes};
        std::string Written;
        const TFileWriter Capture = [&Written](const std::string&, const TBytePieces& Bytes) {
            Bytes([&Written](std::string_view Piece) { Written.append(Piece); });
        };
        EXPECT_TRUE(WriteTextFile(Prompter, File, C.Text, C.CharType, sfrtLF, Capture));
        EXPECT_EQ(Written, C.Bytes);
        EXPECT_EQ(Prompter.Texts(), C.Lost ? std::vector<std::string>{MsgCharactersWillBeLost(File, C.Lost)}
                                           : std::vector<std::string>{});
        std::size_t Lost = 99;
        EXPECT_EQ(EncodeDocument(C.Text, C.CharType, sfrtLF, &Lost), C.Bytes);
        EXPECT_EQ(Lost, C.Lost);
        const TDecodedDocument Back = DecodeDocument(Written, OpenCodeOfCharType(C.CharType), Prompter);
        EXPECT_EQ(Back.Text, C.ReadBack);
    }
}

TEST(DocumentFiles, WriteAsksBeforeLosingCharactersAndKeepsTheOldFileOnFailure)
{
    TempDir Dir;
    const std::string File = Dir.File("a.txt");
    WriteBytes(File, "old");
    const std::string UserDefined = test::Bytes("F9 40");  // beyond the user area: no place for it in JIS

    test::ScriptedMessagePrompter Prompter;
    Prompter.Answers = {mr::No};
    EXPECT_FALSE(WriteTextFile(Prompter, File, UserDefined, sfctJIS, sfrtCRLF));
    EXPECT_EQ(ReadBytes(File), "old");
    Prompter.Answers = {mr::Yes};
    EXPECT_TRUE(WriteTextFile(Prompter, File, UserDefined, sfctJIS, sfrtCRLF));
    EXPECT_NE(ReadBytes(File), "old");
    EXPECT_EQ(Prompter.Requests.size(), 2u);

    // A writer that fails (a full disk, a folder that may not be written): false, the error shown.
    WriteBytes(File, "old");
    const TFileWriter Failing = [](const std::string&, const TBytePieces&) { throw EInOutError("No space left"); };
    EXPECT_FALSE(WriteTextFile(Prompter, File, "new", sfctSJIS, sfrtCRLF, Failing));
    EXPECT_EQ(ReadBytes(File), "old");
    ASSERT_EQ(Prompter.Requests.size(), 3u);
    EXPECT_EQ(Prompter.Requests[2].Kind, TMsgDlgType::mtError);
    EXPECT_NE(Prompter.Requests[2].Text.find("No space left"), std::string::npos);

    EXPECT_TRUE(WriteTextFile(Prompter, File, "new\nline", sfctSJIS, sfrtCRLF));
    EXPECT_EQ(ReadBytes(File), "new\r\nline");
}

TEST(DocumentFiles, CopyAndMoveNeverLoseAFile)
{
    TempDir Dir;
    const std::string A = Dir.File("a"), B = Dir.File("b");
    WriteBytes(A, "aaa");
    ::chmod(A.c_str(), 0640);

    // Onto itself: the file stays whole.
    EXPECT_TRUE(CopyFileTo(A, A, true));
    EXPECT_FALSE(CopyFileTo(A, A, false));
    EXPECT_TRUE(MoveFileTo(A, A, true));
    EXPECT_TRUE(MoveFileTo(A, Dir.File("./a"), false));
    EXPECT_EQ(ReadBytes(A), "aaa");

    // A copy gets the source's permissions; without Overwrite an existing target is refused.
    EXPECT_TRUE(CopyFileTo(A, B, false));
    EXPECT_EQ(ReadBytes(B), "aaa");
    EXPECT_EQ(std::filesystem::status(B).permissions(), std::filesystem::status(A).permissions());
    WriteBytes(B, "bbb");
    EXPECT_FALSE(CopyFileTo(A, B, false));
    EXPECT_EQ(ReadBytes(B), "bbb");
    EXPECT_TRUE(CopyFileTo(A, B, true));
    EXPECT_EQ(ReadBytes(B), "aaa");

    // A move renames: the same file under the new name, the old name gone.
    WriteBytes(B, "bbb");
    const ino_t Inode = InodeOf(A);
    EXPECT_FALSE(MoveFileTo(A, B, false));
    EXPECT_EQ(ReadBytes(A), "aaa");
    EXPECT_EQ(ReadBytes(B), "bbb");
    EXPECT_TRUE(MoveFileTo(A, B, true));
    EXPECT_FALSE(std::filesystem::exists(A));
    EXPECT_EQ(InodeOf(B), Inode);
    EXPECT_TRUE(MoveFileTo(B, Dir.File("c"), false));
    EXPECT_EQ(ReadBytes(Dir.File("c")), "aaa");

    EXPECT_FALSE(CopyFileTo(Dir.File("missing"), B, true));
    EXPECT_FALSE(MoveFileTo(Dir.File("missing"), B, true));
    // No temporary file is left behind.
    int Files = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir.Path())) Files += Entry.is_regular_file();
    EXPECT_EQ(Files, 1);
}

// A move to another file system copies, flushes and unlinks, with the same rules.
TEST(DocumentFiles, MoveAcrossFileSystems)
{
    char Pattern[] = "/dev/shm/qxtest.XXXXXX";
    if (!std::filesystem::is_directory("/dev/shm") || !::mkdtemp(Pattern)) GTEST_SKIP() << "no /dev/shm";
    const std::string Other = Pattern;
    TempDir Dir;
    struct stat A, B;
    if (::stat(Other.c_str(), &A) != 0 || ::stat(Dir.Path().c_str(), &B) != 0 || A.st_dev == B.st_dev) {
        std::filesystem::remove_all(Other);
        GTEST_SKIP() << "one file system";
    }
    const std::string Source = Other + "/a", Dest = Dir.File("b");
    WriteBytes(Source, "aaa");
    ::chmod(Source.c_str(), 0604);
    WriteBytes(Dest, "bbb");
    EXPECT_FALSE(MoveFileTo(Source, Dest, false));
    EXPECT_EQ(ReadBytes(Source), "aaa");
    EXPECT_EQ(ReadBytes(Dest), "bbb");
    EXPECT_TRUE(MoveFileTo(Source, Dest, true));
    EXPECT_FALSE(std::filesystem::exists(Source));
    EXPECT_EQ(ReadBytes(Dest), "aaa");
    EXPECT_EQ(std::filesystem::status(Dest).permissions(), std::filesystem::perms(0604));
    std::filesystem::remove_all(Other);
}

TEST(DocumentFiles, OpenDocumentsAreFoundByTheirNormalName)
{
    const std::string Cwd = std::filesystem::current_path().string();
    EXPECT_EQ(NormalizeDocumentName("x/./y/../a.txt"), Cwd + "/x/a.txt");
    EXPECT_EQ(NormalizeDocumentName("/d//e/./f"), "/d/e/f");
    EXPECT_EQ(NormalizeDocumentName(""), "");
    const std::vector<std::string> Tabs = {"", "/d/b.txt", "/d/a.txt", "/d/./a.txt"};
    EXPECT_EQ(FindTabByFileName("/d/x/../a.txt", Tabs), 3);
    EXPECT_EQ(FindTabByFileName("/d/A.txt", Tabs), 0);  // names are case-sensitive here
    EXPECT_EQ(FindTabByFileName("", Tabs), 0);
}

} // namespace
} // namespace qx
