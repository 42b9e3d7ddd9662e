#pragma once

#include <span>
#include <string>
#include <string_view>

namespace telvar {

// One key to write into an initialisation file.
struct ProfileWrite {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// The bytes after writing each key in turn, exactly as one call of the platform's write function
// after another would leave them: a key's first line in the first section of its name is
// replaced, a missing key goes after the section's last key line, a missing section is added at
// the end. Untouched lines keep their bytes and line ends; everything written ends with CRLF.
// A batch that cannot change which lines later writes find is done in one pass over the bytes.
std::string WithTextsWritten(std::string_view bytes, std::span<const ProfileWrite> writes);

// The bytes after removing, in turn, the first section of each name: its header and its key
// lines. Comments, blank lines and other lines inside it stay where they are.
std::string WithSectionsDeleted(std::string_view bytes, std::span<const std::string_view> sections);

}  // namespace telvar
