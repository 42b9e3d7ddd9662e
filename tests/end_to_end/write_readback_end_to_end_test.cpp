#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <ostream>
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

// "[Section]key" -> value for every line of a configuration file.
std::map<std::string, std::string> Entries(const std::string& text) {
    std::map<std::string, std::string> entries;
    std::istringstream lines(text);
    std::string section;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with("[")) {
            section = line;
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            entries[section + line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return entries;
}

// A simulated modem on a pseudo-terminal for one test, and the scratch folder of its logs.
class ModemEndToEndTest : public ::testing::Test {
protected:
    void StartModem(const std::vector<std::string>& simArgs) {
        device_ = modems_.Start(simArgs);
        ASSERT_FALSE(device_.empty());
    }

    // Runs telvar-cli and checks that it took the mandated waits and at most 2 % more.
    ChildProcess::Result RunCli(std::vector<std::string> args, milliseconds mandated,
                                const std::string& label) {
        args.insert(args.begin(), TELVAR_CLI);
        ChildProcess cli(args);
        EXPECT_TRUE(cli.Started());
        const ChildProcess::Result run = cli.Wait(mandated * 2 + milliseconds{5000});
        EXPECT_GE(run.elapsed, mandated);
        EXPECT_LE(run.elapsed.count(), mandated.count() * 102 / 100);
        std::cout << label << ": mandated " << mandated.count() << " ms, took "
                  << run.elapsed.count() << " ms (+"
                  << 100.0 * static_cast<double>((run.elapsed - mandated).count()) /
                         static_cast<double>(mandated.count())
                  << " %)\n";
        return run;
    }

    TestFolder dir_{"telvar-e2e"};
    SimulatedModems modems_{TELVAR_MODEM_SIM};
    std::string device_;
};

struct WriteCase {
    std::string name;
    std::vector<std::string> simArgs;
    std::string file;
    std::string message;
    int status;
    milliseconds mandatedWaits;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

const WriteCase kWrites[] = {
    {"GeneralPurpose",
     {"--kind", "telvar-1"},
     "general_purpose.tvs",
     "General Purpose Modem Configuration Loaded\n",
     0,
     milliseconds{10650}},
    {"Rs485",
     {"--kind", "telvar-3"},
     "rs485.tvs",
     "RS485/RS422 Modem Configuration Loaded.\nMicrocontroller version: V1.06\n",
     0,
     milliseconds{15100}},
    // The factory reset draws no "OK": the message, then the (empty) answer, as two boxes.
    {"NoAnswer",
     {"--kind", "telvar-1", "--silent"},
     "general_purpose.tvs",
     "ERROR(1): Modem configuration was unsuccessful.\n\n",
     1,
     milliseconds{4650}},
};

class WriteEndToEndTest : public ModemEndToEndTest,
                          public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteEndToEndTest, WritesTheConfigurationAndRecordsTheLine) {
    const WriteCase& c = GetParam();
    StartModem(c.simArgs);
    const std::filesystem::path transcript = dir_ / "write.log";
    const auto run = RunCli({"write", (kData / c.file).string(), "--port", device_, "--transcript",
                             transcript.string()},
                            c.mandatedWaits, "write " + c.name);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.message);
    EXPECT_NE(run.err.find("Sending Modem Commands..."), std::string::npos) << run.err;
    const std::string log = ReadFile(transcript);
    // The heading says when and on which port, then the first line names the port as it opens.
    std::istringstream lines(log);
    std::string began;
    std::string port;
    std::string opened;
    ASSERT_TRUE(std::getline(lines, began) && std::getline(lines, port) &&
                std::getline(lines, opened))
        << log;
    EXPECT_TRUE(began.starts_with("# 20") && began.ends_with("Z telvar-cli write")) << log;
    EXPECT_TRUE(port.starts_with("# port " + device_ + " ")) << log;
    EXPECT_EQ(opened.substr(8, 7 + device_.size()), " open " + device_ + " ") << log;
    EXPECT_NE(log.find("> \"AT&F0&W0\\r\\n\""), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with(" close\n")) << log;
}

INSTANTIATE_TEST_SUITE_P(Modems, WriteEndToEndTest, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return info.param.name; });

// A self-dialing modem written with one configuration gives the same self-dial settings and
// line back, and --save keeps them.
TEST_F(ModemEndToEndTest, SelfDialingRoundTrip) {
    StartModem({"--kind", "telvar-2"});
    const std::filesystem::path source = kData / "self_dialing.tvs";
    const auto written = RunCli({"write", source.string(), "--port", device_}, milliseconds{17600},
                                "write self-dialing");
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out,
              "Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06\n");

    // Read back into the factory configuration of another file, so that only the modem can
    // bring the settings back.
    const std::filesystem::path factory = dir_ / "factory.tvs";
    {
        std::ofstream file(factory, std::ios::binary);
        file << "[Modem Settings]\r\nModem Type=TELVAR-2 (PLC Self-Dialing Modem)\r\n";
    }
    const std::filesystem::path saved = dir_ / "read_back.tvs";
    const std::filesystem::path transcript = dir_ / "readback.log";
    const auto read = RunCli({"readback", factory.string(), "--port", device_, "--save",
                              saved.string(), "--transcript", transcript.string()},
                             milliseconds{12600}, "readback");
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out,
              "Self-Dialing Modem Readback Successful.\nMicrocontroller version: V1.06\n");

    auto expected = Entries(ReadFile(source));
    auto got = Entries(ReadFile(saved));
    for (const std::string key :
         {"Enable Self-Dial", "Phone Number1", "Phone Number2", "Dial Order", "Transmit ID",
          "ID Message", "Send Delay", "ACK Message", "Resend Count", "Resend Delay", "Retry Count",
          "Retry Delay", "Continuous Connection", "Block Until Connection"}) {
        EXPECT_EQ(got["[Self-Dial Settings]" + key], expected["[Self-Dial Settings]" + key]) << key;
    }
    for (const std::string key : {"Baud Rate", "Parity", "Data Bits", "Stop Bits"}) {
        EXPECT_EQ(got["[COM Settings]" + key], expected["[COM Settings]" + key]) << key;
    }
    EXPECT_NE(ReadFile(transcript).find("> \"AT&V\\r\\n\""), std::string::npos);
}

}  // namespace
}  // namespace telvar
