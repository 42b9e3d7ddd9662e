#include "config/profile_scan.h"

#include <algorithm>
#include <vector>

#include "config/byte_order_mark.h"
#include "config/profile_syntax.h"

namespace telvar {
namespace {

bool ShorterKey(const ProfileQuery* a, const ProfileQuery* b) {
    return a->key.size() < b->key.size();
}

// A section the queries name, with its queries and whether its first occurrence was met yet.
struct WantedSection {
    std::string_view name;
    std::vector<ProfileQuery*> queries;
    bool seen = false;
};

std::vector<WantedSection> WantedSections(std::span<ProfileQuery> queries) {
    std::vector<WantedSection> sections;
    sections.reserve(queries.size());
    for (ProfileQuery& query : queries) {
        query.value.reset();
        WantedSection* known = nullptr;
        for (WantedSection& section : sections) {
            if (NamesEqual(section.name, query.section)) {
                known = &section;
                break;
            }
        }
        if (known == nullptr) {
            known = &sections.emplace_back(WantedSection{query.section, {}, false});
            known->queries.reserve(queries.size());
        }
        known->queries.push_back(&query);
    }
    // By key length, so that a key line is compared only with the queries it could answer.
    for (WantedSection& section : sections) {
        std::sort(section.queries.begin(), section.queries.end(), ShorterKey);
    }
    return sections;
}

// The wanted section a header opens; none for any other section and for a later section of an
// already seen name, whose keys are out of reach.
WantedSection* EnterSection(std::vector<WantedSection>& sections, std::string_view name) {
    for (WantedSection& section : sections) {
        if (NamesEqual(section.name, name)) {
            if (section.seen) {
                return nullptr;
            }
            section.seen = true;
            return &section;
        }
    }
    return nullptr;
}

bool AllSeen(const std::vector<WantedSection>& sections) {
    for (const WantedSection& section : sections) {
        if (!section.seen) {
            return false;
        }
    }
    return true;
}

void AnswerKey(WantedSection& section, const ProfileLine& line) {
    const ProfileQuery probe{{}, line.name, std::nullopt};
    auto query =
        std::lower_bound(section.queries.begin(), section.queries.end(), &probe, ShorterKey);
    for (; query != section.queries.end() && (*query)->key.size() == line.name.size(); ++query) {
        if (!(*query)->value && NamesEqual((*query)->key, line.name)) {
            (*query)->value = line.value;
        }
    }
}

}  // namespace

void ScanProfile(std::string_view bytes, std::span<ProfileQuery> queries) {
    std::vector<WantedSection> sections = WantedSections(queries);
    WantedSection* current = nullptr;
    for (std::size_t pos = ByteOrderMarkLength(bytes); pos < bytes.size();) {
        const LineSpan span = LineAt(bytes, pos);
        pos = span.next;
        const ProfileLine line = ParseLine(bytes.substr(span.begin, span.contentEnd - span.begin));
        if (line.kind == LineKind::kSection) {
            // Every wanted section has had its only reachable occurrence.
            if (AllSeen(sections)) {
                return;
            }
            current = EnterSection(sections, line.name);
        } else if (line.kind == LineKind::kKey && current != nullptr) {
            AnswerKey(*current, line);
        }
    }
}

}  // namespace telvar
