/*
 * Builds the texts of the file property dialog: name and folder, size and date on disk, save code
 * and line end, edit size, modified flag, line count, and character counts of the whole text and
 * of the selection. FileProperties fills every field. It counts the editor's rows through
 * CountEditorCharacters, with progress passed on under a message, and the selected text through
 * CountTextCharacters. Characters are counted by stepping CharLengthAt through the bytes, so a
 * multi-byte character counts once. A field the kind of item cannot supply keeps "（情報なし）".
 */
#include "dialogs/FileProperty.h"

#include "documents/DocumentCodes.h"
#include "documents/MessageTexts.h"
#include "editor/EditorStrings.h"
#include "editor/QxEditor.h"
#include "editor/RowAttributes.h"
#include "platform/LeadByte.h"

#include <filesystem>
#include <sys/stat.h>

namespace qx {

namespace {

// Steps from each character's first byte by its CharLengthAt length, counting steps; an empty text
// gives 0.
std::int64_t Characters(std::string_view Text)
{
    std::int64_t n = 0;
    for (std::size_t i = 0; i < Text.size(); i += CharLengthAt(Text, i)) ++n;
    return n;
}

// How often the row walk reports its progress.
constexpr int kProgressRows = 4096;

constexpr const char* kNoInfo = "（情報なし）";

} // namespace

// One break is added per row that ends a line, then the characters are added on top. For example,
// rows "ab" (not wrapped) and "c" (raEof) give WithoutBreaks 3 and WithBreaks 1 + 3 = 4. Progress
// sees rows 0, 4096, 8192 and so on, then (rows, rows) once.
TTextCounts CountEditorCharacters(const TEditor& Editor, const TCountProgress& Progress)
{
    TTextCounts counts;
    const int rows = Editor.RowCount();
    for (int r = 0; r < rows; ++r) {
        counts.WithoutBreaks += Characters(Editor.RowString(r));
        // A row that ends its line (neither wrapped on nor the end of the text) carries a line break.
        if ((Editor.RowAttribute(r) & (raWrapped | raEof)) == 0) ++counts.WithBreaks;
        if (Progress && r % kProgressRows == 0) Progress(r, rows);
    }
    counts.WithBreaks += counts.WithoutBreaks;
    if (Progress) Progress(rows, rows);
    return counts;
}

// CR LF counts as one break, and a lone CR or LF counts as one each. For example, "a\r\nb\n" gives
// WithoutBreaks 2 and WithBreaks 2 + 2 = 4.
TTextCounts CountTextCharacters(const std::string& Text)
{
    TTextCounts counts;
    for (std::size_t i = 0; i < Text.size();) {
        if (Text[i] == '\r' || Text[i] == '\n') {
            ++counts.WithBreaks;
            i += Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        ++counts.WithoutBreaks;
        i += CharLengthAt(Text, i);
    }
    counts.WithBreaks += counts.WithoutBreaks;
    return counts;
}

// KB is whole kilobytes rounded down: 2048 gives "2048 Byte / 2 KB" and 1023 gives "1023 Byte / 0
// KB".
std::string ByteSizeText(std::int64_t Bytes)
{
    return std::to_string(Bytes) + " Byte / " + std::to_string(Bytes / 1024) + " KB";
}

std::string CodeAndLineEndText(int CharType, int RtrnType)
{
    static const char* const ends[] = {"CR", "LF", "CR+LF"};
    const TCharCode* row = FindCharType(CharType);
    const std::string code = row ? std::string(row->PropertyName) : "";
    const std::string end = RtrnType >= 0 && RtrnType <= 2 ? ends[RtrnType] : "";
    return code + " / " + end;
}

TFilePropertyFields FileProperties(TQxEditor& Editor, TPropertyKind Kind, const std::string& Name,
                                   const std::function<void(const std::string&, int, int)>& Progress)
{
    TFilePropertyFields f;
    // Gives each counting step its own message, or an empty callback when there is no Progress, so
    // the counters then report nothing.
    const auto step = [&](const char* Message) -> TCountProgress {
        if (!Progress) return {};
        return [&Progress, Message](int Position, int Maximum) { Progress(Message, Position, Maximum); };
    };
    if (Progress) Progress("ファイルのプロパティ取得中...", 0, 1);
    // Every field starts as no information, and only the File case below replaces these four.
    f.FileSize = f.TimeStamp = f.CodeAndLineEnd = f.Path = kNoInfo;
    switch (Kind) {
    case TPropertyKind::File: {
        const std::filesystem::path path(Name);
        f.FileName = path.filename().string();
        f.Path = path.parent_path().string();
        struct stat st;
        // When stat fails, for example for a file deleted since opening, size and date stay
        // "（情報なし）".
        if (::stat(Name.c_str(), &st) == 0) {
            f.FileSize = ByteSizeText(st.st_size);
            f.TimeStamp = FormatFileDate(st.st_mtime);
        }
        f.CodeAndLineEnd = CodeAndLineEndText(Editor.SaveFileCharType(), Editor.SaveFileRtrnType());
        break;
    }
    case TPropertyKind::ProjectItem: f.FileName = "プロジェクトアイテム：" + Name; break;
    case TPropertyKind::NoFile: f.FileName = Name; break;
    }
    f.EditSize = ByteSizeText(Editor.TextLength());
    f.Modified = Editor.Modified() ? "あり" : "なし";
    f.LineCount = std::to_string(Editor.Lines().Count()) + " 行";

    const TTextCounts text = CountEditorCharacters(Editor, step("ファイルの総文字数取得中..."));
    f.CharCount = std::to_string(text.WithBreaks) + " 文字";
    f.CharCountNoBreak = std::to_string(text.WithoutBreaks) + " 文字";

    const bool selected = Editor.HasSelection();
    std::int64_t selChars = 0;
    int selLines = 0;
    if (selected) {
        if (Progress) Progress("選択範囲の文字数取得中...", 0, 1);
        selChars = CountTextCharacters(Editor.SelText()).WithBreaks;
        // A difference of rows, so a selection inside one row counts 0 lines.
        selLines = Editor.ByteSelection().EndRow - Editor.ByteSelection().StartRow;
    }
    f.SelChars = std::to_string(selChars) + " 文字";
    f.SelLines = std::to_string(selLines) + " 行";
    return f;
}

} // namespace qx
