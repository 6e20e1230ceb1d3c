// The character codes' numbers and names as every place shows them, read from the one table of codes.

#include "documents/DocumentCodec.h"
#include "documents/DocumentCodes.h"
#include "documents/FileDialogs.h"
#include "documents/MessageTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx {
namespace {

TEST(DocumentCodes, EachCodeKeepsItsNumbersNamesAndMarks)
{
    const struct {
        int CharType;
        int OpenCode;
        const char* Status;
        const char* Question;  // the name in the reload question
        const char* Mark;
        const char* LostMark;
    } cases[] = {
        {sfctJIS, ocJis, "JIS", "JIS", "", "〓"},
        {sfctEUC, ocEuc, "EUC", "EUC", "", "〓"},
        {sfctSJIS, ocSjis, "SJIS", "SHIFT-JIS", "", "?"},
        {sfctUnicode, ocUtf16LE, "Unicode", "Unicode", "\xFF\xFE", "?"},
        {sfctUnicodeBig, ocUtf16BE, "Unicode(B)", "Unicode(Big-Endian)", "\xFE\xFF", "?"},
        {sfctUTF8, ocUtf8, "UTF-8", "UTF-8", "", "?"},
    };
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(CharCodeCount));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Status);
        EXPECT_EQ(CharTypeOfChoice(c.OpenCode, -1), c.CharType);
        EXPECT_EQ(OpenCodeOfCharType(c.CharType), c.OpenCode);
        EXPECT_EQ(CharTypeName(c.CharType), c.Status);
        EXPECT_EQ(MsgReloadWithCode("a", c.CharType),
                  std::string("a\nの編集内容は破棄されます。\n\n文字コード[") + c.Question + "]で読み直してよろしいですか?");
        EXPECT_EQ(DocumentMark(c.CharType, false), c.Mark);
        EXPECT_EQ(LostCharacterMark(c.CharType), c.LostMark);
    }
    // Only UTF-8 keeps a mark the file was read with.
    EXPECT_EQ(DocumentMark(sfctUTF8, true), "\xEF\xBB\xBF");
    EXPECT_EQ(DocumentMark(sfctSJIS, true), "");
    EXPECT_EQ(DocumentMark(sfctUnicode, true), "\xFF\xFE");
}

TEST(DocumentCodes, NumbersOfNoCodeChangeNothingAndNameNothing)
{
    for (const int number : {-1, CharCodeCount, 99}) {
        EXPECT_EQ(CharTypeName(number), "") << number;
        EXPECT_EQ(OpenCodeOfCharType(number), ocSjis) << number;
        EXPECT_EQ(DocumentMark(number, true), "") << number;
        EXPECT_EQ(CountLostCharacters([](const TBytePut& Put) { Put("\xF9\x40"); }, number), 0u) << number;
        // A number of no code writes the text's own bytes.
        EXPECT_EQ(EncodeDocument("a\nb", number, sfrtLF), "a\nb") << number;
    }
    for (const int choice : {0, int{ocAuto}, ocUtf8 + 1, -1}) EXPECT_EQ(CharTypeOfChoice(choice, 42), 42) << choice;
}

TEST(DocumentCodes, TheFileDialogsListTheAutomaticChoiceThenTheCodesInTheirOpenCodesOrder)
{
    const std::vector<std::string> expected = {"文字ｺｰﾄﾞ自動選択", "日本語(SHIFT-JIS)", "日本語(EUC)", "日本語(JIS)",
                                               "Unicode", "Unicode(Big-Endian)", "Unicode(UTF-8)"};
    EXPECT_EQ(CharCodeListStrings(), expected);
    // The list's index + 1 is the open code.
    EXPECT_EQ(CharTypeOfChoice(4, -1), sfctJIS);
}

} // namespace
} // namespace qx
