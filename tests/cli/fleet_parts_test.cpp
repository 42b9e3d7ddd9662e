#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "modem_verbs.h"
#include "pages/read_config.h"
#include "provisioning/batch_record.h"
#include "provisioning/fleet_progress_feed.h"
#include "provisioning/port_list.h"
#include "simulated_line.h"
#include "simulated_run_length.h"
#include "transcript_option.h"

namespace telvar::cli {
namespace {

struct NamingCase {
    std::string log;
    std::string port;
    std::string fileName;
    std::string transcript;
};

// A transcript's heading gives the line a run opens first: a TELVAR-1's own for the verbs that
// write or verify, the microcontroller's for those that read.
TEST(TranscriptHeadingTest, GivesTheLineTheVerbOpensFirst) {
    Configuration app;  // a TELVAR-1
    app.com.baudRate = 2400;
    app.com.device = 2;
    const ModemVerbArgs noSave;
    const struct {
        PortOperation operation;
        std::string port;
    } cases[] = {
        {VerifyOperation(), "port COM3 (/dev/ttyUSB0) 2400 8N1 flow 1"},
        {WriteOperation(true), "port COM3 (/dev/ttyUSB0) 2400 8N1 flow 1"},
        {ReadBackOperation(noSave), "port COM3 (/dev/ttyUSB0) 9600 8N1 flow 0"},
        {ReadOperation(noSave), "port COM3 (/dev/ttyUSB0) 9600 8N1 flow 0"},
        {CheckOperation(false), "port COM3 (/dev/ttyUSB0) 9600 8N1 flow 0"},
    };
    const auto begun = std::chrono::sys_days{std::chrono::January / 4 / 2027} +
                       std::chrono::hours(6) + std::chrono::minutes(14) + std::chrono::seconds(3);
    for (const auto& c : cases) {
        const std::string verb(VerbName(c.operation));
        EXPECT_EQ(TranscriptHeading(begun, verb, "COM3 (/dev/ttyUSB0)",
                                    FirstLineSettings(c.operation, app)),
                  (std::vector<std::string>{"2027-01-04T06:14:03Z telvar-cli " + verb, c.port}))
            << verb;
    }
}

TEST(FleetNamingTest, TranscriptNamesCarryThePortsFileName) {
    const NamingCase cases[] = {
        {"run.log", "COM2", "COM2", "run-COM2.log"},
        {"/var/log/site/run.log", "/dev/ttyUSB0", "ttyUSB0", "/var/log/site/run-ttyUSB0.log"},
        {"run", "com7", "COM7", "run-COM7"},
        {"logs/a.b.txt", "/dev/serial/by-id/usb-FTDI_A1-if00", "usb-FTDI_A1-if00",
         "logs/a.b-usb-FTDI_A1-if00.txt"},
        {"run.log", "rfc2217://10.1.2.3:4001", "rfc2217-10.1.2.3-4001",
         "run-rfc2217-10.1.2.3-4001.log"},
        {"run.log", "tcp://[fd00::2]:4002", "tcp-fd00--2-4002", "run-tcp-fd00--2-4002.log"},
    };
    for (const NamingCase& c : cases) {
        const ParsedPortName parsed = ParsePortName(c.port);
        ASSERT_TRUE(parsed.name) << c.port;
        const std::string fileName = PortFileName({c.port, *parsed.name});
        EXPECT_EQ(fileName, c.fileName) << c.port;
        EXPECT_EQ(PortTranscriptPath(c.log, fileName), c.transcript) << c.log;
    }
}

struct IdentityCase {
    std::string reported;  // the name in the report
    std::string named;     // the name given now
    bool same;
};

// --resume knows a port again by what it stands for, not by how it was written.
TEST(PortIdentityTest, TwoNamesOfOnePortAreOnePort) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("telvar-identity-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ttyUSB0");
    std::filesystem::create_symlink(dir / "ttyUSB0", dir / "by-id-modem");
    const std::string device = (dir / "ttyUSB0").string();
    // COM5 is a device server's port, COM3 a device, COM6 nothing.
    const PortResolver resolver = [&](int index) -> std::optional<std::filesystem::path> {
        switch (index) {
            case 4:
                return "rfc2217://Cabinet-7.example:4001";
            case 2:
                return device;
            default:
                return std::nullopt;
        }
    };
    const IdentityCase cases[] = {
        {"COM5", "rfc2217://cabinet-7.example:4001", true},
        {"rfc2217://cabinet-7.example:4001", "COM5", true},
        {"COM5", "tcp://CABINET-7.example:4001", true},
        {"COM5", "rfc2217://cabinet-7.example:4002", false},
        {"com3", "COM3", true},
        {"COM3", device, true},
        {"COM3", (dir / "by-id-modem").string(), true},
        {"COM3", "COM5", false},
        {"COM6", "com6", true},
        {"COM6", "COM7", false},
        {"rfc2217://[FD00:0::2]:4001", "tcp://[fd00::2]:4001", true},
        {"rfc2217://10.1.2.3:4001", "rfc2217://10.1.2.4:4001", false},
        {"not a port", "not a port", true},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.reported + " / " + c.named);
        EXPECT_EQ(PortIdentity(c.reported, resolver) == PortIdentity(c.named, resolver), c.same);
    }
    std::filesystem::remove_all(dir);
}

TEST(FleetPortListTest, ReadsOnePortALineWithoutCommentsOrBlanks) {
    const auto list = std::filesystem::temp_directory_path() /
                      ("telvar-ports-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(list)
        << "# bench A\r\nCOM1\r\n\r\n  /dev/ttyUSB0  # hub port 1\n\t\n#COM5\ncom9\n"
           "rfc2217://10.1.2.3:4001 # cabinet 7\n";
    const PortListResult read = ReadPortList(list);
    std::filesystem::remove(list);
    ASSERT_FALSE(read.problem) << *read.problem;
    std::vector<std::string> names;
    for (const NamedPort& port : read.ports) {
        names.push_back(port.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"COM1", "/dev/ttyUSB0", "com9",
                                               "rfc2217://10.1.2.3:4001"}));
    EXPECT_EQ(read.ports[2].option.comIndex, 8);
    EXPECT_EQ(read.ports[3].option.network,
              (NetworkAddress{NetworkProtocol::kRfc2217, "10.1.2.3", 4001}));
}

TEST(FleetPortListTest, TakesUpTo64Ports) {
    const auto list = std::filesystem::temp_directory_path() /
                      ("telvar-ports-" + std::to_string(::getpid()) + "-64.txt");
    {
        std::ofstream file(list);
        for (int n = 0; n < 64; ++n) {
            file << "/dev/ttyS" << n << "\n";
        }
    }
    const PortListResult read = ReadPortList(list);
    std::filesystem::remove(list);
    ASSERT_FALSE(read.problem) << *read.problem;
    EXPECT_EQ(read.ports.size(), 64u);
    EXPECT_EQ(read.ports.back().name, "/dev/ttyS63");
}

struct LengthCase {
    std::string name;
    ModemType modemType;
    bool write;
    std::chrono::milliseconds length;
    bool check = false;
};

// The lengths that runs against modems on pseudo-terminals take at least; a check adds the
// read-back's own length.
TEST(RunPlanTest, AddsUpTheOperationsFixedWaits) {
    const LengthCase cases[] = {
        {"WriteTelvar1", kTelvar1, true, std::chrono::milliseconds{10650}},
        {"WriteTelvar2", kTelvar2, true, std::chrono::milliseconds{17600}},
        {"WriteTelvar3", kTelvar3, true, std::chrono::milliseconds{15100}},
        {"ReadBackTelvar2", kTelvar2, false, std::chrono::milliseconds{12600}},
        {"WriteAndCheckTelvar1", kTelvar1, true, std::chrono::milliseconds{12850}, true},
        {"WriteAndCheckTelvar2", kTelvar2, true, std::chrono::milliseconds{30200}, true},
    };
    for (const LengthCase& c : cases) {
        ModemVerbArgs noSave;
        const PortOperation operation =
            c.write ? WriteOperation(c.check) : ReadBackOperation(noSave);
        Configuration configuration;
        configuration.modemType = c.modemType;
        EXPECT_EQ(PlanOf(operation, configuration).Length(), c.length) << c.name;
    }
}

// Over a link every reply is awaited a round trip longer, and every silence is stretched by the
// margin its jitter needs.
TEST(ExpectedRunLengthTest, CountsTheLinksRoundTripAndMargin) {
    using std::chrono::milliseconds;
    const PortOperation operation = WriteOperation(false);
    Configuration configuration;
    configuration.modemType = kTelvar2;
    const auto lengthOver = [&](const LinkTiming& link) {
        return SimulatedRunLength(operation, configuration, link);
    };
    const milliseconds local = lengthOver({});
    const milliseconds steady = lengthOver({milliseconds{800}, {}});
    const milliseconds jittery = lengthOver({milliseconds{800}, milliseconds{25}});
    EXPECT_GT(steady, local);
    EXPECT_EQ((steady - local) % milliseconds{800}, milliseconds{0});
    EXPECT_GT(jittery, steady);
}

// The run's link is known once its port has opened; from then on its time left counts it.
TEST(FleetProgressTest, ALinkMadeKnownLengthensThatPortsRun) {
    using std::chrono::milliseconds;
    std::vector<LinkTiming> asked;
    FleetProgress progress({"COM1", "rfc2217://10.1.2.3:4001"}, milliseconds{1000},
                           [&asked](const LinkTiming& link) {
                               asked.push_back(link);
                               return milliseconds{1000} + 10 * link.roundTrip;
                           });
    const LinkTiming link{milliseconds{300}, milliseconds{10}};
    progress.WindowsFor(1).Show()->CountLink(link);
    EXPECT_EQ(asked, std::vector<LinkTiming>{link});
    const std::vector<PortProgressState> states = progress.Snapshot();
    EXPECT_EQ(states[0].expected, milliseconds{1000});
    EXPECT_EQ(states[1].expected, milliseconds{4000});
}

// The live display's time left comes from the run's plan, and counts a port's link once it is
// known: as long as the run on a simulated modem behind that link.
TEST(FleetProgressTest, APlannedRunCountsThePortsLink) {
    using std::chrono::milliseconds;
    const PortOperation operation = WriteOperation(false);
    Configuration configuration;
    configuration.modemType = kTelvar2;
    FleetProgress progress({"COM1", "rfc2217://10.1.2.3:4001"}, PlanOf(operation, configuration));
    const LinkTiming link{milliseconds{800}, milliseconds{25}};
    progress.WindowsFor(1).Show()->CountLink(link);
    const std::vector<PortProgressState> states = progress.Snapshot();
    EXPECT_EQ(states[0].expected, SimulatedRunLength(operation, configuration));
    EXPECT_EQ(states[1].expected, SimulatedRunLength(operation, configuration, link));
    EXPECT_GT(states[1].expected, states[0].expected);
}

// Captions from the ports' threads reach the plain display as one line each, with the ends.
TEST(FleetProgressTest, PlainDisplayPrintsEveryPhaseOfEveryPort) {
    FleetProgress progress({"COM1", "COM2"}, std::chrono::milliseconds{1000});
    std::vector<std::jthread> runs;
    for (std::size_t port = 0; port < 2; ++port) {
        runs.emplace_back([&progress, port] {
            progress.Started(port);
            auto window = progress.WindowsFor(port).Show();
            window->SetCaption("Detecting Modem Type...");
            window->SetCaption("Detecting Modem Type...");
            window->SetCaption("Sending Modem Commands...");
            progress.Finished(port, port == 0);
        });
    }
    std::ostringstream err;
    progress.Show(ProgressDisplay::kPlain, err, [] { return 80; });
    runs.clear();

    std::vector<std::string> com1;
    std::vector<std::string> com2;
    std::istringstream lines(err.str());
    for (std::string line; std::getline(lines, line);) {
        (line.starts_with("COM1") ? com1 : com2).push_back(line);
    }
    EXPECT_EQ(com1.size(), 4U) << err.str();
    EXPECT_EQ(com2.size(), 4U) << err.str();
    EXPECT_EQ(com1.front(), "COM1: Accessing Modem...");
    EXPECT_EQ(com1.at(2), "COM1: Sending Modem Commands...");
    EXPECT_EQ(com1.back(), "COM1: done");
    EXPECT_EQ(com2.back(), "COM2: failed");
}

// However fast the captions change, a terminal is redrawn at most ten times a second, and the last
// picture shows every port's end.
TEST(FleetProgressTest, LiveDisplayRedrawsAtMostTenTimesASecond) {
    FleetProgress progress({"COM1"}, std::chrono::milliseconds{0});
    const auto start = std::chrono::steady_clock::now();
    std::jthread run([&progress] {
        progress.Started(0);
        auto window = progress.WindowsFor(0).Show();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds{350};
        for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
            window->SetCaption("Step " + std::to_string(step));
        }
        progress.Finished(0, true);
    });
    std::ostringstream err;
    progress.Show(ProgressDisplay::kLive, err, [] { return 60; });
    const auto shown = std::chrono::steady_clock::now() - start;
    run.join();

    const std::string drawn = err.str();
    int draws = 0;
    for (auto at = drawn.find("\x1b[2K"); at != std::string::npos;
         at = drawn.find("\x1b[2K", at + 1)) {
        ++draws;
    }
    // The first picture, then one per interval at most.
    const auto allowed = shown / FleetProgress::kRedrawInterval + 1;
    EXPECT_GE(draws, 2) << drawn;
    EXPECT_LE(draws, allowed) << drawn;
    const auto lastLine = drawn.rfind("COM1");
    ASSERT_NE(lastLine, std::string::npos);
    EXPECT_NE(drawn.find("done", lastLine), std::string::npos) << drawn.substr(lastLine);
}

}  // namespace
}  // namespace telvar::cli
