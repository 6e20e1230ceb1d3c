/*
 * Maps between the numbers a code is known by (the open choice, the document code and the
 * converter) by looking them up in the kCharCodes rows, and reads a text's first line end. A
 * compile-time check holds the rows to the order that the lookups by place rely on. A lookup that
 * finds no row answers null, the Current value or Shift-JIS, as each function chooses.
 */
#include "documents/DocumentCodes.h"

#include <cstddef>

namespace qx {

namespace {

// The rows stand in the order of their converters and of the dialogs' lists, and the document codes
// they keep (the numbers files and settings store) are 0 .. CharCodeCount - 1, each once.
constexpr bool RowsInOrder()
{
    // Marks each document code already seen, so a second row that keeps the same code fails the
    // check.
    bool kept[CharCodeCount] = {};
    for (int i = 0; i < CharCodeCount; ++i) {
        const TCharCode& row = kCharCodes[i];
        // FindOpenCode and CharCodeOf index the rows by place, so row i must be converter i and
        // open code ocSjis + i. For example, row 3 must be Utf16LE with open code 5.
        if (static_cast<int>(row.Code) != i || row.OpenCode != ocSjis + i) return false;
        if (row.CharType < 0 || row.CharType >= CharCodeCount || kept[row.CharType]) return false;
        kept[row.CharType] = true;
        if (row.UnitSize != 1 && row.UnitSize != 2) return false;
    }
    return true;
}
static_assert(RowsInOrder(), "the code rows must follow TTextCode and TOpenCharCode and keep each document code once");

} // namespace

const TCharCode* FindCharType(int CharType)
{
    for (const TCharCode& row : kCharCodes)
        if (row.CharType == CharType) return &row;
    return nullptr;
}

const TCharCode* FindOpenCode(int OpenCode)
{
    // The rows start at ocSjis. So ocAuto (1) gives place -1 and null, and ocUtf8 (7) gives place
    // 5, the last row.
    const int place = OpenCode - ocSjis;
    return place >= 0 && place < CharCodeCount ? &kCharCodes[place] : nullptr;
}

int CharTypeOfChoice(int Choice, int Current)
{
    const TCharCode* row = FindOpenCode(Choice);
    return row ? row->CharType : Current;
}

int OpenCodeOfCharType(int CharType)
{
    const TCharCode* row = FindCharType(CharType);
    return row ? row->OpenCode : ocSjis;
}

int RtrnTypeOfChoice(int Choice, int Current)
{
    switch (Choice) {
    case lcCRLF: return sfrtCRLF;
    case lcLF: return sfrtLF;
    case lcCR: return sfrtCR;
    default: return Current;
    }
}

std::string_view CharTypeName(int CharType)
{
    const TCharCode* row = FindCharType(CharType);
    return row ? row->StatusName : std::string_view();
}

std::string_view RtrnTypeName(int RtrnType)
{
    static constexpr std::string_view Names[] = {"CR", "LF", "CR+LF"};
    return RtrnType >= 0 && RtrnType < 3 ? Names[RtrnType] : std::string_view();
}

int DetectLineEnd(std::string_view Text)
{
    for (std::size_t I = 0; I < Text.size(); ++I) {
        // An LF met before any CR answers 3. A CR answers 1 only when the next byte is an LF, so a
        // CR that ends the text answers 2. For example, "a\r\nb" gives 1 and "a\r" gives 2.
        if (Text[I] == '\n') return 3;
        if (Text[I] == '\r') return I + 1 < Text.size() && Text[I + 1] == '\n' ? 1 : 2;
    }
    return 0;
}

int RtrnTypeOfLineEnd(int LineEnd)
{
    // Both 0 (no line end) and 1 (CR LF) give CR LF.
    return LineEnd == 2 ? sfrtCR : LineEnd == 3 ? sfrtLF : sfrtCRLF;
}

} // namespace qx
