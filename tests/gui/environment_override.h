#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace telvar::testing {

inline std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Sets a variable, or removes it for nullopt.
inline void RestoreEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// Gives one environment variable a value (nullopt: removes it) until Restore() or the end of the
// scope, then puts back what was there, unset included: a variable that was unset must not come
// back empty, since an empty runtime or temporary folder means something else to later tests.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const std::optional<std::string>& value)
        : name_(name), saved_(EnvironmentValue(name)) {
        RestoreEnvironment(name_, value);
    }
    ~EnvironmentOverride() { Restore(); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

    void Restore() {
        if (!restored_) {
            RestoreEnvironment(name_, saved_);
            restored_ = true;
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
    bool restored_ = false;
};

}  // namespace telvar::testing
