/*
 * Keeps found lines as records packed one after another into anonymous mapped pieces of memory.
 * Add appends a record (head, then bytes, padded) to the last piece, mapping a new piece when it
 * does not fit. ForEach walks the pieces in order, using each head's length to find the text and
 * the next record. Clear unmaps all but the first piece and rewinds it.
 */
#include "regexp/HeldLines.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace qx {

namespace {

constexpr std::size_t FirstPiece = std::size_t{256} << 10;
constexpr std::size_t LargestPiece = std::size_t{16} << 20;

// A line's record: its number and length, then its bytes, padded to the record's alignment.
struct TRecordHead {
    std::int32_t LineNo;
    std::uint32_t Length;
};

std::size_t RecordSize(std::size_t Length)
{
    // The head plus text, rounded up to the head's alignment: a 5-byte line takes 8 + 5 = 13,
    // rounded to 16.
    return (sizeof(TRecordHead) + Length + alignof(TRecordHead) - 1) / alignof(TRecordHead) * alignof(TRecordHead);
}

} // namespace

THeldLines::~THeldLines()
{
    for (const TPiece& piece : FPieces) ::munmap(piece.Base, piece.Size);
}

void THeldLines::NewPiece(std::size_t AtLeast)
{
    // Pieces double from 256 KB up to 16 MB.
    const std::size_t next = FPieces.empty() ? FirstPiece : std::min(FPieces.back().Size * 2, LargestPiece);
    const std::size_t page = FirstPiece;  // a multiple of every page size in use
    // A record larger than that gets a piece of its own size in 256 KB steps: 300 KB takes 512 KB.
    const std::size_t size = std::max(next, (AtLeast + page - 1) / page * page);
    void* base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (base == MAP_FAILED) throw std::bad_alloc();
    FPieces.push_back({static_cast<char*>(base), size, 0});
}

void THeldLines::Add(std::string_view Line, int LineNo)
{
    const std::size_t size = RecordSize(Line.size());
    // A record never spans two pieces, so ForEach can read each one whole.
    if (FPieces.empty() || FPieces.back().Size - FPieces.back().Used < size) NewPiece(size);
    TPiece& piece = FPieces.back();
    char* at = piece.Base + piece.Used;
    const TRecordHead head{LineNo, static_cast<std::uint32_t>(Line.size())};
    std::memcpy(at, &head, sizeof head);
    std::memcpy(at + sizeof head, Line.data(), Line.size());
    piece.Used += size;
}

void THeldLines::ForEach(const std::function<void(std::string_view Line, int LineNo)>& Report) const
{
    for (const TPiece& piece : FPieces) {
        for (std::size_t at = 0; at < piece.Used;) {
            TRecordHead head;
            std::memcpy(&head, piece.Base + at, sizeof head);
            Report(std::string_view(piece.Base + at + sizeof head, head.Length), head.LineNo);
            at += RecordSize(head.Length);
        }
    }
}

void THeldLines::Clear()
{
    while (FPieces.size() > 1) {
        ::munmap(FPieces.back().Base, FPieces.back().Size);
        FPieces.pop_back();
    }
    // Used 0 makes the next Add write from the kept piece's start.
    if (!FPieces.empty()) FPieces.front().Used = 0;
}

} // namespace qx
