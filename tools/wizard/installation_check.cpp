#include "installation_check.h"

#include <system_error>

namespace telvar::wizard {

std::vector<std::string> InstallationProblems(const std::filesystem::path& directory) {
    std::vector<std::string> problems;
    std::error_code ignored;
    const std::filesystem::path helpMap = directory / "Programs" / "help" / "help.map";
    if (!std::filesystem::is_regular_file(helpMap, ignored)) {
        problems.push_back("no help map at " + helpMap.string() + "; Help will show no topics");
    }
    const std::filesystem::path projects = directory / "projects";
    if (!std::filesystem::is_directory(projects, ignored)) {
        problems.push_back("no projects folder at " + projects.string() +
                           "; the open dialog will start elsewhere");
    }
    return problems;
}

void WarnAboutInstallation(const std::filesystem::path& directory, std::ostream& err) {
    for (const std::string& problem : InstallationProblems(directory)) {
        err << "telvar-wizard: warning: " << problem << "\n";
    }
}

}  // namespace telvar::wizard
