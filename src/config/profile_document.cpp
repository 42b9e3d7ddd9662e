#include "config/profile_document.h"

#include "config/profile_syntax.h"

namespace telvar {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

ProfileLine ParseSpan(std::string_view bytes, const LineSpan& span) {
    return ParseLine(bytes.substr(span.begin, span.contentEnd - span.begin));
}

// Where the first section of a name lies, and in it the first line of a key and the line after
// which a new key goes.
struct SectionLocation {
    LineSpan header;
    std::size_t bodyEnd = 0;
    std::optional<LineSpan> key;
    std::string_view keyName;  // as the file spells it
    LineSpan lastKeyOrHeader;
};

std::optional<SectionLocation> Locate(std::string_view bytes, std::string_view section,
                                      std::string_view key) {
    std::optional<SectionLocation> found;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const LineSpan span = LineAt(bytes, pos);
        const ProfileLine line = ParseSpan(bytes, span);
        if (line.kind == LineKind::kSection) {
            if (found) {
                found->bodyEnd = span.begin;
                return found;
            }
            if (NamesEqual(line.name, section)) {
                found = SectionLocation{span, bytes.size(), std::nullopt, {}, span};
            }
        } else if (line.kind == LineKind::kKey && found) {
            found->lastKeyOrHeader = span;
            if (!found->key && NamesEqual(line.name, key)) {
                found->key = span;
                found->keyName = line.name;
            }
        }
        pos = span.next;
    }
    return found;
}

std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + value.size() + 3);
    line.append(key).append("=").append(value).append(kLineEnd);
    return line;
}

}  // namespace

std::optional<std::string_view> ProfileDocument::Find(std::string_view section,
                                                      std::string_view key) const {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    for (const ProfileQuery& query : prefetched_.queries) {
        if (NamesEqual(query.section, section) && NamesEqual(query.key, key)) {
            return query.value;
        }
    }
    ProfileQuery query{section, key, std::nullopt};
    ScanProfile(bytes_, std::span(&query, 1));
    return query.value;
}

void ProfileDocument::Prefetch(std::span<const SectionAndKey> keys) const {
    prefetched_.Clear();
    // Reserved up front: the queries point into these strings.
    prefetched_.names.reserve(keys.size() * 2);
    for (const auto& [section, key] : keys) {
        const std::string& s = prefetched_.names.emplace_back(TrimBlanks(section));
        const std::string& k = prefetched_.names.emplace_back(TrimBlanks(key));
        prefetched_.queries.push_back({s, k, std::nullopt});
    }
    ScanProfile(bytes_, prefetched_.queries);
}

void ProfileDocument::WriteText(std::string_view section, std::string_view key,
                                std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    const std::optional<SectionLocation> where = Locate(bytes_, section, key);
    prefetched_.Clear();
    if (!where) {
        if (!bytes_.empty() && bytes_.back() != '\n' && bytes_.back() != '\r') {
            bytes_.append(kLineEnd);
        }
        bytes_.append("[").append(section).append("]").append(kLineEnd);
        bytes_.append(KeyLine(key, value));
        return;
    }
    if (where->key) {
        const LineSpan line = *where->key;
        bytes_.replace(line.begin, line.next - line.begin, KeyLine(where->keyName, value));
        return;
    }
    const LineSpan after = where->lastKeyOrHeader;
    std::string inserted = after.HasLineEnd() ? std::string() : std::string(kLineEnd);
    inserted.append(KeyLine(key, value));
    bytes_.insert(after.next, inserted);
}

void ProfileDocument::DeleteSection(std::string_view section) {
    const std::optional<SectionLocation> where = Locate(bytes_, TrimBlanks(section), {});
    if (!where) {
        return;
    }
    prefetched_.Clear();
    std::string kept(std::string_view(bytes_).substr(0, where->header.begin));
    for (std::size_t pos = where->header.next; pos < where->bodyEnd;) {
        const LineSpan span = LineAt(bytes_, pos);
        if (ParseSpan(bytes_, span).kind != LineKind::kKey) {
            kept.append(bytes_, span.begin, span.next - span.begin);
        }
        pos = span.next;
    }
    kept.append(bytes_, where->bodyEnd);
    bytes_ = std::move(kept);
}

}  // namespace telvar
