#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace telvar {

struct LineSpan;

// Finds the line of a section's key in one hash lookup. Built in one pass over the bytes; it keeps
// only the first section of each name and the first key of each name in it, which are the only
// ones a lookup can reach. Entries hold offsets into the bytes, not copies, so the index stays a
// small multiple of the number of key lines whatever the lines' lengths.
class ProfileIndex {
public:
    // The bytes must outlive the index and stay below 4 GiB.
    explicit ProfileIndex(std::string_view bytes);

    // The offset of the key's line, if the file has that section and key.
    std::optional<std::size_t> FindKeyLine(std::string_view section, std::string_view key) const;

private:
    struct Slot {
        std::uint32_t offsetPlusOne = 0;  // 0 marks a free slot
        std::uint32_t group = 0;          // sections: their ordinal; keys: their section's ordinal
        std::uint32_t hash = 0;
    };

    // Open addressing with linear probing; a table never shrinks.
    class Table {
    public:
        template <class Matches>
        const Slot* Find(std::uint32_t hash, Matches matches) const;
        void Insert(const Slot& slot);

    private:
        void Grow();
        std::vector<Slot> slots_;
        std::size_t count_ = 0;
    };

    std::optional<std::uint32_t> FindSection(std::string_view name) const;
    std::string_view NameAt(std::uint32_t offset) const;
    void AddLine(const LineSpan& span, std::uint32_t& section);

    std::string_view bytes_;
    Table sections_;
    Table keys_;
    std::uint32_t sectionCount_ = 0;
};

}  // namespace telvar
