#include "documents/DocumentCodec.h"

#include "documents/CharCodeConvert.h"
#include "documents/DocumentCodes.h"
#include "documents/DocumentPieces.h"
#include "documents/MessageDialog.h"
#include "documents/MessageTexts.h"
#include "documents/UnicodeCoding.h"
#include "platform/ByteVectors.h"
#include "platform/Cp932.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qx {

namespace {

bool StartsWith(std::string_view Bytes, std::string_view Mark) { return Bytes.substr(0, Mark.size()) == Mark; }

// Bytes that every code reads as themselves.
bool IsPlainPiece(std::string_view Bytes)
{
    return std::all_of(Bytes.begin(), Bytes.end(),
                       [](char C) { return IsPlainInEveryCode(static_cast<unsigned char>(C)); });
}

// The first line end of a text given in pieces, as DetectLineEnd tells it.
class TLineEndProbe {
public:
    void Feed(std::string_view Piece)
    {
        if (FFound != 0 || Piece.empty()) return;
        if (FCrAtEnd) {
            FFound = Piece[0] == '\n' ? 1 : 2;
            return;
        }
        const std::size_t I = Piece.find_first_of("\r\n");
        if (I == std::string_view::npos) return;
        if (Piece[I] == '\r' && I + 1 == Piece.size()) FCrAtEnd = true;
        else FFound = DetectLineEnd(Piece.substr(I));
    }
    int LineEnd() const { return FFound != 0 ? FFound : (FCrAtEnd ? 2 : 0); }

private:
    int FFound = 0;
    bool FCrAtEnd = false;
};

#if defined(__SSE2__)
// CountLineEnds a vector at a time, each byte with the byte after it, in byte-wide counts added up
// before any can pass 255, so that the count costs a load about 2 % of its time. I: how far the vectors
// reached (the last byte is left to the byte loop, which knows whether a CR there ends the text).
template <class T>
std::size_t CountLineEndsIn(const char* P, std::size_t N, std::size_t& I)
{
    typename T::V lf, cr, counts, v, next, hit, lone;
    T::Splat(lf, '\n');
    T::Splat(cr, '\r');
    std::size_t count = 0, i = 0;
    while (i + T::Size < N) {
        T::Zero(counts);
        const std::size_t stop = std::min(N - 1, i + 255 * T::Size);
        for (; i + T::Size <= stop; i += T::Size) {
            T::Load(v, P + i);
            T::Load(next, P + i + 1);
            T::Equal(hit, next, lf);
            T::Equal(lone, v, cr);
            T::AndNot(lone, hit, lone); // a CR without an LF after it
            T::Equal(hit, v, lf);
            T::Or(hit, hit, lone);
            T::Sub(counts, counts, hit); // a line end is -1
        }
        count += T::Sum(counts);
    }
    I = i;
    return count;
}

QX_WIDE_ENTRY std::size_t CountLineEndsWide(const char* P, std::size_t N, std::size_t& I)
{
    return CountLineEndsIn<ByteVectors::TWideBytes>(P, N, I);
}
#endif

// The number of line ends in a Shift-JIS text as the editor counts them: LF, CR LF and a lone CR (also
// a CR that ends the text).
std::size_t CountLineEnds(std::string_view Text)
{
    const char* const P = Text.data();
    const std::size_t N = Text.size();
    std::size_t Count = 0, I = 0;
#if defined(__SSE2__)
    if (ByteVectors::Wide()) Count = CountLineEndsWide(P, N, I);
    else Count = CountLineEndsIn<ByteVectors::TNarrowBytes>(P, N, I);
#endif
    for (; I < N; ++I) Count += P[I] == '\n' || (P[I] == '\r' && (I + 1 == N || P[I + 1] != '\n'));
    return Count;
}

// The units a piece of a code is read in: bytes, or UTF-16 units in either order.
struct TUnits {
    std::size_t Size = 1;
    bool BigEndian = false;
    static TUnits Of(TTextCode Code)
    {
        return {static_cast<std::size_t>(CharCodeOf(Code).UnitSize), Code == TTextCode::Utf16BE};
    }
    unsigned At(std::string_view Bytes, std::size_t I) const
    {
        const auto A = static_cast<unsigned char>(Bytes[I]);
        if (Size == 1) return A;
        const auto B = static_cast<unsigned char>(Bytes[I + 1]);
        return BigEndian ? A << 8 | B : B << 8 | A;
    }
    // The end of the line of Bytes that starts at I: after its line end (CR LF together), or the end.
    std::size_t LineEnd(std::string_view Bytes, std::size_t I) const
    {
        const std::size_t N = Bytes.size();
        for (std::size_t J = I; J + Size <= N; J += Size) {
            const unsigned C = At(Bytes, J);
            if (C == '\n') return J + Size;
            if (C == '\r') return J + 2 * Size <= N && At(Bytes, J + Size) == '\n' ? J + 2 * Size : J + Size;
        }
        return N;
    }
};

// Where a load changed characters: the lines of the first lost ones and of the first that a save will
// write in another form. Every piece's line ends are counted; a piece whose conversion changed some is
// converted again line by line, from where the converter stood before it, to find their lines (rare).
class TChangedLines {
public:
    // For a piece (before its Count) that changed Lost and Rewritten characters, converted from the JIS
    // state Jis.
    void Locate(std::string_view Piece, std::uint64_t At, TTextCode Code, const TJisReadState& Jis, std::size_t Lost,
                std::size_t Rewritten)
    {
        const TUnits Units = TUnits::Of(Code);
        TPieceConverter Again(Code, Jis);
        std::size_t I = 0, Line = FLineEnds + 1;
        // The LF of a CR LF that the pieces cut ends the line that the CR ended.
        if (FCrPending && Piece.size() >= Units.Size && Units.At(Piece, 0) == '\n') I = Units.Size;
        while (I < Piece.size() &&
               (Wants(LostLines, Again.Lost(), Lost) || Wants(RewrittenLines, Again.Rewritten(), Rewritten))) {
            const std::size_t End = Units.LineEnd(Piece, I);
            const std::size_t LostBefore = Again.Lost(), RewrittenBefore = Again.Rewritten();
            Again.Convert(Piece.substr(I, End - I), At + I);
            if (Again.Lost() > LostBefore && Open(LostLines)) LostLines.push_back(Line);
            if (Again.Rewritten() > RewrittenBefore && Open(RewrittenLines)) RewrittenLines.push_back(Line);
            I = End;
            ++Line;
        }
    }
    // After each piece, its text.
    void Count(std::string_view Text)
    {
        if (Text.empty()) return;
        FLineEnds += CountLineEnds(Text) - (FCrPending && Text[0] == '\n' ? 1 : 0);
        FCrPending = Text.back() == '\r';
    }

    std::vector<std::size_t> LostLines, RewrittenLines;

private:
    static bool Open(const std::vector<std::size_t>& Lines) { return Lines.size() <= kChangedLinesShown; }
    static bool Wants(const std::vector<std::size_t>& Lines, std::size_t Found, std::size_t Changed)
    {
        return Found < Changed && Open(Lines);
    }

    std::uint64_t FLineEnds = 0; // in the text before the next piece
    bool FCrPending = false;     // that text ends with a CR
};

TDecodedDocument NotLoaded(TLoadStatus Status)
{
    TDecodedDocument Result;
    Result.Status = Status;
    return Result;
}

class TDocumentDecoder {
public:
    TDocumentDecoder(TByteSource& Source, TPrompter& Prompter, TTextSink& Sink, std::size_t ReadSize)
        : FSource(Source), FPrompter(Prompter), FSink(Sink), FReadSize(ReadSize)
    {
    }

    TDecodedDocument Run(int OpenCode)
    {
        TPieceReader Reader(FSource, FReadSize);
        Reader.Start(0);
        // The marks, and the head that DetectCharCode tests for binary bytes.
        const std::string_view First = Reader.Ahead(513);
        if (OpenCode == ocAuto) {
            if (TTextCode Marked; FChooser.Head(First, Marked)) return Decode(Reader, Marked, 2);
            return Decode(Reader, TTextCode::Sjis, 0, true);
        }
        const TCharCode* Chosen = FindOpenCode(OpenCode);
        if (!Chosen) return NotLoaded(TLoadStatus::BadChoice);
        // A mark that every file in the code has is no text; one that only some have is the converter's.
        const bool Marked = !Chosen->MarkIfRead && !Chosen->Mark.empty() && StartsWith(First, Chosen->Mark);
        return Decode(Reader, Chosen->Code, Marked ? Chosen->Mark.size() : 0);
    }

private:
    bool Units() const { return CharCodeOf(FConverter.Code()).UnitSize == 2; }

    // Reads the bytes from Skip on in pieces, each decoded at once. Detect: the automatic choice
    // between UTF-8 and the byte codes, made anew after each piece.
    TDecodedDocument Decode(TPieceReader& Reader, TTextCode Code, std::size_t Skip, bool Detect = false)
    {
        FConverter.Restart(Code);
        FSkip = Skip;
        if (Units()) Reader.ReadUnits();
        Reader.Drop(Skip);
        TLineEndProbe LineEnd;  // of the bytes, and for UTF-16 of the text
        std::string_view Piece;
        while (Reader.Next(Piece)) {
            const std::uint64_t At = Reader.Offset() - Piece.size();
            if (Detect) {
                FChooser.Observe(Piece);
                if (const TTextCode Guess = FChooser.Guessed(); Guess != FConverter.Code())
                    Switch(Guess, At, Reader.SourceOffset());
            }
            std::string_view Text = ConvertPiece(Piece, At);
            if (FConverter.NotInCode()) {
                // UTF-8 is checked by its decoding: the text is not UTF-8 after all.
                if (!Detect) return NotLoaded(TLoadStatus::NotInCode);
                FChooser.NotUtf8();
                Switch(FChooser.Guessed(), At, Reader.SourceOffset());
                Text = ConvertPiece(Piece, At);
            }
            if (FPlain) FPlain = IsPlainPiece(Piece);
            FSink.Append(Text);
            LineEnd.Feed(Units() ? Text : Piece);
        }
        if (Detect && FChooser.EucOrSjis()) {
            const int Answer = ShowMessageDialog(FPrompter, MsgSjisOrEuc(), "確認", TMsgDlgType::mtConfirmation,
                                                 {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo});
            if (Answer == mr::Yes) Switch(TTextCode::Euc, Reader.Offset(), Reader.SourceOffset());
            else if (Answer != mr::No) return NotLoaded(TLoadStatus::Cancelled);
        }
        TDecodedDocument Result;
        Result.CharType = CharCodeOf(FConverter.Code()).CharType;
        Result.RtrnType = RtrnTypeOfLineEnd(LineEnd.LineEnd());
        Result.Lost = FConverter.Lost();
        Result.Nuls = FConverter.Nuls();
        Result.Utf8Mark = FConverter.Marked();
        Result.Rewritten = FConverter.Rewritten();
        Result.LostLines = std::move(FLines.LostLines);
        Result.RewrittenLines = std::move(FLines.RewrittenLines);
        return Result;
    }

    // The text of the piece at At, the lines of what it changed noted.
    std::string_view ConvertPiece(std::string_view Piece, std::uint64_t At)
    {
        const TJisReadState Jis = FConverter.JisState();
        const std::size_t Lost = FConverter.Lost(), Rewritten = FConverter.Rewritten();
        const std::string_view Text = FConverter.Convert(Piece, At);
        if (FConverter.NotInCode()) return Text;
        if (FConverter.Lost() > Lost || FConverter.Rewritten() > Rewritten)
            FLines.Locate(Piece, At, FConverter.Code(), Jis, FConverter.Lost() - Lost,
                          FConverter.Rewritten() - Rewritten);
        FLines.Count(Text);
        return Text;
    }

    // From now on the text is read in Code. Unless every byte decoded so far reads the same in every
    // code, the text decoded so far (up to Done) is decoded anew, then the source goes back to Resume.
    void Switch(TTextCode Code, std::uint64_t Done, std::uint64_t Resume)
    {
        if (FPlain) {
            FConverter.SetCode(Code);
            return;
        }
        FSink.Restart();
        FConverter.Restart(Code);
        FLines = {};
        TPieceReader Again(FSource, FReadSize);
        Again.Start(FSkip, Done);
        std::string_view Piece;
        while (Again.Next(Piece)) FSink.Append(ConvertPiece(Piece, Again.Offset() - Piece.size()));
        FSource.Seek(Resume);
    }

    TByteSource& FSource;
    TPrompter& FPrompter;
    TTextSink& FSink;
    const std::size_t FReadSize;
    std::uint64_t FSkip = 0;  // the mark's bytes before the text
    TCodeChooser FChooser;
    TPieceConverter FConverter;
    TChangedLines FLines;
    bool FPlain = true;       // every byte read so far reads the same in every code
};

// Reads bytes held in memory.
class TMemorySource : public TByteSource {
public:
    explicit TMemorySource(std::string_view Bytes) : FBytes(Bytes) {}
    std::size_t Read(char* Into, std::size_t Size) override
    {
        const std::size_t N = std::min(Size, FBytes.size() - FAt);
        std::memcpy(Into, FBytes.data() + FAt, N);
        FAt += N;
        return N;
    }
    void Seek(std::uint64_t Offset) override { FAt = static_cast<std::size_t>(std::min<std::uint64_t>(Offset, FBytes.size())); }

private:
    std::string_view FBytes;
    std::size_t FAt = 0;
};

} // namespace

std::size_t ReplaceNulBytes(std::span<char> Text)
{
    char* Nul = static_cast<char*>(std::memchr(Text.data(), 0, Text.size()));
    if (!Nul) return 0;
    std::size_t Count = 0;
    for (char* End = Text.data() + Text.size(); Nul < End; ++Nul)
        if (*Nul == 0) {
            *Nul = ' ';
            ++Count;
        }
    return Count;
}

std::string_view LostCharacterMark(int CharType)
{
    const TCharCode* Code = FindCharType(CharType);
    return Code ? Code->LostMark : "?";
}

TDecodedDocument DecodeDocument(TByteSource& Source, int OpenCode, TPrompter& Prompter, TTextSink& Sink,
                                std::size_t ReadSize)
{
    return TDocumentDecoder(Source, Prompter, Sink, ReadSize).Run(OpenCode);
}

TDecodedDocument DecodeDocument(std::string Bytes, int OpenCode, TPrompter& Prompter)
{
    TMemorySource Source(Bytes);
    TStringSink Sink;
    TDecodedDocument Result = DecodeDocument(Source, OpenCode, Prompter, Sink, std::max<std::size_t>(Bytes.size(), 1));
    if (Result.Status == TLoadStatus::Loaded) Result.Text = std::move(Sink.Text);
    return Result;
}

std::string_view DocumentMark(int CharType, bool Utf8Mark)
{
    const TCharCode* Code = FindCharType(CharType);
    return Code && (Utf8Mark || !Code->MarkIfRead) ? Code->Mark : "";
}

void EncodeDocument(const TBytePieces& Text, int CharType, int RtrnType, const TBytePut& Put, std::size_t* Lost,
                    bool Utf8Mark)
{
    if (Lost) *Lost = 0;
    // A number of no code writes the text's own bytes.
    const TCharCode* Row = FindCharType(CharType);
    const TTextCode Code = Row ? Row->Code : TTextCode::Sjis;
    if (const std::string_view Mark = DocumentMark(CharType, Utf8Mark); !Mark.empty()) Put(Mark);
    std::string lines;
    Text([&](std::string_view Piece) {
        // Line ends first, on the Shift-JIS text, where a LF byte is always a line end.
        std::string_view source = Piece;
        if (RtrnType != sfrtLF) {
            const std::size_t breaks = static_cast<std::size_t>(std::count(Piece.begin(), Piece.end(), '\n'));
            lines.clear();
            lines.reserve(Piece.size() + (RtrnType == sfrtCRLF ? breaks : 0));
            std::size_t start = 0;
            for (std::size_t pos; (pos = Piece.find('\n', start)) != std::string_view::npos; start = pos + 1) {
                lines.append(Piece.substr(start, pos - start));
                lines.append(RtrnType == sfrtCR ? "\r" : "\r\n");
            }
            lines.append(Piece.substr(start));
            source = lines;
        }
        std::size_t lost = 0;
        switch (Code) {
        case TTextCode::Sjis: Put(source); break;
        case TTextCode::Euc: Put(SjisToEuc(source, &lost)); break;
        case TTextCode::Jis: Put(SjisToJis(source, &lost)); break;
        case TTextCode::Utf16LE: Put(SjisToUtf16(source, false, &lost)); break;
        case TTextCode::Utf16BE: Put(SjisToUtf16(source, true, &lost)); break;
        case TTextCode::Utf8: Put(Cp932ToUtf8(source, Lost ? &lost : nullptr)); break;
        }
        if (Lost) *Lost += lost;
    });
}

std::string EncodeDocument(std::string_view Text, int CharType, int RtrnType, std::size_t* Lost, bool Utf8Mark)
{
    std::string bytes;
    EncodeDocument([Text](const TBytePut& Put) { Put(Text); }, CharType, RtrnType,
                   [&bytes](std::string_view Piece) { bytes.append(Piece); }, Lost, Utf8Mark);
    return bytes;
}

std::size_t CountLostCharacters(const TBytePieces& Text, int CharType)
{
    const TCharCode* Row = FindCharType(CharType);
    if (!Row) return 0; // a number of no code writes the text's own bytes
    std::size_t Lost = 0;
    switch (Row->Code) {
    case TTextCode::Sjis: break; // Shift-JIS writes every byte back as it is
    case TTextCode::Jis:
    case TTextCode::Euc:
        // Line ends are written as they are in any case: the text is encoded with its own.
        EncodeDocument(Text, CharType, sfrtLF, [](std::string_view) {}, &Lost);
        break;
    case TTextCode::Utf16LE:
    case TTextCode::Utf16BE:
    case TTextCode::Utf8:
        Text([&Lost](std::string_view Piece) { Lost += Cp932SubstituteCount(Piece); });
        break;
    }
    return Lost;
}

} // namespace qx
