#include "config/profile_scan.h"

#include <vector>

#include "config/profile_syntax.h"

namespace telvar {
namespace {

// A section the queries name, with its queries and whether its first occurrence was met yet.
struct WantedSection {
    std::string_view name;
    std::vector<ProfileQuery*> queries;
    bool seen = false;
};

std::vector<WantedSection> WantedSections(std::span<ProfileQuery> queries) {
    std::vector<WantedSection> sections;
    for (ProfileQuery& query : queries) {
        query.value.reset();
        WantedSection* known = nullptr;
        for (WantedSection& section : sections) {
            known = NamesEqual(section.name, query.section) ? &section : known;
        }
        if (known == nullptr) {
            known = &sections.emplace_back(WantedSection{query.section, {}, false});
        }
        known->queries.push_back(&query);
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
    for (ProfileQuery* query : section.queries) {
        if (!query->value && NamesEqual(query->key, line.name)) {
            query->value = line.value;
        }
    }
}

}  // namespace

void ScanProfile(std::string_view bytes, std::span<ProfileQuery> queries) {
    std::vector<WantedSection> sections = WantedSections(queries);
    WantedSection* current = nullptr;
    for (std::size_t pos = 0; pos < bytes.size();) {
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
