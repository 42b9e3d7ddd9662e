#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "environment_override.h"
#include "temp_folder.h"

namespace telvar::testing {

// Points the lookup of dunmere.ini at fresh folders for one test and restores the environment
// afterwards, so that the developer's own settings never leak in.
class ConfigHome {
public:
    ConfigHome()
        : savedHome_(EnvironmentValue("XDG_CONFIG_HOME")),
          savedDirs_(EnvironmentValue("XDG_CONFIG_DIRS")) {
        setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
        setenv("XDG_CONFIG_DIRS", dirs_.path().c_str(), 1);
    }
    ~ConfigHome() {
        RestoreEnvironment("XDG_CONFIG_HOME", savedHome_);
        RestoreEnvironment("XDG_CONFIG_DIRS", savedDirs_);
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    void WriteDunmereIni(std::string_view content) {
        test::WriteBytes(home_ / "dunmere.ini", content);
    }

private:
    std::optional<std::string> savedHome_;
    std::optional<std::string> savedDirs_;
    test::TempFolder home_;
    test::TempFolder dirs_;
};

// Points HOME at a fresh folder for one test (where the save dialog falls back to when a folder
// cannot take files) and restores it afterwards.
class HomeFolder {
public:
    HomeFolder() : saved_(EnvironmentValue("HOME")) { setenv("HOME", folder_.path().c_str(), 1); }
    ~HomeFolder() { RestoreEnvironment("HOME", saved_); }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return folder_ / name; }

private:
    std::optional<std::string> saved_;
    test::TempFolder folder_;
};

}  // namespace telvar::testing
