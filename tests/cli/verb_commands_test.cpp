#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "cli_verb.h"

namespace telvar::cli {
namespace {

// A TELVAR-2 configuration as Save writes it.
constexpr const char* kPumpStation =
    "[Modem Settings]\r\n"
    "Description=Pump station 4\r\n"
    "Modem Type=TELVAR-2 (PLC Self-Dialing Modem)\r\n"
    "Power Save=FALSE\r\n"
    "Power Save Time=30\r\n"
    "Ignore DTR=TRUE\r\n"
    "Auto-Answer=TRUE\r\n"
    "Answer Rings=1\r\n"
    "Ignore Carrier=FALSE\r\n"
    "Disable Correction=FALSE\r\n"
    "Disable Echo=FALSE\r\n"
    "Flow Control=Hardware (RTS/CTS)\r\n"
    "Disable Compression=FALSE\r\n"
    "Detect Speed=Auto Detect Speed\r\n"
    "Max Speed=9600\r\n"
    "Speed=9600\r\n"
    "User String=\r\n"
    "[COM Settings]\r\n"
    "Device=0\r\n"
    "Flow Control=Hardware (RTS/CTS)\r\n"
    "Baud Rate=9600\r\n"
    "Parity=None\r\n"
    "Data Bits=8\r\n"
    "Stop Bits=1\r\n"
    "[Self-Dial Settings]\r\n"
    "Country=United States of America\r\n"
    "Enable Self-Dial=TRUE\r\n"
    "Phone Number1=5551234\r\n"
    "Phone Number2=\r\n"
    "Dial Order=First Number Only\r\n"
    "Transmit ID=TRUE\r\n"
    "ID Message=STATION 4\\r\\n\r\n"
    "Send Delay=20\r\n"
    "ACK Message=***Any Acknowledgement***\r\n"
    "Resend Count=12\r\n"
    "Resend Delay=20\r\n"
    "Retry=TRUE\r\n"
    "Retry Count=2\r\n"
    "Retry Delay=1200\r\n"
    "Continuous Connection=FALSE\r\n"
    "Block Until Connection=FALSE\r\n"
    "[RS422/RS485 Settings]\r\n"
    "RS422/RS485 Mode=RS422/RS485 Port Disabled\r\n"
    "End Station=FALSE\r\n"
    "Master Station=FALSE\r\n";

const std::vector<std::string> kPumpStationBlock = {
    "+++",
    "AT&F0&W0\\r\\n",
    "ATI3\\r\\n",
    "AT&Z0=5551234\\r\\n",
    "AT\\r\\n",
    "AT&D0&K3S0=1S24=0\\r\\n",
    "AT+MS=11,1,300,9600\\r\\n",
    "AT\\r\\n",
    "AT&W0\\r\\n",
};
const std::string kPumpStationId =
    "I0B53544154494F4E20340D0A00000000000000000000000000000000000000000098";
const std::string kAnyAcknowledgement =
    "K212A2A2A416E792041636B6E6F776C656467656D656E742A2A2A000000000000007D";

// The configuration text with one key's line replaced.
std::string PumpStationWith(std::string text, const std::string& key, const std::string& value) {
    const std::size_t start = text.find("\n" + key + "=") + 1;
    const std::size_t end = text.find("\r\n", start);
    return text.replace(start, end - start, key + "=" + value);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Concat(std::vector<std::string> lines,
                                const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

class CommandsVerbTest : public testing::Test {
protected:
    CommandsVerbTest()
        : folder_(std::filesystem::path(testing::TempDir()) /
                  ("commands_verb_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~CommandsVerbTest() override { std::filesystem::remove_all(folder_); }

    std::string WriteFile(const std::string& content) {
        const std::filesystem::path path = folder_ / "config.tvs";
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunCommands(args, {out, err});
    }

    std::filesystem::path folder_;
    std::ostringstream out;
    std::ostringstream err;
};

struct ListingCase {
    const char* name;
    std::string file;
    std::vector<std::string> options;
    std::vector<std::string> expected;
};

TEST_F(CommandsVerbTest, ListsWhatAWriteSendsOneEscapedEntryPerLine) {
    const std::string firmwareFile =
        PumpStationWith(PumpStationWith(kPumpStation, "Continuous Connection", "TRUE"),
                        "Block Until Connection", "TRUE");
    const auto pumpStationWithS = [](const std::string& selfDialRecord) {
        return Concat(kPumpStationBlock,
                      {kPumpStationId, kAnyAcknowledgement, selfDialRecord, "AT&W0\\r\\n"});
    };
    const ListingCase cases[] = {
        {"TELVAR-2 example", kPumpStation, {}, pumpStationWithS("S0014001404B00C0201020200EF")},
        {"connection bits need a firmware version",
         firmwareFile,
         {},
         pumpStationWithS("S0014001404B00C0201020200EF")},
        {"V1.05 sends continuous connection",
         firmwareFile,
         {"--firmware", "1.05"},
         pumpStationWithS("S0014001404B00C02810202006F")},
        {"V1.06 sends both",
         firmwareFile,
         {"--firmware", "1.06"},
         pumpStationWithS("S0014001404B00C02C1020200AF")},
        {"the minor version is decimal",
         firmwareFile,
         {"--firmware", "1.6"},
         pumpStationWithS("S0014001404B00C02C1020200AF")},
        {"form 2 selects V34",
         kPumpStation,
         {"--form", "2"},
         [] {
             auto lines = Concat(kPumpStationBlock, {kPumpStationId, kAnyAcknowledgement,
                                                     "S0014001404B00C0201020200EF", "AT&W0\\r\\n"});
             lines[6] = "AT+MS=V34,1,300,9600\\r\\n";
             return lines;
         }()},
        {"TELVAR-1 escapes backslashes and bytes outside printable ASCII",
         PumpStationWith(PumpStationWith(PumpStationWith(kPumpStation, "Modem Type",
                                                         "TELVAR-1 (Industrial Modem)"),
                                         "Disable Correction", "TRUE"),
                         "User String", "at\\q\xe9\t~"),
         {},
         [] {
             auto lines = kPumpStationBlock;
             lines[5] = "AT&D0\\\\N0%E0&K3S0=1S24=0\\r\\n";
             lines[7] = "at\\\\q\\xE9\\x09~\\r\\n";
             return lines;
         }()},
        {"TELVAR-3 sends the C record",
         [] {
             std::string text =
                 PumpStationWith(kPumpStation, "Modem Type", "TELVAR-3 (Modem with RS485 Port)");
             text = PumpStationWith(text, "RS422/RS485 Mode", "2 Wire RS485");
             text = PumpStationWith(text, "End Station", "TRUE");
             text = PumpStationWith(text, "Baud Rate", "19200");
             text = PumpStationWith(text, "Parity", "Even");
             text = PumpStationWith(text, "Data Bits", "7");
             return PumpStationWith(text, "Stop Bits", "2");
         }(),
         {"--form", "1"},
         Concat(kPumpStationBlock, {"C010116040B27"})},
    };
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {WriteFile(c.file)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(Run(args), kExitOk) << err.str();
        EXPECT_EQ(Lines(out.str()), c.expected);
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(CommandsVerbTest, RefusesBadUsageAndUnreadableInputWithExit2) {
    const std::string file = WriteFile(kPumpStation);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "no configuration file given"},
        {{file, file}, "more than one file given"},
        {{file, "--form"}, "--form needs a value"},
        {{file, "--form", "3"}, "--form must be 1 or 2, not '3'"},
        {{file, "--form", "V34"}, "--form must be 1 or 2"},
        {{file, "--firmware"}, "--firmware needs a value"},
        {{file, "--firmware", "1"}, "--firmware must be MAJOR.MINOR"},
        {{file, "--firmware", "1.256"}, "--firmware must be MAJOR.MINOR"},
        {{file, "--firmware", "1.-5"}, "--firmware must be MAJOR.MINOR"},
        {{file, "--firmware", "1.05beta"}, "--firmware must be MAJOR.MINOR"},
        {{file, "--firmware", ".5"}, "--firmware must be MAJOR.MINOR"},
        {{file, "--firmware", "99999999999.1"}, "--firmware must be MAJOR.MINOR"},
        {{file, "--port", "COM1"}, "--port takes a row of a sheet: give --sheet too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args), kExitUsage);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(CommandsVerbTest, ReportsAFolderGivenAsTheFile) {
    EXPECT_EQ(Run({folder_.string()}), kExitUsage);
    EXPECT_NE(err.str().find("telvar-cli: "), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

// Open takes a name that does not exist as every default; so do the commands, with a note.
TEST_F(CommandsVerbTest, MissingFileListsTheDefaultsCommands) {
    ASSERT_EQ(Run({WriteFile("[Modem Settings]\r\n")}), kExitOk);
    const std::string defaults = out.str();
    const std::string missing = (folder_ / "missing.tvs").string();

    EXPECT_EQ(Run({missing, "--form", "1"}), kExitOk);
    EXPECT_EQ(out.str(), defaults);
    EXPECT_EQ(err.str(), "telvar-cli: " + missing + " does not exist; showing the defaults\n");
}

// Only a name that is absent loads the defaults; anything else that cannot be read is refused.
TEST_F(CommandsVerbTest, RefusesAnExistingFileItCannotRead) {
    const std::string file = WriteFile(kPumpStation);
    const std::string pipe = (folder_ / "pipe.tvs").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& input : {pipe, file + "/x.tvs"}) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Run({input}), kExitUsage);
        EXPECT_TRUE(err.str().starts_with("telvar-cli: Could not open the configuration file "))
            << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
}  // namespace telvar::cli
