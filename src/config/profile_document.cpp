#include "config/profile_document.h"

#include "config/profile_edits.h"
#include "config/profile_syntax.h"

namespace telvar {

std::optional<std::string_view> ProfileDocument::Find(std::string_view section,
                                                      std::string_view key) const {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    // Readers mostly ask in the order they prefetched, so the search starts after the last answer.
    const std::vector<ProfileQuery>& queries = prefetched_.queries;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const std::size_t at = (prefetched_.next + i) % queries.size();
        if (NamesEqual(queries[at].key, key) && NamesEqual(queries[at].section, section)) {
            prefetched_.next = at + 1;
            return queries[at].value;
        }
    }
    ProfileQuery query{section, key, std::nullopt};
    ScanProfile(bytes_, std::span(&query, 1));
    return query.value;
}

void ProfileDocument::Prefetch(std::span<const SectionAndKey> keys) const {
    prefetched_.Clear();
    // All names in one buffer, reserved up front: the queries point into it.
    std::size_t size = 0;
    for (const auto& [section, key] : keys) {
        size += section.size() + key.size();
    }
    std::string& names = prefetched_.names;
    names.reserve(size);
    prefetched_.queries.reserve(keys.size());
    const auto keep = [&names](std::string_view name) {
        const std::size_t at = names.size();
        names.append(TrimBlanks(name));
        return std::string_view(names).substr(at);
    };
    for (const auto& [section, key] : keys) {
        const std::string_view s = keep(section);
        prefetched_.queries.push_back({s, keep(key), std::nullopt});
    }
    ScanProfile(bytes_, prefetched_.queries);
}

void ProfileDocument::WriteText(std::string_view section, std::string_view key,
                                std::string_view value) {
    const ProfileWrite write{section, key, value};
    WriteTexts(std::span(&write, 1));
}

void ProfileDocument::WriteTexts(std::span<const ProfileWrite> writes) {
    prefetched_.Clear();
    bytes_ = WithTextsWritten(bytes_, writes);
}

void ProfileDocument::DeleteSection(std::string_view section) {
    DeleteSections(std::span(&section, 1));
}

void ProfileDocument::DeleteSections(std::span<const std::string_view> sections) {
    prefetched_.Clear();
    bytes_ = WithSectionsDeleted(bytes_, sections);
}

}  // namespace telvar
