#include "config/dunmere_ini.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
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

std::string ComKey(std::size_t index) {
    return "COM" + std::to_string(index + 1);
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

std::array<std::optional<std::filesystem::path>, 9> SerialPortsIn(const ProfileDocument& ini) {
    std::array<std::optional<std::filesystem::path>, 9> paths;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        std::string path = ProfileText(ini, kSerialPortsSection, ComKey(index), "");
        if (!path.empty()) {
            paths[index] = std::filesystem::path(std::move(path));
        }
    }
    return paths;
}

std::function<std::optional<std::filesystem::path>(std::string_view key)> IniConfiguredPaths(
    std::function<std::optional<std::filesystem::path>()> findIni) {
    // Shared by every copy, which the ports of a run look up from their own threads.
    struct Read {
        std::once_flag once;
        std::array<std::optional<std::filesystem::path>, 9> paths;
    };
    auto read = std::make_shared<Read>();
    return [findIni = std::move(findIni),
            read](std::string_view key) -> std::optional<std::filesystem::path> {
        std::call_once(read->once, [&] {
            const std::optional<std::filesystem::path> ini = findIni ? findIni() : std::nullopt;
            const std::optional<ProfileDocument> document =
                ini ? LoadProfile(*ini) : std::optional<ProfileDocument>();
            if (document) {
                read->paths = SerialPortsIn(*document);
            }
        });
        for (std::size_t index = 0; index < read->paths.size(); ++index) {
            if (ComKey(index) == key) {
                return read->paths[index];
            }
        }
        return std::nullopt;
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
