#include "config/dunmere_ini.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "config/private_profile.h"

namespace telvar {
namespace {

constexpr std::string_view kFileName = "dunmere.ini";
constexpr std::string_view kSerialPortsSection = "Serial Ports";

// An unset or empty variable counts as missing, as the XDG rules say.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<std::filesystem::path> CandidateFolders() {
    std::vector<std::filesystem::path> folders;
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    const std::string home = Environment("HOME");
    // Relative paths in these variables are invalid and ignored, as the XDG rules say.
    if (std::filesystem::path(configHome).is_absolute()) {
        folders.emplace_back(configHome);
    } else if (!home.empty()) {
        folders.emplace_back(std::filesystem::path(home) / ".config");
    }
    std::string dirs = Environment("XDG_CONFIG_DIRS");
    if (dirs.empty()) {
        dirs = "/etc/xdg";
    }
    for (std::size_t begin = 0; begin <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', begin), dirs.size());
        const std::filesystem::path folder = dirs.substr(begin, end - begin);
        if (folder.is_absolute()) {
            folders.push_back(folder);
        }
        begin = end + 1;
    }
    return folders;
}

}  // namespace

std::optional<std::filesystem::path> FindDunmereIni() {
    for (const std::filesystem::path& folder : CandidateFolders()) {
        const std::filesystem::path candidate = folder / kFileName;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::function<std::optional<std::filesystem::path>(std::string_view key)> IniConfiguredPaths(
    std::function<std::optional<std::filesystem::path>()> findIni) {
    return [findIni =
                std::move(findIni)](std::string_view key) -> std::optional<std::filesystem::path> {
        const std::optional<std::filesystem::path> ini = findIni ? findIni() : std::nullopt;
        if (!ini) {
            return std::nullopt;
        }
        std::string path = GetProfileText(kSerialPortsSection, key, "", *ini);
        if (path.empty()) {
            return std::nullopt;
        }
        return std::filesystem::path(std::move(path));
    };
}

std::string ReadInstallationDirectory(const std::filesystem::path& defaultDirectory) {
    const std::optional<std::filesystem::path> ini = FindDunmereIni();
    if (!ini) {
        return defaultDirectory.string();
    }
    return GetProfileText("Installation Directory", "Path32", defaultDirectory.string(), *ini);
}

}  // namespace telvar
