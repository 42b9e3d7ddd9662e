#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"

namespace telvar::testing {

// A scratch folder of the running test's own in the temporary folder, made empty and removed
// with the test.
class TestFolder {
public:
    explicit TestFolder(std::string_view prefix);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

// Simulated modems on pseudo-terminals, each a simulator process of its own, ended with this.
class SimulatedModems {
public:
    explicit SimulatedModems(std::string program) : program_(std::move(program)) {}

    // Starts a modem with the simulator's arguments; its device, empty (and a test failure)
    // when it named none.
    std::string Start(const std::vector<std::string>& simArgs);

private:
    std::string program_;
    std::deque<ChildProcess> sims_;
};

// Runs program with args to its end, at most the limit; a start that fails fails the test.
ChildProcess::Result RunToEnd(const std::string& program, const std::vector<std::string>& args,
                              std::chrono::milliseconds limit = std::chrono::milliseconds{90000});

}  // namespace telvar::testing
