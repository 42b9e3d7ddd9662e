#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace telvar {

// The maker's shared settings file, looked up the XDG way: $XDG_CONFIG_HOME (or ~/.config), then
// each folder of $XDG_CONFIG_DIRS (or /etc/xdg). The first existing "dunmere.ini" wins.
std::optional<std::filesystem::path> FindDunmereIni();

// The paths configured for keys "COM1" ... "COM9" in section [Serial Ports] of the file that
// findIni returns when it is called (each lookup finds and reads the file afresh); nothing for
// an absent or empty key. The programs hand it to the COM port map.
std::function<std::optional<std::filesystem::path>(std::string_view key)> IniConfiguredPaths(
    std::function<std::optional<std::filesystem::path>()> findIni);

// "Path32" of section "Installation Directory" in dunmere.ini; the default when the file, the
// section or the key is missing.
std::string ReadInstallationDirectory(const std::filesystem::path& defaultDirectory);

// The program's own data folder: <prefix>/share/telvar-wizard beside the installed executable,
// else the source tree's copy, for runs from a build folder.
std::filesystem::path ProgramDataDirectory();

}  // namespace telvar
