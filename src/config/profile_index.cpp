#include "config/profile_index.h"

#include <limits>
#include <stdexcept>

#include "config/profile_syntax.h"

namespace telvar {
namespace {

constexpr std::uint32_t kNoSection = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kSectionSeed = 0x5ec7u;

std::uint32_t KeyHash(std::string_view key, std::uint32_t section) {
    return NameHash(key, section * 2654435761u + 1u);
}

}  // namespace

template <class Matches>
const ProfileIndex::Slot* ProfileIndex::Table::Find(std::uint32_t hash, Matches matches) const {
    if (slots_.empty()) {
        return nullptr;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.offsetPlusOne == 0) {
            return nullptr;
        }
        if (slot.hash == hash && matches(slot)) {
            return &slot;
        }
    }
}

void ProfileIndex::Table::Insert(const Slot& slot) {
    if ((count_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot.hash & mask;
    while (slots_[i].offsetPlusOne != 0) {
        i = (i + 1) & mask;
    }
    slots_[i] = slot;
    ++count_;
}

void ProfileIndex::Table::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    count_ = 0;
    for (const Slot& slot : old) {
        if (slot.offsetPlusOne != 0) {
            Insert(slot);
        }
    }
}

ProfileIndex::ProfileIndex(std::string_view bytes) : bytes_(bytes) {
    if (bytes.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("initialisation file too large to index");
    }
    std::uint32_t section = kNoSection;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const LineSpan span = LineAt(bytes, pos);
        AddLine(span, section);
        pos = span.next;
    }
}

std::string_view ProfileIndex::NameAt(std::uint32_t offset) const {
    const LineSpan line = LineAt(bytes_, offset);
    return ParseLine(bytes_.substr(line.begin, line.contentEnd - line.begin)).name;
}

std::optional<std::uint32_t> ProfileIndex::FindSection(std::string_view name) const {
    const Slot* slot = sections_.Find(NameHash(name, kSectionSeed), [&](const Slot& s) {
        return NamesEqual(NameAt(s.offsetPlusOne - 1), name);
    });
    if (slot == nullptr) {
        return std::nullopt;
    }
    return slot->group;
}

// Keys of a later section with an already seen name are out of reach, so they are left out.
void ProfileIndex::AddLine(const LineSpan& span, std::uint32_t& section) {
    const auto offset = static_cast<std::uint32_t>(span.begin);
    const ProfileLine line = ParseLine(bytes_.substr(span.begin, span.contentEnd - span.begin));
    if (line.kind == LineKind::kSection) {
        if (FindSection(line.name)) {
            section = kNoSection;
            return;
        }
        section = sectionCount_++;
        sections_.Insert({offset + 1, section, NameHash(line.name, kSectionSeed)});
        return;
    }
    if (line.kind != LineKind::kKey || section == kNoSection) {
        return;
    }
    const std::uint32_t hash = KeyHash(line.name, section);
    const bool seen = keys_.Find(hash, [&](const Slot& s) {
        return s.group == section && NamesEqual(NameAt(s.offsetPlusOne - 1), line.name);
    }) != nullptr;
    if (!seen) {
        keys_.Insert({offset + 1, section, hash});
    }
}

std::optional<std::size_t> ProfileIndex::FindKeyLine(std::string_view section,
                                                     std::string_view key) const {
    const std::optional<std::uint32_t> ordinal = FindSection(section);
    if (!ordinal) {
        return std::nullopt;
    }
    const Slot* slot = keys_.Find(KeyHash(key, *ordinal), [&](const Slot& s) {
        return s.group == *ordinal && NamesEqual(NameAt(s.offsetPlusOne - 1), key);
    });
    if (slot == nullptr) {
        return std::nullopt;
    }
    return slot->offsetPlusOne - 1;
}

}  // namespace telvar
