#include "test_processes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace telvar::testing {

TestFolder::TestFolder(std::string_view prefix) {
    // A parameterised test's name holds a '/', which would make a folder within a folder.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    path_ = std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string SimulatedModems::Start(const std::vector<std::string>& simArgs) {
    std::vector<std::string> argv = {program_};
    argv.insert(argv.end(), simArgs.begin(), simArgs.end());
    ChildProcess& sim = sims_.emplace_back(argv);
    EXPECT_TRUE(sim.Started());
    const std::string device = sim.ReadLine(std::chrono::milliseconds{5000});
    EXPECT_FALSE(device.empty()) << "the simulator named no device";
    return device;
}

ChildProcess::Result RunToEnd(const std::string& program, const std::vector<std::string>& args,
                              std::chrono::milliseconds limit) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess child(argv);
    EXPECT_TRUE(child.Started());
    return child.Wait(limit);
}

}  // namespace telvar::testing
