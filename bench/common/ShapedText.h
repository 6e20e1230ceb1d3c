#pragma once
// Generated Shift-JIS texts shaped like two kinds of real files that the benchmarks must hold up on:
//   prose       Japanese manual-page prose: section heads, indented paragraphs of sentences filled to
//               about 78 columns, option lines, blank lines; CR LF. Full-width digits are rare (a few
//               hundred in 100 MB), "する" and "行" common.
//   repeated    the same prose as a collection of real pages has it: sets of paragraphs repeated for
//               long runs, long unfilled lines among the short ones, long stretches without a hit.
//   dictionary  a word list of comma-separated fields, one entry of about 80 bytes a line (surface
//               form, two ids, a cost, parts of speech, base form, reading, pronunciation); LF.
// Each comes from a fixed seed, so every run writes the same bytes.

#include "platform/Cp932.h"
#include "platform/LeadByte.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace qx::bench {

struct TShapeRandom {
    std::uint64_t State = 0x2545F4914F6CDD1Dull;
    unsigned Next(unsigned N)
    {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return static_cast<unsigned>(State % N);
    }
};

inline std::vector<std::string> ToSjis(std::initializer_list<const char*> Words)
{
    std::vector<std::string> out;
    for (const char* w : Words) out.push_back(Utf8ToCp932(w));
    return out;
}

// The words of manual-page prose and a writer that fills them into indented lines.
struct TProseWriter {
    std::vector<std::string> Phrases = ToSjis({
        "このオプションを指定すると", "ファイルを", "読み込む", "する", "場合は", "標準入力から", "出力する",
        "設定されている", "環境変数", "デフォルトでは", "を参照のこと", "ディレクトリ", "コマンド", "引き数",
        "指定した", "行", "文字列", "一致する", "表示する", "して", "します", "された", "ことができる",
        "ただし", "これは", "互換性のために", "残されている", "各行の", "先頭に", "改行", "区切り文字",
        "パターン", "実行する", "権限", "ユーザー", "グループ", "所有者", "変更", "しない", "無視される",
        "詳しくは", "以下の", "ように", "なる", "値", "最大", "最小", "の", "は", "を", "に", "が", "と",
        "で", "も", "から", "まで", "より", "として", "について", "による", "ため", "、", "、", "。", "（",
        "）", "「", "」", "実行", "行う", "処理", "終了ステータス", "エラー", "警告", "通常", "すべての",
        "ファイル名", "シンボリックリンク", "書き込み", "削除", "作成", "検索", "一覧", "形式", "時刻",
    });
    std::vector<std::string> Ascii = ToSjis({"FILE", "--verbose", "-n", "NULL", "stdin", "POSIX", "UTF-8",
                                             "/etc/passwd", "LANG", "0", "1", "2", "%s", "grep", "ls -l", "EOF"});
    std::vector<std::string> Heads = ToSjis({"名前", "書式", "説明", "オプション", "終了ステータス", "環境",
                                             "ファイル", "注意", "バグ", "関連項目", "例"});
    std::vector<std::string> WideDigits = ToSjis({"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"});
    std::string Period = Utf8ToCp932("。");
    std::string Indent = std::string(7, ' ');
    TShapeRandom Rng;
    std::string Line;
    int Columns = 0;
    int Fill = 78;  // the column the lines are filled to, with the indent

    template <class T> const T& Pick(const std::vector<T>& From) { return From[Rng.Next(static_cast<unsigned>(From.size()))]; }
    // The line so far, onto Text.
    void Flush(std::string& Text)
    {
        if (Line.empty()) return;
        Text += Indent + Line + "\r\n";
        Line.clear();
        Columns = 0;
    }
    // A piece onto the line, the line onto Text first when the piece would pass the fill column (a
    // double-byte character is two columns).
    void Put(std::string& Text, const std::string& Piece)
    {
        int width = 0;
        for (std::size_t i = 0; i < Piece.size(); ++i) {
            const bool lead = IsDBCSLeadByte(static_cast<unsigned char>(Piece[i]));
            width += lead ? 2 : 1;
            i += lead ? 1 : 0;
        }
        if (Columns + width > Fill - static_cast<int>(Indent.size())) Flush(Text);
        Line += Piece;
        Columns += width;
    }
    // A paragraph of 1 to 5 sentences from Words, then a blank line.
    void Paragraph(std::string& Text, const std::vector<std::string>& Words)
    {
        if (Rng.Next(4) == 0) Text += Indent + Pick(Ascii) + ", --" + "option" + std::to_string(Rng.Next(50)) + "\r\n";
        for (unsigned sentences = 1 + Rng.Next(5); sentences > 0; --sentences) {
            for (unsigned words = 4 + Rng.Next(14); words > 0; --words) {
                if (Rng.Next(12) == 0) Put(Text, Pick(Ascii) + " ");
                else Put(Text, Pick(Words));
                if (Rng.Next(70000) == 0) {
                    std::string number;
                    for (unsigned d = 1 + Rng.Next(3); d > 0; --d) number += WideDigits[Rng.Next(10)];
                    Put(Text, number);
                }
            }
            Put(Text, Period);
        }
        Flush(Text);
        Text += "\r\n";
    }
};

// About Bytes bytes of manual-page prose.
inline std::string MakeProse(std::size_t Bytes)
{
    TProseWriter w;
    std::string text;
    text.reserve(Bytes + 256);
    while (text.size() < Bytes) {
        text += w.Pick(w.Heads) + "\r\n";
        for (unsigned paragraphs = 1 + w.Rng.Next(6); paragraphs > 0 && text.size() < Bytes; --paragraphs)
            w.Paragraph(text, w.Phrases);
    }
    return text;
}

// About Bytes bytes of manual-page prose as a collection of real pages comes: the same pages over and
// over (a page in many packages, translations kept side by side), so that one set of paragraphs repeats
// for a long run (up to a few hundred times) before the next; a third of the paragraphs not filled (a
// line of up to about 500 bytes each) among the short filled lines; and a third of the sets without
// the word "ファイル", so that long stretches of the text hold no hit of it and the others hold many.
inline std::string MakeRepeatedProse(std::size_t Bytes)
{
    TProseWriter w;
    const std::string file = Utf8ToCp932("ファイル");
    std::vector<std::string> without;
    for (const std::string& p : w.Phrases)
        if (p.find(file) == std::string::npos) without.push_back(p);
    std::string text, set;
    text.reserve(Bytes + 256);
    while (text.size() < Bytes) {
        const std::vector<std::string>& words = w.Rng.Next(3) == 0 ? without : w.Phrases;
        set.clear();
        set += w.Pick(w.Heads) + "\r\n";
        for (unsigned paragraphs = 1 + w.Rng.Next(8); paragraphs > 0; --paragraphs) {
            w.Fill = w.Rng.Next(3) == 0 ? std::numeric_limits<int>::max() / 2 : 78;  // a paragraph a line
            w.Paragraph(set, words);
        }
        for (unsigned runs = 1 + w.Rng.Next(400); runs > 0 && text.size() < Bytes; --runs) text += set;
    }
    return text;
}

// About Bytes bytes of a comma-separated word list.
inline std::string MakeDictionary(std::size_t Bytes)
{
    const auto parts = ToSjis({"名詞,一般,*,*", "名詞,固有名詞,人名,姓", "名詞,固有名詞,地域,一般",
                               "名詞,サ変接続,*,*", "動詞,自立,*,*", "形容詞,自立,*,*", "副詞,一般,*,*",
                               "名詞,形容動詞語幹,*,*", "連体詞,*,*,*", "感動詞,*,*,*"});
    const auto forms = ToSjis({"*,*", "五段・ラ行,基本形", "一段,基本形", "形容詞・イ段,基本形", "サ変・スル,基本形"});
    const auto wideDigits = ToSjis({"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"});
    const std::string row = Utf8ToCp932("行");
    TShapeRandom rng;
    std::string text, surface, reading;
    text.reserve(Bytes + 256);
    while (text.size() < Bytes) {
        surface.clear();
        reading.clear();
        if (rng.Next(3) == 0) {
            // A katakana word: the reading is the word itself.
            for (unsigned n = 2 + rng.Next(6); n > 0; --n) {
                surface += '\x83';
                surface += static_cast<char>(0x40 + rng.Next(0x3F));
            }
            reading = surface;
        } else {
            // Kanji of the first level, read in katakana.
            for (unsigned n = 1 + rng.Next(3); n > 0; --n) {
                surface += static_cast<char>(0x88 + rng.Next(0x10) + 1);
                surface += static_cast<char>(0x40 + rng.Next(0x3F));
            }
            for (unsigned n = 2 + rng.Next(6); n > 0; --n) {
                reading += '\x83';
                reading += static_cast<char>(0x40 + rng.Next(0x3F));
            }
        }
        if (rng.Next(3000) == 0) surface = wideDigits[rng.Next(10)] + wideDigits[rng.Next(10)] + row;
        text += surface + "," + std::to_string(1000 + rng.Next(400)) + "," + std::to_string(1000 + rng.Next(400)) +
                "," + std::to_string(static_cast<int>(rng.Next(12000)) - 2000) + "," +
                parts[rng.Next(static_cast<unsigned>(parts.size()))] + "," +
                forms[rng.Next(static_cast<unsigned>(forms.size()))] + "," + surface + "," + reading + "," + reading +
                "\n";
    }
    return text;
}

} // namespace qx::bench
