#pragma once
// The character codes a document is read and saved in, and the numbers its code and line end are known
// by: the code chosen when a file is opened or saved (the dialogs' list index + 1), the code a document
// is kept in, and its line end.
//
// A code is one row of kCharCodes: its numbers, how its bytes are laid out and the texts the program
// shows for it. Every mapping between the numbers and every list of the codes' names is read from
// there; adding a code is a row there and its converter (the cases of TTextCode in the decoder and the
// encoder, which name it).

#include <iterator>
#include <string_view>

namespace qx {

// The code chosen when opening or saving: the open dialog's first list, index + 1.
enum TOpenCharCode : int {
    ocAuto = 1,
    ocSjis = 2,
    ocEuc = 3,
    ocJis = 4,
    ocUtf16LE = 5,
    ocUtf16BE = 6,
    ocUtf8 = 7,
};

// The code a document is kept in and saved in.
enum TSaveFileCharType : int {
    sfctJIS = 0,
    sfctEUC = 1,
    sfctSJIS = 2,
    sfctUnicode = 3,     // UTF-16 little-endian, with the mark FF FE
    sfctUnicodeBig = 4,  // UTF-16 big-endian, with the mark FE FF
    sfctUTF8 = 5,        // without a mark, unless the file was read with one
};

// The converter a code's bytes go through, in the rows' order.
enum class TTextCode { Sjis, Euc, Jis, Utf16LE, Utf16BE, Utf8 };

struct TCharCode {
    TTextCode Code;
    TSaveFileCharType CharType;
    TOpenCharCode OpenCode;
    int UnitSize = 1;              // the bytes of a unit: 2 for UTF-16, whose line ends are units
    std::string_view Mark = "";    // the bytes a file in the code starts with (none)
    bool MarkIfRead = false;       // a save writes the mark only when the file was read with it
    std::string_view LostMark;     // what a load writes for a character Shift-JIS cannot hold (UTF-8)
    std::string_view StatusName;   // the status bar's panel
    std::string_view LongName;     // the reload question
    std::string_view PropertyName; // the file properties
    std::string_view ListName;     // the file dialogs' code list
    std::string_view MenuCaption;  // the reload menu
};

// One row per code, in the order of the dialogs' code lists (after the automatic choice) and the reload
// menu: a row's open code is its place + 2, its converter its place (checked when it is compiled).
inline constexpr TCharCode kCharCodes[] = {
    {.Code = TTextCode::Sjis, .CharType = sfctSJIS, .OpenCode = ocSjis, .LostMark = "?", .StatusName = "SJIS",
     .LongName = "SHIFT-JIS", .PropertyName = "SHIFT-JIS", .ListName = "日本語(SHIFT-JIS)",
     .MenuCaption = "Shift-JIS(&S)"},
    {.Code = TTextCode::Euc, .CharType = sfctEUC, .OpenCode = ocEuc, .LostMark = "〓",
     .StatusName = "EUC", .LongName = "EUC", .PropertyName = "EUC", .ListName = "日本語(EUC)",
     .MenuCaption = "EUC(&E)"},
    {.Code = TTextCode::Jis, .CharType = sfctJIS, .OpenCode = ocJis, .LostMark = "〓",
     .StatusName = "JIS", .LongName = "JIS", .PropertyName = "JIS", .ListName = "日本語(JIS)",
     .MenuCaption = "JIS(&J)"},
    {.Code = TTextCode::Utf16LE, .CharType = sfctUnicode, .OpenCode = ocUtf16LE, .UnitSize = 2, .Mark = "\xFF\xFE",
     .LostMark = "?", .StatusName = "Unicode", .LongName = "Unicode", .PropertyName = "Unicode",
     .ListName = "Unicode", .MenuCaption = "Unicode(&U)"},
    {.Code = TTextCode::Utf16BE, .CharType = sfctUnicodeBig, .OpenCode = ocUtf16BE, .UnitSize = 2,
     .Mark = "\xFE\xFF", .LostMark = "?", .StatusName = "Unicode(B)", .LongName = "Unicode(Big-Endian)",
     .PropertyName = "Unicode(Big-Endian)", .ListName = "Unicode(Big-Endian)", .MenuCaption = "Unicode Big Endian(&B)"},
    {.Code = TTextCode::Utf8, .CharType = sfctUTF8, .OpenCode = ocUtf8, .Mark = "\xEF\xBB\xBF", .MarkIfRead = true,
     .LostMark = "?", .StatusName = "UTF-8", .LongName = "UTF-8", .PropertyName = "Unicode(UTF-8)",
     .ListName = "Unicode(UTF-8)", .MenuCaption = "UTF-8(&8)"},
};

// The document codes are 0 .. CharCodeCount - 1, each a row's (checked when DocumentCodes.cpp is compiled).
inline constexpr int CharCodeCount = static_cast<int>(std::size(kCharCodes));

// The row of a converter.
constexpr const TCharCode& CharCodeOf(TTextCode Code) { return kCharCodes[static_cast<int>(Code)]; }
// The row of a document's code (TSaveFileCharType), or null for a number of no code.
const TCharCode* FindCharType(int CharType);
// The row of a code choice (TOpenCharCode), or null for the automatic choice and numbers of no code.
const TCharCode* FindOpenCode(int OpenCode);

enum TSaveFileRtrnType : int { sfrtCR = 0, sfrtLF = 1, sfrtCRLF = 2 };

// The line end chosen when saving: the dialogs' second list, index + 1.
enum TLineEndChoice : int { lcKeep = 1, lcCRLF = 2, lcLF = 3, lcCR = 4 };

// A code choice as the document's code: a code's choice maps to its code, anything else keeps Current.
int CharTypeOfChoice(int Choice, int Current);
// The open code that reads a document's code again (Shift-JIS for a number of no code).
int OpenCodeOfCharType(int CharType);
// A line-end choice as the document's line end: 2..4 map to theirs, anything else keeps Current.
int RtrnTypeOfChoice(int Choice, int Current);

// The names the status bar shows ("JIS" .. "UTF-8", "CR", "LF", "CR+LF"); empty for other values.
std::string_view CharTypeName(int CharType);
std::string_view RtrnTypeName(int RtrnType);

// The first line end of a text: 0 none, 1 CR LF, 2 CR (also a CR that ends the text), 3 LF.
int DetectLineEnd(std::string_view Text);
// A document's line end from DetectLineEnd: CR and LF as found, otherwise CR LF.
int RtrnTypeOfLineEnd(int LineEnd);

} // namespace qx
