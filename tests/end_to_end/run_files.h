#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace telvar::testing {

// The whole file, empty when there is none.
std::string ReadFile(const std::filesystem::path& path);

// The value of a key in a configuration file's text, the key as reports give it: "Key", or
// "Section/Key" where two sections hold it; "<missing>" when the text lacks it.
std::string SettingValue(const std::string& text, const std::string& reportKey);

// Waits until the file, which a running program writes, holds text; whether it did in time.
bool AwaitFileHolds(const std::filesystem::path& path, const std::string& text,
                    std::chrono::milliseconds timeout);

// A transcript's events after its heading, without their times, the port's name in the open
// lines put as PORT: what two runs on different ports have in common.
std::vector<std::string> TranscriptEvents(const std::string& log);

}  // namespace telvar::testing
