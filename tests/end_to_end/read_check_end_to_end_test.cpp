#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "provisioning/batch_report.h"
#include "run_files.h"
#include "test_processes.h"

namespace telvar {
namespace {

using testing::ChildProcess;
using testing::ReadFile;
using testing::SettingValue;
using testing::SimulatedModems;
using testing::TestFolder;

const std::filesystem::path kData = TELVAR_END_TO_END_DATA;

ChildProcess::Result RunCli(const std::vector<std::string>& args) {
    return testing::RunToEnd(TELVAR_CLI, args);
}

// The TELVAR-1 that the sheet's row configured, read alone into a file from a base, then audited
// alone: the read keeps the base's value where the modem reports none, and the audit, partly
// checked for the user's own command, fails only when it is strict.
void ReadAndAuditTheTelvar1(const TestFolder& dir, const std::string& sheet,
                            const std::string& device) {
    std::string base = ReadFile(kData / "general_purpose.tvs");
    const std::string described = "Description=Reservoir gauge";
    ASSERT_NE(base.find(described), std::string::npos);
    base.replace(base.find(described), described.size(), "Description=Pump house 7");
    std::ofstream(dir / "base.tvs") << base;
    const std::filesystem::path saved = dir / "telvar-1-read.tvs";
    const auto read = RunCli({"read", "--port", device, "--base", (dir / "base.tvs").string(),
                              "--save", saved.string(), "--quiet"});
    EXPECT_EQ(read.status, 0) << read.out << read.err;
    const std::string text = ReadFile(saved);
    EXPECT_EQ(SettingValue(text, "Description"), "Pump house 7");
    // The row's number, which the base holds otherwise.
    EXPECT_EQ(SettingValue(text, "Phone Number1"), "5550001");
    // "--save -" prints the very bytes of that new file, and nothing else, on standard output;
    // what was read is said on standard error.
    const auto printed = RunCli({"read", "--port", device, "--base", (dir / "base.tvs").string(),
                                 "--save", "-", "--quiet"});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, text);
    EXPECT_NE(printed.err.find("Read from the modem: "), std::string::npos) << printed.err;

    const auto shown = RunCli({"show", "--sheet", sheet, "--port", device});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const std::string row = (dir / "telvar-1-row.tvs").string();
    std::ofstream(row) << shown.out;
    const auto audit = RunCli({"check", row, "--port", device, "--quiet"});
    EXPECT_EQ(audit.status, 0) << audit.out << audit.err;
    EXPECT_NE(audit.out.find("Partly checked: "), std::string::npos) << audit.out;
    const auto strict = RunCli({"check", row, "--port", device, "--check=strict", "--quiet"});
    EXPECT_EQ(strict.status, 1) << strict.out << strict.err;
    EXPECT_NE(strict.out.find("Partly checked: "), std::string::npos) << strict.out;
}

// One modem of each kind written from a sheet, then read into files and audited against the
// sheet; the TELVAR-3 keeps no flow control whatever it is sent. The TELVAR-1 is then read and
// audited on its own port as well.
TEST(ReadCheckEndToEndTest, ModemsOfEveryKindAreReadAndAudited) {
    TestFolder dir("telvar-read-check-e2e");
    SimulatedModems modems(TELVAR_MODEM_SIM);
    const std::vector<std::string> devices = {
        modems.Start({"--kind", "telvar-1"}),
        modems.Start({"--kind", "telvar-2"}),
        modems.Start({"--kind", "telvar-3", "--store-setting", "&K0"}),
    };
    const char* files[] = {"general_purpose.tvs", "self_dialing.tvs", "rs485.tvs"};
    std::string sheet = "Port,File,Self-Dial Settings/Phone Number1\r\n";
    for (std::size_t i = 0; i < devices.size(); ++i) {
        std::filesystem::copy_file(kData / files[i], dir / files[i]);
        sheet += devices[i] + "," + files[i] + ",555000" + std::to_string(i + 1) + "\r\n";
    }
    const std::string sheetPath = (dir / "sheet.csv").string();
    std::ofstream(sheetPath) << sheet;
    const std::string report = (dir / "report.csv").string();

    const auto written = RunCli({"write", "--sheet", sheetPath, "--report", report, "--quiet"});
    ASSERT_EQ(written.status, 0) << written.out << written.err;

    std::filesystem::create_directories(dir / "read");
    std::vector<std::string> read = {"read", "--save-dir", (dir / "read").string(), "--json",
                                     "--quiet"};
    for (const std::string& device : devices) {
        read.insert(read.end(), {"--port", device});
    }
    const auto readRun = RunCli(read);
    ASSERT_EQ(readRun.status, 0) << readRun.out << readRun.err;
    const auto document = nlohmann::json::parse(readRun.out);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(devices[i]);
        const auto shown = RunCli({"show", "--sheet", sheetPath, "--port", devices[i]});
        ASSERT_EQ(shown.status, 0) << shown.err;
        const std::string saved = ReadFile(
            dir / "read" / (std::filesystem::path(devices[i]).filename().string() + ".tvs"));
        const auto& port = document["ports"][i];
        ASSERT_FALSE(port["read"].empty());
        for (const auto& setting : port["read"]) {
            const std::string key = setting["key"];
            // What the modem holds, even where it was sent otherwise.
            const std::string expected = i == 2 && key == "Modem Settings/Flow Control"
                                             ? "None"
                                             : SettingValue(shown.out, key);
            EXPECT_EQ(SettingValue(saved, key), expected) << key;
        }
    }

    const auto audit = RunCli({"check", "--sheet", sheetPath, "--report", report, "--quiet"});
    EXPECT_EQ(audit.status, 1) << audit.out << audit.err;
    EXPECT_NE(audit.out.find("==> " + devices[2] +
                             " <==\nIndustrial Modem Plus (TELVAR-3) Detected.\n"
                             "Modem Firmware version: V3.21 TELVAR 33600 INDUSTRIAL Rev 1\n"
                             "Microcontroller version: V1.06\n"
                             "Differs: the modem does not hold this configuration.\n"
                             "Flow Control: configuration Hardware (RTS/CTS), modem None\n"),
              std::string::npos)
        << audit.out;
    const ReportReading rows = ReadReport(report);
    ASSERT_FALSE(rows.problem) << *rows.problem;
    ASSERT_EQ(rows.tries.size(), 6u);
    const char* outcomes[] = {"partly checked", "checked", "differs"};
    for (std::size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(devices[i]);
        const auto rowOf = [&](const std::string& verb) {
            return std::find_if(rows.tries.begin(), rows.tries.end(), [&](const ReportedTry& t) {
                return t.port == devices[i] && t.verb == verb;
            });
        };
        const auto write = rowOf("write");
        const auto check = rowOf("check");
        ASSERT_NE(write, rows.tries.end());
        ASSERT_NE(check, rows.tries.end());
        EXPECT_EQ(check->outcome, outcomes[i]);
        EXPECT_EQ(check->digest, write->digest);
    }
    ReadAndAuditTheTelvar1(dir, sheetPath, devices[0]);
}

}  // namespace
}  // namespace telvar
