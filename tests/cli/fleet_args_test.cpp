#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_verb.h"
#include "fleet_verb_fixture.h"

namespace telvar::cli {
namespace {

struct RefusalCase {
    std::string name;
    Verb verb;
    std::string list;  // the port list's text
    std::vector<std::string> args;
    std::string problem;
};

// A port list naming count devices, one a line.
std::string DeviceLines(int count) {
    std::string lines;
    for (int n = 0; n < count; ++n) {
        lines += "/nonexistent/ttyS" + std::to_string(n) + "\n";
    }
    return lines;
}

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class FleetRefusalTest : public FleetVerbTest, public ::testing::WithParamInterface<RefusalCase> {};

// Refused before any port is opened: nothing on standard output, status 2, the reason on
// standard error.
TEST_P(FleetRefusalTest, RefusesBeforeAnythingStarts) {
    WriteList(GetParam().list);
    const VerbRun run = Run(GetParam().verb, GetParam().args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().problem), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, FleetRefusalTest,
    ::testing::Values(
        RefusalCase{"ComTwice",
                    RunWrite,
                    "",
                    {"FILE", "--port", "COM2", "--port", "com2"},
                    "the port com2 is named twice"},
        RefusalCase{"PathInListAndOption",
                    RunVerify,
                    "/nonexistent/ttyA\n",
                    {"--port", "/nonexistent/../nonexistent/ttyA", "--ports-from", "LIST"},
                    "are the same port (/nonexistent/ttyA)"},
        RefusalCase{"ComAndItsDevice",
                    RunWrite,
                    "",
                    {"FILE", "--port", "COM3", "--port", "/nonexistent/telvar-com3"},
                    "are the same port"},
        RefusalCase{"ServerTwiceByTwoProtocols",
                    RunVerify,
                    "",
                    {"--port", "rfc2217://10.1.2.3:4001", "--port", "tcp://10.1.2.3:4001"},
                    "are the same port (10.1.2.3:4001)"},
        RefusalCase{"MalformedServerInList",
                    RunVerify,
                    "COM1\nrfc2217://10.1.2.3\n",
                    {"--ports-from", "LIST"},
                    "ports.txt:2: 'rfc2217://10.1.2.3': the TCP port is missing"},
        RefusalCase{"SameFileName",
                    RunWrite,
                    "/nonexistent/a/ttyUSB0\n/nonexistent/b/ttyUSB0\n",
                    {"FILE", "--ports-from", "LIST"},
                    "would share the file name 'ttyUSB0'"},
        RefusalCase{"SaveWithSeveralPorts",
                    RunReadBack,
                    "",
                    {"FILE", "--port", "COM1", "--port", "COM2", "--save", "x.tvs"},
                    "--save takes one port"},
        RefusalCase{"SaveAndSaveDir",
                    RunReadBack,
                    "",
                    {"FILE", "--save", "x.tvs", "--save-dir", "DIR"},
                    "--save and --save-dir cannot be used together"},
        RefusalCase{"SaveDirNotAFolder",
                    RunReadBack,
                    "",
                    {"FILE", "--port", "COM1", "--save-dir", "FILE"},
                    "site.tvs: no such folder"},
        RefusalCase{"SaveDirOnWrite",
                    RunWrite,
                    "",
                    {"FILE", "--save-dir", "DIR"},
                    "unknown option '--save-dir'"},
        RefusalCase{
            "CheckOnReadBack", RunReadBack, "", {"FILE", "--check"}, "unknown option '--check'"},
        RefusalCase{"CheckOfAnotherKind",
                    RunWrite,
                    "",
                    {"FILE", "--port", "COM1", "--check=loose"},
                    "--check takes no value but 'strict', not 'loose'"},
        RefusalCase{"ReadWithoutSaving",
                    RunRead,
                    "",
                    {"--port", "COM1"},
                    "nowhere to save: give --save OUT.tvs, or --save-dir DIR"},
        RefusalCase{"ReadOfAFile", RunRead, "", {"FILE", "--save", "x.tvs"}, "unexpected argument"},
        RefusalCase{"ReadBaseWithoutValue", RunRead, "", {"--base"}, "--base needs a file name"},
        RefusalCase{"ReadFromAMissingBase",
                    RunRead,
                    "",
                    {"--base", "/nonexistent/base.tvs", "--save", "x.tvs"},
                    "/nonexistent/base.tvs: no such file"},
        RefusalCase{
            "CheckWithoutFile", RunCheck, "", {"--port", "COM1"}, "no configuration file given"},
        RefusalCase{"CheckIsStrictOnlyWithCheckStrict",
                    RunCheck,
                    "",
                    {"FILE", "--strict"},
                    "unknown option '--strict'"},
        RefusalCase{"CheckSavesNothing",
                    RunCheck,
                    "",
                    {"FILE", "--save", "x.tvs"},
                    "unknown option '--save'"},
        RefusalCase{"ListMissing",
                    RunVerify,
                    "",
                    {"--ports-from", "/nonexistent/ports.txt"},
                    "/nonexistent/ports.txt: cannot read the list of ports"},
        RefusalCase{"ListWithoutValue", RunVerify, "", {"--ports-from"}, "--ports-from needs"},
        RefusalCase{"ListNamesNoPort",
                    RunVerify,
                    "# the bench\n\n   \n",
                    {"--ports-from", "LIST"},
                    "names no port"},
        RefusalCase{"ListWithBadLine",
                    RunVerify,
                    "COM1\nmodem\n",
                    {"--ports-from", "LIST"},
                    "ports.txt:2: must be COM1 ... COM9, a device path, rfc2217://HOST:PORT or "
                    "tcp://HOST:PORT, "
                    "not 'modem'"},
        RefusalCase{"ListWithADeviceWithoutItsFolder",
                    RunVerify,
                    "COM1\nttyUSB1\n",
                    {"--ports-from", "LIST"},
                    "ports.txt:2: must be COM1 ... COM9, a device path, rfc2217://HOST:PORT or "
                    "tcp://HOST:PORT, not 'ttyUSB1'; did you mean /dev/ttyUSB1?"},
        RefusalCase{"ListOfMoreThan256Ports",
                    RunVerify,
                    DeviceLines(257),
                    {"--ports-from", "LIST"},
                    "ports.txt: names more than 256 ports"},
        RefusalCase{"OptionAndListTogetherMoreThan256Ports",
                    RunVerify,
                    DeviceLines(256),
                    {"--port", "COM1", "--ports-from", "LIST"},
                    "--port and --ports-from name 257 ports; a run writes at most 256"},
        RefusalCase{"ListIsAPipe",
                    RunVerify,
                    "",
                    {"--ports-from", "FIFO"},
                    "ports.fifo: cannot read the list of ports"},
        RefusalCase{"ListIsADevice",
                    RunVerify,
                    "",
                    {"--ports-from", "/dev/null"},
                    "/dev/null: cannot read the list of ports"},
        RefusalCase{"BadSecondPort",
                    RunWrite,
                    "",
                    {"FILE", "--port", "COM1", "--port", "COM10"},
                    "not 'COM10'"},
        RefusalCase{"TranscriptOfAPortCannotBeWritten",
                    RunWrite,
                    "",
                    {"FILE", "--port", "COM1", "--port", "COM2", "--transcript",
                     "/nonexistent/telvar/run.log"},
                    "run-COM1.log: cannot write the transcript"}),
    [](const auto& info) { return info.param.name; });

// Ports from the options and the list run in the order named, each with its own transcript and a
// block of its own; a port that cannot open fails the run.
TEST_F(FleetVerbTest, EachPortHasItsBlockAndTranscript) {
    WriteList("# bench\n/nonexistent/ttyUSB3   # left\n\nCOM4\n");
    const VerbRun run = Run(RunWrite, {"FILE", "--port", "com2", "--ports-from", "LIST",
                                       "--transcript", "LOGrun.log", "--quiet"});

    EXPECT_EQ(run.status, kExitFailed);
    const auto first = run.out.find("==> com2 <==\nCOM2:\nThe selected COM port");
    const auto second = run.out.find("\n\n==> /nonexistent/ttyUSB3 <==\n/nonexistent/ttyUSB3:\n");
    const auto third = run.out.find("\n\n==> COM4 <==\nCOM4:\n");
    EXPECT_EQ(first, 0U) << run.out;
    EXPECT_LT(first, second) << run.out;
    EXPECT_LT(second, third) << run.out;
    EXPECT_NE(third, std::string::npos) << run.out;
    EXPECT_TRUE(
        run.out.ends_with("\n\n3 ports: 0 written, 3 failed: com2, /nonexistent/ttyUSB3, "
                          "COM4\n"))
        << run.out;
    EXPECT_EQ(run.err,
              "com2: telvar-cli: com2 (/nonexistent/telvar-com2) does not exist; telvar-cli ports "
              "lists this machine's serial ports.\n"
              "/nonexistent/ttyUSB3: telvar-cli: /nonexistent/ttyUSB3 does not exist; telvar-cli "
              "ports lists this machine's serial ports.\n"
              "COM4: telvar-cli: COM4 (/nonexistent/telvar-com4) does not exist; telvar-cli ports "
              "lists this machine's serial ports.\n");
    const struct {
        const char* log;
        const char* port;
        const char* headed;
    } transcripts[] = {
        {"run-COM2.log", "COM2", "com2 (/nonexistent/telvar-com2)"},
        {"run-ttyUSB3.log", "/nonexistent/ttyUSB3", "/nonexistent/ttyUSB3"},
        {"run-COM4.log", "COM4", "COM4 (/nonexistent/telvar-com4)"},
    };
    const auto now = std::chrono::system_clock::now();
    for (const auto& transcript : transcripts) {
        SCOPED_TRACE(transcript.log);
        std::ifstream log(dir_ / transcript.log);
        std::string began;
        std::string port;
        std::string line;
        ASSERT_TRUE(std::getline(log, began) && std::getline(log, port) && std::getline(log, line));
        // When the log began, in UTC, to the second.
        std::tm utc{};
        const char* rest = ::strptime(began.c_str(), "# %Y-%m-%dT%H:%M:%SZ", &utc);
        ASSERT_NE(rest, nullptr) << began;
        EXPECT_EQ(std::string(rest), " telvar-cli write");
        const auto stamped = std::chrono::system_clock::from_time_t(::timegm(&utc));
        EXPECT_LT(std::chrono::abs(now - stamped), std::chrono::minutes(1)) << began;
        // A TELVAR-2's write opens on the microcontroller's line.
        EXPECT_EQ(port, std::string("# port ") + transcript.headed + " 9600 8N1 flow 0");
        // Then the lines with their times since the log began, each in its eight columns.
        EXPECT_EQ(line.find(std::string(" open ") + transcript.port + " 9600 8N1"), 8U) << line;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "run.log"));
}

// Without --quiet and off a terminal, each phase of each port is a plain line on standard error;
// a port that cannot open shows no window, only its end.
TEST_F(FleetVerbTest, PlainProgressNamesEachPortsPhases) {
    const VerbRun run = Run(RunVerify, {"--port", "COM1", "--port", "COM2"});
    EXPECT_EQ(run.status, kExitFailed);
    for (const std::string port : {"COM1", "COM2"}) {
        EXPECT_NE(run.err.find(port + ": failed\n"), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
}

// One port with --json still gives the document, naming the file's Device when no port is named.
TEST_F(FleetVerbTest, JsonOnTheFilesDevice) {
    const VerbRun run = Run(RunReadBack, {"FILE", "--json", "--quiet"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_TRUE(run.out.starts_with("{\n  \"ports\": [\n    {\n      \"port\": \"COM2\",\n"))
        << run.out;
    EXPECT_NE(run.out.find("\"device\": \"/nonexistent/telvar-com2\""), std::string::npos);
}

// Quiet leaves the progress out, but not what the failure was.
TEST_F(FleetVerbTest, QuietSinglePortPrintsNoProgress) {
    const VerbRun run = Run(RunWrite, {"FILE", "--quiet"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err,
              "telvar-cli: COM2 (/nonexistent/telvar-com2) does not exist; telvar-cli ports lists "
              "this machine's serial ports.\n");
    EXPECT_EQ(run.out,
              "COM2:\nThe selected COM port is either not supported\nor is being used by another "
              "application.\nPlease select another port.\nCOM2 is /nonexistent/telvar-com2, which "
              "does not exist.\n");
}

}  // namespace
}  // namespace telvar::cli
