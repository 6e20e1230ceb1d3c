#pragma once
// The lines grep has found in a file whose code may still change (read as UTF-8 until its end proves
// it): their numbers and texts, kept until the file is through and then reported in order, or dropped.
// A search that finds many lines holds megabytes, and on a virtual machine every fresh page that a
// growing string touches costs a trap of ten microseconds or more: the lines are written one after
// another into large pieces of memory whose pages are made present in one call when each is taken, and
// nothing held is ever copied again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace qx {

class THeldLines {
public:
    THeldLines() = default;
    ~THeldLines();
    THeldLines(const THeldLines&) = delete;
    THeldLines& operator=(const THeldLines&) = delete;

    void Add(std::string_view Line, int LineNo);
    // Every line held, in order; each text is valid during its call.
    void ForEach(const std::function<void(std::string_view Line, int LineNo)>& Report) const;
    // Drops every line; the first piece of memory stays for the next file, the others go.
    void Clear();

private:
    struct TPiece {
        char* Base = nullptr;
        std::size_t Size = 0;
        std::size_t Used = 0;  // the bytes its records take
    };
    void NewPiece(std::size_t AtLeast);

    std::vector<TPiece> FPieces;
};

} // namespace qx
