#include "config/private_profile.h"

#include <algorithm>

#include "config/file_io.h"
#include "config/profile_syntax.h"

namespace telvar {
namespace {

std::string Cut(std::string_view text) {
    return std::string(text.substr(0, std::min(text.size(), kProfileTextLimit)));
}

template <class Change>
std::optional<std::string> ChangeFile(const std::filesystem::path& file, Change change) {
    std::string error;
    std::optional<ProfileDocument> document = LoadProfile(file, &error);
    if (!document) {
        return error;
    }
    change(*document);
    return WriteFileAtomically(file, document->Bytes());
}

}  // namespace

std::string ProfileText(const ProfileDocument& document, std::string_view section,
                        std::string_view key, std::string_view defaultValue) {
    const std::optional<std::string_view> value = document.Find(section, key);
    return Cut(value ? *value : TrimTrailingSpaces(defaultValue));
}

std::uint32_t ProfileInt(const ProfileDocument& document, std::string_view section,
                         std::string_view key, std::uint32_t defaultValue) {
    const std::optional<std::string_view> value = document.Find(section, key);
    if (!value || value->empty()) {
        return defaultValue;
    }
    return ParseProfileInt(Cut(*value));
}

std::optional<ProfileDocument> LoadProfile(const std::filesystem::path& file, std::string* error) {
    FileContents contents = ReadWholeFile(file);
    if (contents.status == ReadStatus::kFailed) {
        if (error != nullptr) {
            *error = std::move(contents.error);
        }
        return std::nullopt;
    }
    return ProfileDocument(std::move(contents.bytes));
}

std::string GetProfileText(std::string_view section, std::string_view key,
                           std::string_view defaultValue, const std::filesystem::path& file) {
    const std::optional<ProfileDocument> document = LoadProfile(file);
    const ProfileDocument empty;
    return ProfileText(document ? *document : empty, section, key, defaultValue);
}

std::uint32_t GetProfileInt(std::string_view section, std::string_view key,
                            std::uint32_t defaultValue, const std::filesystem::path& file) {
    const std::optional<ProfileDocument> document = LoadProfile(file);
    const ProfileDocument empty;
    return ProfileInt(document ? *document : empty, section, key, defaultValue);
}

std::optional<std::string> WriteProfileText(std::string_view section, std::string_view key,
                                            std::string_view value,
                                            const std::filesystem::path& file) {
    return ChangeFile(file,
                      [&](ProfileDocument& document) { document.WriteText(section, key, value); });
}

std::optional<std::string> DeleteProfileSection(std::string_view section,
                                                const std::filesystem::path& file) {
    return ChangeFile(file, [&](ProfileDocument& document) { document.DeleteSection(section); });
}

}  // namespace telvar
