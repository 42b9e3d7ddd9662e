#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace telvar::wizard {

// What the installation directory lacks that the wizard will look for later: the help map that
// F1 and Help need, and the projects folder the open dialog starts in. One line each, naming the
// path looked at; none when both are there.
std::vector<std::string> InstallationProblems(const std::filesystem::path& directory);

// Writes each problem as a warning line, so that a broken installation or a wrong Path32 in
// dunmere.ini shows at start-up rather than at the first press of Help.
void WarnAboutInstallation(const std::filesystem::path& directory, std::ostream& err);

}  // namespace telvar::wizard
