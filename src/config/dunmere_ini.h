#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace telvar {

// The maker's shared settings file, looked up the XDG way: $XDG_CONFIG_HOME (or ~/.config), then
// each folder of $XDG_CONFIG_DIRS (or /etc/xdg). The first existing "dunmere.ini" wins.
std::optional<std::filesystem::path> FindDunmereIni();

// "Path32" of section "Installation Directory" in dunmere.ini; the default when the file, the
// section or the key is missing.
std::string ReadInstallationDirectory(const std::filesystem::path& defaultDirectory);

// The program's own data folder: <prefix>/share/telvar-wizard beside the installed executable,
// else the source tree's copy, for runs from a build folder.
std::filesystem::path ProgramDataDirectory();

}  // namespace telvar
