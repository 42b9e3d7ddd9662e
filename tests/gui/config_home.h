#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "temp_folder.h"

namespace telvar::testing {

// Points the lookup of dunmere.ini at fresh folders for one test and restores the environment
// afterwards, so that the developer's own settings never leak in.
class ConfigHome {
public:
    ConfigHome() : savedHome_(Get("XDG_CONFIG_HOME")), savedDirs_(Get("XDG_CONFIG_DIRS")) {
        setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
        setenv("XDG_CONFIG_DIRS", dirs_.path().c_str(), 1);
    }
    ~ConfigHome() {
        Restore("XDG_CONFIG_HOME", savedHome_);
        Restore("XDG_CONFIG_DIRS", savedDirs_);
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    void WriteDunmereIni(std::string_view content) {
        test::WriteBytes(home_ / "dunmere.ini", content);
    }

private:
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> savedHome_;
    std::optional<std::string> savedDirs_;
    test::TempFolder home_;
    test::TempFolder dirs_;
};

}  // namespace telvar::testing
