#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_verb.h"

namespace telvar::cli {
namespace {

// The text that follows the port's name when it cannot be opened.
const std::string kCannotOpen =
    ":\nThe selected COM port is either not supported\nor is being used by another "
    "application.\nPlease select another port.\n";

struct VerbRun {
    int status;
    std::string out;
    std::string err;
};

using Verb = int (*)(std::span<const std::string>, CliStreams);

// Uses fresh streams for every call, so a result holds the output of one run only.
VerbRun RunVerb(Verb verb, const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = verb(args, {out, err});
    return {status, out.str(), err.str()};
}

// Every COM number names a device that does not exist, so no test reaches a real port; the
// configuration file chooses COM2.
class ModemVerbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs apart. A parameterised test has a slash in
        // its name, so the folder is nested and needs create_directories.
        dir_ = std::filesystem::temp_directory_path() /
               ("telvar-write-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", dir_.c_str(), 1);
        // Both XDG variables now name this folder, so a lookup that follows them finds this map of
        // COM1 to COM9 and not the user's own.
        std::ofstream ini(dir_ / "dunmere.ini");
        ini << "[Serial Ports]\r\n";
        for (int n = 1; n <= 9; ++n) {
            ini << "COM" << n << "=/nonexistent/telvar-com" << n << "\r\n";
        }
        // Device counts from zero: 1 is COM2, the port expected when no --port is given.
        std::ofstream(File()) << "[Modem Settings]\r\nModem Type=TELVAR-2 (PLC Self-Dialing "
                                 "Modem)\r\n[COM Settings]\r\nDevice=1\r\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string File() const { return (dir_ / "site.tvs").string(); }
    std::string InDir(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

struct UsageCase {
    std::string name;
    Verb verb;
    std::vector<std::string> args;
    std::string problem;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

class ModemVerbUsageTest : public ModemVerbTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(ModemVerbUsageTest, RefusesBadArgumentsWithStatusTwo) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        // FILE stands for the configuration file's path, which depends on the running test and is
        // not known when the cases are built.
        if (arg == "FILE") {
            arg = File();
        }
    }
    const VerbRun run = RunVerb(GetParam().verb, args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().problem), std::string::npos) << run.err;
}

// The COM2 of the file cannot open either, yet an unwritable transcript must give the usage status
// with empty standard output, so the log has to be opened before the port is tried. An empty
// --save name counts as a missing one.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ModemVerbUsageTest,
    ::testing::Values(
        UsageCase{"WriteNoFile", RunWrite, {}, "no configuration file given"},
        UsageCase{"ReadBackNoFile", RunReadBack, {"--port", "COM1"}, "no configuration file"},
        UsageCase{"WriteTwoFiles", RunWrite, {"FILE", "FILE"}, "more than one file"},
        UsageCase{"WriteUnknownOption", RunWrite, {"FILE", "--fast"}, "unknown option '--fast'"},
        UsageCase{"WriteTakesNoSave", RunWrite, {"FILE", "--save", "x"}, "unknown option '--save'"},
        UsageCase{"PortWithoutValue", RunWrite, {"FILE", "--port"}, "--port needs"},
        UsageCase{"BadPort", RunReadBack, {"FILE", "--port", "COM0"}, "not 'COM0'"},
        UsageCase{"TranscriptWithoutValue",
                  RunWrite,
                  {"FILE", "--transcript"},
                  "--transcript needs a file name"},
        UsageCase{"SaveWithoutValue", RunReadBack, {"FILE", "--save"}, "--save needs a file name"},
        UsageCase{"SaveEmpty", RunReadBack, {"FILE", "--save", ""}, "--save needs a file name"},
        UsageCase{"MissingFile", RunWrite, {"/nonexistent/telvar/x.tvs"}, "x.tvs: no such file"},
        UsageCase{"FolderAsFile", RunReadBack, {"/"}, "/: no such file"},
        UsageCase{"TranscriptCannotBeWritten",
                  RunWrite,
                  {"FILE", "--transcript", "/nonexistent/telvar/log"},
                  "cannot write the transcript"},
        UsageCase{"VerifyTranscriptCannotBeWritten",
                  RunVerify,
                  {"--transcript", "/nonexistent/telvar/log"},
                  "cannot write the transcript"}),
    [](const auto& info) { return info.param.name; });

// extra follows the file and transcript arguments. portName is the name the message must use: com4
// is expected back as COM4, a device path unchanged.
struct PortCase {
    std::string name;
    Verb verb;
    std::vector<std::string> extra;
    std::string portName;
};

void PrintTo(const PortCase& c, std::ostream* out) {
    *out << c.name;
}

class ModemVerbPortTest : public ModemVerbTest, public ::testing::WithParamInterface<PortCase> {};

// A port that cannot open ends the run with the wizard's message on standard output, status 1,
// and the attempt in the transcript.
TEST_P(ModemVerbPortTest, PortThatCannotOpenFailsWithTheMessage) {
    std::vector<std::string> args = {File(), "--transcript", InDir("line.log")};
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    const VerbRun run = RunVerb(GetParam().verb, args);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_TRUE(run.out.starts_with(GetParam().portName + kCannotOpen.substr(0, 40))) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n"));
    std::ifstream log(InDir("line.log"));
    std::string line;
    // After the heading's lines, the attempt names the port as its failure does.
    while (std::getline(log, line) && line.starts_with("# ")) {
    }
    EXPECT_EQ(line.substr(8, 7 + GetParam().portName.size()), " open " + GetParam().portName + " ")
        << line;
    EXPECT_NE(line.find("failed: " + GetParam().portName), std::string::npos) << line;
}

// A --port option wins over the port in the file. The read-back case fails before its --save name
// is used.
INSTANTIATE_TEST_SUITE_P(
    Ports, ModemVerbPortTest,
    ::testing::Values(
        PortCase{"WriteFromFile", RunWrite, {}, "COM2"},
        PortCase{"WriteComOption", RunWrite, {"--port", "com4"}, "COM4"},
        PortCase{"WriteDevice", RunWrite, {"--port", "/nonexistent/ttyX"}, "/nonexistent/ttyX"},
        PortCase{"ReadBackFromFile", RunReadBack, {"--save", "/tmp/never"}, "COM2"},
        PortCase{"VerifyDevice", RunVerify, {"--port", "/nonexistent/ttyY"}, "/nonexistent/ttyY"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ModemVerbTest, FailedReadBackSavesNothing) {
    const VerbRun run = RunVerb(RunReadBack, {File(), "--save", InDir("out.tvs")});
    EXPECT_EQ(run.status, kExitFailed);
    // The output file must not be created ahead of a successful read-back, not even empty.
    EXPECT_FALSE(std::filesystem::exists(InDir("out.tvs")));
}

}  // namespace
}  // namespace telvar::cli
