#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace telvar::test {

// The build installed with `cmake --install` into a fresh DESTDIR, with the configured prefix (the
// one the man pages name), and an environment that keeps the machine's own settings out: empty XDG
// configuration folders and a private runtime folder, so that a wizard running elsewhere does not
// take over the start.
class InstalledTree {
public:
    InstalledTree();

    // Points the XDG variables at this tree's own folders again.
    void UseItsEnvironment() const;

    // Empty when the install worked, else what cmake said.
    const std::string& InstallFailure() const { return installFailure_; }
    // The DESTDIR: what the installed programs see at /a/b is at Root() / "a/b".
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Prefix() const {
        return root_ / std::filesystem::path(TELVAR_INSTALL_PREFIX).relative_path();
    }
    std::filesystem::path DataDirectory() const { return Prefix() / "share" / "telvar-wizard"; }
    const std::filesystem::path& Scratch() const { return scratch_; }

private:
    TempFolder folder_;
    std::filesystem::path base_;
    std::filesystem::path root_;
    std::filesystem::path scratch_;
    std::string installFailure_;
};

// One tree for the whole test process, for the cases that only read it, its environment in use.
const InstalledTree& SharedInstalledTree();

// The program of that name on PATH; nothing when it is not installed.
std::optional<std::filesystem::path> FindTool(const std::string& name);

// Runs a program to its end (at most a minute) and collects both outputs.
testing::ChildProcess::Result RunProgram(const std::vector<std::string>& argv);

}  // namespace telvar::test
