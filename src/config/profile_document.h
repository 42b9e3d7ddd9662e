#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace telvar {

class ProfileIndex;

// An initialisation file held in memory. Lookups answer as the platform's private-profile
// functions would on the same bytes; writes and section deletions change the bytes exactly as
// those functions, called one at a time, would change the file: untouched lines keep their bytes
// and line ends, everything written ends with CRLF.
class ProfileDocument {
public:
    ProfileDocument();
    explicit ProfileDocument(std::string bytes);
    ProfileDocument(ProfileDocument&&) noexcept;
    ProfileDocument& operator=(ProfileDocument&&) noexcept;
    ~ProfileDocument();

    // The value of the first key of that name in the first section of that name, trimmed and
    // unquoted but not shortened; nothing when the section or the key is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Replaces the key's line in place, or adds the key after the section's last key line, or
    // adds the section at the end of the file.
    void WriteText(std::string_view section, std::string_view key, std::string_view value);

    // Removes the first section of that name: its header and its key lines. Comments, blank lines
    // and other lines inside it stay where they are.
    void DeleteSection(std::string_view section);

    const std::string& Bytes() const { return bytes_; }

private:
    const ProfileIndex& Index() const;

    std::string bytes_;
    // Built at the first lookup after a change.
    mutable std::unique_ptr<ProfileIndex> index_;
};

}  // namespace telvar
