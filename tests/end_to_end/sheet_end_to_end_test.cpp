#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "provisioning/batch_report.h"
#include "provisioning/sha256.h"
#include "run_files.h"
#include "test_processes.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::ChildProcess;
using testing::ReadFile;
using testing::SettingValue;
using testing::SimulatedModems;
using testing::TestFolder;

const std::filesystem::path kData = TELVAR_END_TO_END_DATA;

// Simulated modems on pseudo-terminals, written from one sheet by one telvar-cli.
class SheetEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir_ / "read"); }

    static ChildProcess::Result RunCli(const std::vector<std::string>& args) {
        return testing::RunToEnd(TELVAR_CLI, args);
    }

    std::string Base() const { return (kData / "self_dialing.tvs").string(); }
    std::string Sheet() const { return (dir_ / "sheet.csv").string(); }
    std::string Report() const { return (dir_ / "report.csv").string(); }

    TestFolder dir_{"telvar-sheet-e2e"};
    SimulatedModems modems_{TELVAR_MODEM_SIM};
};

// Each modem ends up holding its own row's ID Message and number, as a read-back shows, and the
// report names each port with the digest of what show prints for it.
TEST_F(SheetEndToEndTest, FourModemsEachHoldTheirOwnRow) {
    std::vector<std::string> devices;
    std::string sheet = "Port,ID Message,Self-Dial Settings/Phone Number1\r\n";
    for (int i = 1; i <= 4; ++i) {
        devices.push_back(modems_.Start({"--kind", "telvar-2"}));
        sheet += devices.back() + ",STATION " + std::to_string(i) + "\\r\\nPUMP,555000" +
                 std::to_string(i) + "\r\n";
    }
    std::ofstream(Sheet()) << sheet;

    const auto written =
        RunCli({"write", Base(), "--sheet", Sheet(), "--report", Report(), "--quiet"});
    ASSERT_EQ(written.status, 0) << written.out << written.err;

    std::vector<std::string> readBack = {"readback", Base(), "--save-dir", (dir_ / "read").string(),
                                         "--quiet"};
    for (const std::string& device : devices) {
        readBack.insert(readBack.end(), {"--port", device});
    }
    const auto read = RunCli(readBack);
    ASSERT_EQ(read.status, 0) << read.out << read.err;
    const ReportReading report = ReadReport(Report());
    ASSERT_FALSE(report.problem);
    ASSERT_EQ(report.tries.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        const std::string& device = devices[i - 1];
        SCOPED_TRACE(device);
        const std::string held =
            ReadFile(dir_ / "read" / (std::filesystem::path(device).filename().string() + ".tvs"));
        EXPECT_EQ(SettingValue(held, "ID Message"), "STATION " + std::to_string(i) + "\\r\\nPUMP");
        EXPECT_EQ(SettingValue(held, "Phone Number1"), "555000" + std::to_string(i));

        const auto shown = RunCli({"show", Base(), "--sheet", Sheet(), "--port", device});
        ASSERT_EQ(shown.status, 0) << shown.err;
        const auto row = std::find_if(report.tries.begin(), report.tries.end(),
                                      [&](const ReportedTry& t) { return t.port == device; });
        ASSERT_NE(row, report.tries.end());
        EXPECT_EQ(row->outcome, "succeeded");
        EXPECT_EQ(row->digest, Sha256Hex(shown.out));
    }
}

// A run killed while a port is still being written keeps the whole row of the port that had
// already ended, and nothing of the other.
TEST_F(SheetEndToEndTest, AKilledRunKeepsTheRowsOfThePortsThatEnded) {
    const std::string quick = modems_.Start({"--kind", "telvar-1"});  // refused: not a TELVAR-2
    const std::string slow = modems_.Start({"--kind", "telvar-2"});
    std::ofstream(Sheet()) << "Port,ID Message\r\n" << quick << ",A\r\n" << slow << ",B\r\n";

    ChildProcess cli(
        {TELVAR_CLI, "write", Base(), "--sheet", Sheet(), "--report", Report(), "--quiet"});
    ASSERT_TRUE(cli.Started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{15};
    ReportReading report;
    while (std::chrono::steady_clock::now() < deadline) {
        report = ReadReport(Report());
        if (!report.tries.empty()) {
            break;
        }
        std::this_thread::sleep_for(milliseconds{50});
    }
    cli.Kill();

    ASSERT_EQ(report.tries.size(), 1u);
    const std::string text = ReadFile(Report());
    EXPECT_TRUE(text.ends_with("\r\n")) << text;
    report = ReadReport(Report());
    ASSERT_FALSE(report.problem) << *report.problem;
    ASSERT_EQ(report.tries.size(), 1u) << text;
    EXPECT_EQ(report.tries[0].port, quick);
    EXPECT_EQ(report.tries[0].outcome, "failed");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

}  // namespace
}  // namespace telvar
