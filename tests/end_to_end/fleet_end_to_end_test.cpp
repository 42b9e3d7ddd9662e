#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "run_files.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::ChildProcess;
using testing::ReadFile;

const std::filesystem::path kData = TELVAR_END_TO_END_DATA;

// Several simulated modems on pseudo-terminals, written by one telvar-cli at once.
class FleetEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("telvar-fleet-e2e-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Starts a modem and returns its device.
    std::string StartModem(const std::vector<std::string>& simArgs) {
        std::vector<std::string> argv = {TELVAR_MODEM_SIM};
        argv.insert(argv.end(), simArgs.begin(), simArgs.end());
        auto& sim = sims_.emplace_back(std::make_unique<ChildProcess>(argv));
        EXPECT_TRUE(sim->Started());
        const std::string device = sim->ReadLine(milliseconds{5000});
        EXPECT_FALSE(device.empty()) << "the simulator named no device";
        return device;
    }

    // Runs telvar-cli and checks that all the ports together took the waits of one and at most
    // 5 % more.
    ChildProcess::Result RunCli(std::vector<std::string> args, milliseconds mandated) {
        args.emplace(args.begin(), TELVAR_CLI);
        ChildProcess cli(args);
        EXPECT_TRUE(cli.Started());
        const ChildProcess::Result run = cli.Wait(mandated * 2 + milliseconds{5000});
        EXPECT_GE(run.elapsed, mandated);
        EXPECT_LE(run.elapsed.count(), mandated.count() * 105 / 100);
        std::cout << "mandated " << mandated.count() << " ms, took " << run.elapsed.count()
                  << " ms, cpu " << run.cpu.count() / 1000 << " ms\n";
        return run;
    }

    std::vector<std::unique_ptr<ChildProcess>> sims_;
    std::filesystem::path dir_;
};

TEST_F(FleetEndToEndTest, FourModemsWrittenAtOnce) {
    std::vector<std::string> args = {"write", (kData / "general_purpose.tvs").string(),
                                     "--transcript", (dir_ / "run.log").string()};
    std::vector<std::string> devices;
    for (int i = 0; i < 4; ++i) {
        devices.push_back(StartModem({"--kind", "telvar-1"}));
        args.insert(args.end(), {"--port", devices.back()});
    }

    const auto run = RunCli(args, milliseconds{10650});

    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected;
    for (const std::string& device : devices) {
        expected += (expected.empty() ? "" : "\n") + ("==> " + device + " <==\n") +
                    "General Purpose Modem Configuration Loaded\n";
        const std::filesystem::path log =
            dir_ / ("run-" + std::filesystem::path(device).filename().string() + ".log");
        const std::string transcript = ReadFile(log);
        EXPECT_NE(transcript.find("> \"AT&F0&W0\\r\\n\""), std::string::npos) << log;
        EXPECT_TRUE(transcript.ends_with(" close\n")) << log;
    }
    EXPECT_EQ(run.out, expected);
    for (const std::string& device : devices) {
        EXPECT_NE(run.err.find(device + ": done\n"), std::string::npos) << run.err;
    }
}

// The check reads back each modem after its write and names what the second one kept instead:
// a number, and one of its own settings. The user's own command cannot be checked.
TEST_F(FleetEndToEndTest, CheckCatchesAModemThatStoredSomethingElse) {
    const std::string faithful = StartModem({"--kind", "telvar-1"});
    const std::string forgetful =
        StartModem({"--kind", "telvar-1", "--store-number1", "5550000", "--store-setting", "&K3"});

    const auto run = RunCli({"write", (kData / "general_purpose.tvs").string(), "--port", faithful,
                             "--port", forgetful, "--check", "--quiet"},
                            milliseconds{12850});

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "==> " + faithful + " <==\nGeneral Purpose Modem Configuration Loaded\n" +
                           "not checked: User String\n\n" + "==> " + forgetful +
                           " <==\nGeneral Purpose Modem Configuration Loaded\n" +
                           "Modem Settings/Flow Control: None -> Hardware (RTS/CTS)\n" +
                           "Phone Number1: 5551234 -> 5550000\nnot checked: User String\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace telvar
