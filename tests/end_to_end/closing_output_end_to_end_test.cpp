#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "run_files.h"
#include "test_processes.h"

namespace telvar {
namespace {

using testing::ChildProcess;
using testing::ReadFile;
using testing::SimulatedModems;
using testing::TestFolder;

const std::filesystem::path kData = TELVAR_END_TO_END_DATA;
const std::filesystem::path kRecorded = kData / "closing";

// One run of telvar-cli on simulated modems. In args, FILE stands for the configuration of the
// modems' kind (FILE=kind for that of another kind), PORT for the next modem's device (each its
// own), OUT for a file to save into, DIR for a folder and REPORT for the report.
struct ClosingCase {
    std::string name;
    std::string kind;  // the simulator's --kind
    std::vector<std::string> args;
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << c.name;
}

std::string ConfigurationOf(const std::string& kind) {
    if (kind == "telvar-2") {
        return (kData / "self_dialing.tvs").string();
    }
    if (kind == "telvar-3") {
        return (kData / "rs485.tvs").string();
    }
    return (kData / "general_purpose.tvs").string();
}

// What depends on the run rather than on the program: the devices of the pseudo-terminals, the
// folder of the test, the times and lengths of the run.
std::string Steady(std::string text, const std::vector<std::string>& devices,
                   const std::filesystem::path& dir) {
    // Longest first, so that /dev/pts/1 is not taken for the start of /dev/pts/16.
    std::vector<std::size_t> order(devices.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&devices](std::size_t a, std::size_t b) {
        return devices[a].size() > devices[b].size();
    });
    for (const std::size_t i : order) {
        for (std::size_t at = text.find(devices[i]); at != std::string::npos;
             at = text.find(devices[i], at)) {
            text.replace(at, devices[i].size(), "PORT" + std::to_string(i + 1));
        }
    }
    for (std::size_t at = text.find(dir.string()); at != std::string::npos;
         at = text.find(dir.string(), at)) {
        text.replace(at, dir.string().size(), "DIR");
    }
    text = std::regex_replace(text, std::regex("\"seconds\": [0-9.e+-]+"), "\"seconds\": S");
    text = std::regex_replace(text, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"), "TIME");
    return text;
}

// A report's rows with the seconds each try took left out.
std::string SteadyReport(const std::string& report) {
    return std::regex_replace(report, std::regex("\",\"[0-9]+\\.[0-9]+\",\""), "\",\"S\",\"");
}

// The ports of a run on several say what they do as they get there, one line each: every port's
// lines in their order, the ports one after the other.
std::string PortByPort(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line + "\n");
    }
    // A line names its port first: "PORT2: done", or a report's "TIME","PORT2",...
    const auto port = [](const std::string& line) {
        const std::size_t at = line.find("PORT");
        return at == std::string::npos ? std::string() : line.substr(at, 5);
    };
    std::stable_sort(
        lines.begin(), lines.end(),
        [&port](const std::string& a, const std::string& b) { return port(a) < port(b); });
    std::string sorted;
    for (const std::string& line : lines) {
        sorted += line;
    }
    return sorted;
}

// TELVAR_RECORD_CLOSING=1 writes what the runs gave as the recorded outputs instead.
void Compare(const std::string& name, const std::string& what, const std::string& actual) {
    const std::filesystem::path file = kRecorded / (name + "." + what);
    if (std::getenv("TELVAR_RECORD_CLOSING") != nullptr) {
        std::ofstream(file, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(actual, ReadFile(file)) << what << " of " << name;
}

class ClosingOutputTest : public ::testing::TestWithParam<ClosingCase> {};

// The closing messages, the JSON document and the report of each run are exactly the recorded
// ones, whichever way the run goes through the program.
TEST_P(ClosingOutputTest, MatchesTheRecordedOutputs) {
    const ClosingCase& c = GetParam();
    TestFolder dir("telvar-closing-e2e");
    std::filesystem::create_directories(dir / "saved");
    SimulatedModems modems(TELVAR_MODEM_SIM);
    std::vector<std::string> devices;
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
        if (arg == "FILE") {
            arg = ConfigurationOf(c.kind);
        } else if (arg.starts_with("FILE=")) {
            arg = ConfigurationOf(arg.substr(5));
        } else if (arg == "PORT") {
            devices.push_back(modems.Start({"--kind", c.kind}));
            arg = devices.back();
        } else if (arg == "OUT") {
            arg = (dir / "saved.tvs").string();
        } else if (arg == "DIR") {
            arg = (dir / "saved").string();
        } else if (arg == "REPORT") {
            arg = (dir / "report.csv").string();
        }
    }
    const ChildProcess::Result run = testing::RunToEnd(TELVAR_CLI, args);

    Compare(c.name, "status", std::to_string(run.status) + "\n");
    Compare(c.name, "out", Steady(run.out, devices, dir.Path()));
    const std::string err = Steady(run.err, devices, dir.Path());
    Compare(c.name, "err", devices.size() > 1 ? PortByPort(err) : err);
    if (std::filesystem::exists(dir / "report.csv")) {
        // The rows come as the ports end, each port's tries in their order.
        const std::string report =
            SteadyReport(Steady(ReadFile(dir / "report.csv"), devices, dir.Path()));
        const std::size_t rows = report.find('\n') + 1;
        Compare(c.name, "report", report.substr(0, rows) + PortByPort(report.substr(rows)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ClosingOutputTest,
    ::testing::Values(
        ClosingCase{"VerifyOnePort", "telvar-2", {"verify", "FILE", "--port", "PORT"}},
        ClosingCase{
            "VerifyOnePortJson", "telvar-3", {"verify", "FILE", "--port", "PORT", "--json"}},
        ClosingCase{"WriteOnePort", "telvar-1", {"write", "FILE", "--port", "PORT"}},
        ClosingCase{
            "WriteOnePortQuiet", "telvar-3", {"write", "FILE", "--port", "PORT", "--quiet"}},
        ClosingCase{
            "WriteAndCheckOnePort", "telvar-1", {"write", "FILE", "--port", "PORT", "--check"}},
        ClosingCase{
            "WriteTwoPorts", "telvar-1", {"write", "FILE", "--port", "PORT", "--port", "PORT"}},
        ClosingCase{"WriteTwoPortsJson",
                    "telvar-2",
                    {"write", "FILE", "--port", "PORT", "--port", "PORT", "--json"}},
        ClosingCase{"WriteOnePortReport",
                    "telvar-1",
                    {"write", "FILE", "--port", "PORT", "--report", "REPORT"}},
        ClosingCase{"WriteTwoPortsReport",
                    "telvar-3",
                    {"write", "FILE", "--port", "PORT", "--port", "PORT", "--report", "REPORT"}},
        ClosingCase{
            "ReadBackOnePort", "telvar-2", {"readback", "FILE", "--port", "PORT", "--save", "OUT"}},
        ClosingCase{"ReadBackTwoPorts",
                    "telvar-2",
                    {"readback", "FILE", "--port", "PORT", "--port", "PORT", "--save-dir", "DIR"}},
        ClosingCase{"ReadBackRefused", "telvar-1", {"readback", "FILE", "--port", "PORT"}},
        // No microcontroller answers: the closing message names the device the user gave.
        ClosingCase{"WriteRefusedNoMicrocontroller",
                    "telvar-1",
                    {"write", "FILE=telvar-2", "--port", "PORT"}},
        ClosingCase{"ReadOnePort", "telvar-3", {"read", "--port", "PORT", "--save", "OUT"}},
        ClosingCase{
            "ReadOnePortJson", "telvar-1", {"read", "--port", "PORT", "--save", "OUT", "--json"}},
        ClosingCase{"CheckOnePort", "telvar-1", {"check", "FILE", "--port", "PORT"}},
        ClosingCase{"CheckTwoPortsJson",
                    "telvar-2",
                    {"check", "FILE", "--port", "PORT", "--port", "PORT", "--json"}},
        ClosingCase{"CheckOnePortReport",
                    "telvar-3",
                    {"check", "FILE", "--port", "PORT", "--report", "REPORT"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace telvar
