/*
 * Installs the build below a temporary folder and steers the process environment to folders beside
 * it, so that programs started later inherit those settings. Construction has a fixed order:
 * folders, XDG variables, then `cmake --install` through RunProgram, with DESTDIR set for that run
 * alone. The environment belongs to the whole process, so the tree that set it last is the one in
 * force.
 */
#include "installed_tree.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace telvar::test {
namespace {

// The XDG rules want the runtime folder open to its owner alone, while create_directories leaves
// the mode to the umask, hence the second step.
void MakePrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

}  // namespace

// canonical() fails on a missing path, so folder_ has to stay declared before base_, and base_
// before the two paths built from it.
InstalledTree::InstalledTree()
    : base_(std::filesystem::canonical(folder_.path())),
      root_(base_ / "root"),
      scratch_(base_ / "scratch") {
    std::filesystem::create_directories(scratch_);
    MakePrivateFolder(base_ / "runtime");
    UseItsEnvironment();
    ::setenv("DESTDIR", root_.c_str(), 1);
    const auto install = RunProgram(
        {TELVAR_CMAKE, "--install", TELVAR_BUILD_DIR, "--prefix", TELVAR_INSTALL_PREFIX});
    ::unsetenv("DESTDIR");
    if (install.status != 0) {
        // A cmake that never started or was killed leaves no output, so the status alone must
        // mark the failure.
        installFailure_ = "cmake --install exited with status " + std::to_string(install.status) +
                          ": " + install.out + install.err;
    }
}

void InstalledTree::UseItsEnvironment() const {
    ::setenv("XDG_CONFIG_HOME", (base_ / "config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (base_ / "config-dirs").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (base_ / "runtime").c_str(), 1);
}

const InstalledTree& SharedInstalledTree() {
    // A private tree made since then has pointed the variables at its own folders.
    static const InstalledTree tree;
    tree.UseItsEnvironment();
    return tree;
}

std::optional<std::filesystem::path> FindTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        // An empty PATH entry would mean the current folder; it is skipped.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

testing::ChildProcess::Result RunProgram(const std::vector<std::string>& argv) {
    testing::ChildProcess child(argv);
    if (!child.Started()) {
        return {};
    }
    return child.Wait(std::chrono::minutes(1));
}

}  // namespace telvar::test
