#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "config/profile_document.h"

namespace telvar {

// Texts read come through a 1024-byte buffer with its terminating zero.
inline constexpr std::size_t kProfileTextLimit = 1023;

// A key's text: the stored value when the key is present (even when empty), else the default
// without its trailing spaces; cut to kProfileTextLimit bytes either way.
std::string ProfileText(const ProfileDocument& document, std::string_view section,
                        std::string_view key, std::string_view defaultValue);

// A key's integer: the default when the key is missing or empty, else the value's leading
// integer wrapped to 32 bits (-1 reads 4294967295).
std::uint32_t ProfileInt(const ProfileDocument& document, std::string_view section,
                         std::string_view key, std::uint32_t defaultValue);

// The same lookups on a file, read afresh at every call. A missing or unreadable file gives the
// default.
std::string GetProfileText(std::string_view section, std::string_view key,
                           std::string_view defaultValue, const std::filesystem::path& file);
std::uint32_t GetProfileInt(std::string_view section, std::string_view key,
                            std::uint32_t defaultValue, const std::filesystem::path& file);

// Writes one key, or deletes one section, and replaces the file at once. A missing file is
// created (not its folder). Returns the system's reason when the file cannot be read or written.
std::optional<std::string> WriteProfileText(std::string_view section, std::string_view key,
                                            std::string_view value,
                                            const std::filesystem::path& file);
std::optional<std::string> DeleteProfileSection(std::string_view section,
                                                const std::filesystem::path& file);

// The file as a document; a missing file is an empty one. Nothing when it cannot be read.
std::optional<ProfileDocument> LoadProfile(const std::filesystem::path& file,
                                           std::string* error = nullptr);

}  // namespace telvar
