#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/profile_edits.h"
#include "config/profile_scan.h"

namespace telvar {

// An initialisation file held in memory. Lookups answer as the platform's private-profile
// functions would on the same bytes; writes and section deletions change the bytes exactly as
// those functions, called one at a time, would change the file: untouched lines keep their bytes
// and line ends, everything written ends with CRLF.
class ProfileDocument {
public:
    ProfileDocument() = default;
    explicit ProfileDocument(std::string bytes) : bytes_(std::move(bytes)) {}

    // The value of the first key of that name in the first section of that name, trimmed and
    // unquoted but not shortened; nothing when the section or the key is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Looks up many keys in one pass over the bytes; Find answers them from memory afterwards,
    // until the next change.
    using SectionAndKey = std::pair<std::string_view, std::string_view>;
    void Prefetch(std::span<const SectionAndKey> keys) const;

    // Replaces the key's line in place, or adds the key after the section's last key line, or
    // adds the section at the end of the file.
    void WriteText(std::string_view section, std::string_view key, std::string_view value);
    // The same as writing each key in turn, in one pass over the bytes where it can.
    void WriteTexts(std::span<const ProfileWrite> writes);

    // Removes the first section of that name: its header and its key lines. Comments, blank lines
    // and other lines inside it stay where they are.
    void DeleteSection(std::string_view section);
    void DeleteSections(std::span<const std::string_view> sections);

    const std::string& Bytes() const { return bytes_; }

private:
    // The answers of the last Prefetch and the names they refer to. They point into this
    // document, so a copy or move starts without them.
    struct PrefetchCache {
        PrefetchCache() = default;
        PrefetchCache(const PrefetchCache&) {}
        PrefetchCache& operator=(const PrefetchCache&) {
            Clear();
            return *this;
        }
        void Clear() {
            queries.clear();
            names.clear();
            next = 0;
        }
        std::string names;
        std::vector<ProfileQuery> queries;
        std::size_t next = 0;  // where the next lookup starts searching
    };

    std::string bytes_;
    mutable PrefetchCache prefetched_;
};

}  // namespace telvar
