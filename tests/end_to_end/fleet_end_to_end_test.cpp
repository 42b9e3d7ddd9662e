#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "run_files.h"
#include "test_processes.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::ChildProcess;
using testing::ReadFile;
using testing::SimulatedModems;
using testing::TestFolder;

const std::filesystem::path kData = TELVAR_END_TO_END_DATA;

// Several simulated modems on pseudo-terminals, written by one telvar-cli at once.
class FleetEndToEndTest : public ::testing::Test {
protected:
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

    TestFolder dir_{"telvar-fleet-e2e"};
    SimulatedModems modems_{TELVAR_MODEM_SIM};
};

TEST_F(FleetEndToEndTest, FourModemsWrittenAtOnce) {
    std::vector<std::string> args = {"write", (kData / "general_purpose.tvs").string(),
                                     "--transcript", (dir_ / "run.log").string()};
    std::vector<std::string> devices;
    for (int i = 0; i < 4; ++i) {
        devices.push_back(modems_.Start({"--kind", "telvar-1"}));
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
    EXPECT_EQ(run.out, expected + "\n4 ports: 4 written, 0 failed\n");
    for (const std::string& device : devices) {
        EXPECT_NE(run.err.find(device + ": done\n"), std::string::npos) << run.err;
    }
}

// SIGINT during a write on two modems: the first lets both writes finish and write their report
// rows, then telvar-cli exits 130; a second one ends it at once, without them.
TEST_F(FleetEndToEndTest, InterruptLetsTheWritesUnderWayFinish) {
    struct Case {
        int signals;
        int status;
        std::size_t rows;
    };
    for (const Case c : {Case{1, 130, 2}, Case{2, 130, 0}}) {
        SCOPED_TRACE(c.signals);
        const std::filesystem::path report =
            dir_ / ("report-" + std::to_string(c.signals) + ".csv");
        std::vector<std::string> args = {TELVAR_CLI, "write",
                                         (kData / "general_purpose.tvs").string(), "--report",
                                         report.string()};
        for (int i = 0; i < 2; ++i) {
            args.insert(args.end(), {"--port", modems_.Start({"--kind", "telvar-1"})});
        }
        ChildProcess cli(args);
        ASSERT_TRUE(cli.Started());
        usleep(2'000'000);  // well into the writes, after AT&F0&W0
        for (int i = 0; i < c.signals; ++i) {
            cli.Signal(SIGINT);
            usleep(200'000);
        }
        const ChildProcess::Result run = cli.Wait(milliseconds{30000});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find("telvar-cli: SIGINT: the modem operations under way finish"),
                  std::string::npos)
            << run.err;
        const std::string rows = ReadFile(report);
        EXPECT_EQ(static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n')), 1 + c.rows)
            << rows;
        if (c.rows > 0) {
            EXPECT_GE(run.elapsed, milliseconds{10650});
            EXPECT_NE(rows.find("\"succeeded\""), std::string::npos) << rows;
        } else {
            EXPECT_LT(run.elapsed, milliseconds{5000});
        }
    }
}

// The check reads back each modem after its write and names what the second one kept instead:
// a number, and one of its own settings. The user's own command cannot be checked. The first
// modem lays its listing out as other modems do, and proves as much.
TEST_F(FleetEndToEndTest, CheckCatchesAModemThatStoredSomethingElse) {
    const std::string faithful = modems_.Start({"--kind", "telvar-1", "--listing", "stored-first"});
    const std::string forgetful = modems_.Start(
        {"--kind", "telvar-1", "--store-number1", "5550000", "--store-setting", "&K3"});

    const auto run = RunCli({"write", (kData / "general_purpose.tvs").string(), "--port", faithful,
                             "--port", forgetful, "--check", "--quiet"},
                            milliseconds{12850});

    EXPECT_EQ(run.status, 1) << run.err;
    const std::string userString =
        "Not checked: User-Defined \"AT\" String (the user's own command)\n";
    EXPECT_EQ(run.out, "==> " + faithful + " <==\nGeneral Purpose Modem Configuration Loaded\n" +
                           "Partly checked: the modem holds this configuration as far as it "
                           "could be read.\n" +
                           userString + "\n==> " + forgetful +
                           " <==\nGeneral Purpose Modem Configuration Loaded\n" +
                           "Differs: the modem does not hold this configuration.\n" +
                           "Flow Control: configuration None, modem Hardware (RTS/CTS)\n" +
                           "First Phone #: configuration \"5551234\", modem \"5550000\"\n" +
                           userString + "\n2 ports: 1 written, 1 failed: " + forgetful +
                           " (differs)\n");
    EXPECT_EQ(run.err, "");
}

// A line that loses the "AT&W0" at the end of a write leaves the write in the active profile
// only: the modem would start from its factory values at its next power cycle. The strict check
// finds it in stored profile 0, where the modem beside it, whose store arrived, proves both.
TEST_F(FleetEndToEndTest, StrictCheckCatchesAStoreTheLineLost) {
    std::string configuration = ReadFile(kData / "general_purpose.tvs");
    // Without the user's own command, which no check proves, a faithful modem is proven whole.
    const std::string userString = "User String=ATS7=60";
    ASSERT_NE(configuration.find(userString), std::string::npos);
    configuration.replace(configuration.find(userString), userString.size(), "User String=");
    const std::filesystem::path file = dir_ / "reservoir.tvs";
    std::ofstream(file) << configuration;
    const std::string stored = modems_.Start({"--kind", "telvar-1"});
    const std::string lost = modems_.Start({"--kind", "telvar-1", "--drop-store"});

    const auto run = RunCli(
        {"write", file.string(), "--port", stored, "--port", lost, "--check=strict", "--quiet"},
        milliseconds{12850});

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "==> " + stored + " <==\nGeneral Purpose Modem Configuration Loaded\n" +
                           "Checked: the modem holds this configuration.\n\n==> " + lost +
                           " <==\nGeneral Purpose Modem Configuration Loaded\n" +
                           "Differs: the modem does not hold this configuration.\n" +
                           "stored profile: Ignore DTR (assume ON): configuration on, modem off\n"
                           "stored profile: Enable Auto-Answer: configuration on, modem off\n"
                           "stored profile: Auto-Answer on: configuration 1 rings, modem 0 rings\n"
                           "stored profile: Flow Control: configuration None, modem Hardware "
                           "(RTS/CTS)\n"
                           "stored profile: Auto-detect Speed to: configuration 9600 bit/s, modem "
                           "33600 bit/s\n\n2 ports: 1 written, 1 failed: " +
                           lost + " (differs)\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace telvar
