#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/profile_document.h"

namespace telvar {

// The maker's shared settings file, looked up the XDG way: $XDG_CONFIG_HOME (or ~/.config), then
// each folder of $XDG_CONFIG_DIRS (or /etc/xdg). The first existing "dunmere.ini" wins.
std::optional<std::filesystem::path> FindDunmereIni();

// The paths section [Serial Ports] of an initialisation file gives COM1 ... COM9, in order;
// nothing for a key that is absent or empty.
std::array<std::optional<std::filesystem::path>, 9> SerialPortsIn(const ProfileDocument& ini);

// The paths configured for keys "COM1" ... "COM9" in section [Serial Ports] of the file that
// findIni returns; nothing for an absent or empty key. The file is found and read at the first
// lookup, once, for every copy: its keys cannot change meaning within a run. The programs hand
// it to the COM port map.
std::function<std::optional<std::filesystem::path>(std::string_view key)> IniConfiguredPaths(
    std::function<std::optional<std::filesystem::path>()> findIni);

// "Path32" of section "Installation Directory" in dunmere.ini; the default when the file, the
// section or the key is missing.
std::string ReadInstallationDirectory(const std::filesystem::path& defaultDirectory);

// The program's own data folder: <prefix>/share/telvar-wizard beside the installed executable,
// else the source tree's copy, for runs from a build folder.
std::filesystem::path ProgramDataDirectory();

}  // namespace telvar
