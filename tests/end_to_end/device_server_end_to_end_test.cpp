// telvar-cli against simulated modems behind a real ser2net on the loopback, in real time: the
// same operations with the same bytes and waits as on the local port, and the failures of a
// network port with their messages.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "device_server_runs.h"
#include "provisioning/batch_report.h"
#include "run_files.h"
#include "ser2net_server.h"
#include "test_processes.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::AwaitFileHolds;
using testing::ChildProcess;
using testing::ExpectRunsAsOnTheLocalPort;
using testing::OperationCase;
using testing::PercentOver;
using testing::ReadFile;
using testing::Ser2netServer;
using testing::SimulatedModems;
using testing::TestFolder;
using testing::TranscriptEvents;
using Accepter = Ser2netServer::Accepter;

const std::filesystem::path kData = TELVAR_END_TO_END_DATA;

class DeviceServerEndToEndTest : public ::testing::Test {
protected:
    // ser2net in front of the devices, ready to take connections.
    Ser2netServer& StartServer(const std::vector<Ser2netServer::Connection>& connections) {
        Ser2netServer& server = servers_.emplace_back(connections, dir_.Path());
        EXPECT_TRUE(server.Ready()) << "ser2net did not start";
        return server;
    }
    static ChildProcess StartCli(std::vector<std::string> args) {
        args.insert(args.begin(), TELVAR_CLI);
        return ChildProcess(args);
    }

    TestFolder dir_{"telvar-e2e-server"};
    // A simulated modem of its own for each run.
    SimulatedModems modems_{TELVAR_MODEM_SIM};
    std::deque<Ser2netServer> servers_;
};

class DeviceServerOperationTest : public DeviceServerEndToEndTest,
                                  public ::testing::WithParamInterface<OperationCase> {};

// The same operation on two modems of the same kind, one on its local port and one behind
// ser2net, at the same time.
TEST_P(DeviceServerOperationTest, RunsAsOnTheLocalPort) {
    ExpectRunsAsOnTheLocalPort(GetParam(), modems_, dir_, "ser2net",
                               [this](const std::string& device) {
                                   return StartServer({{Accepter::kRfc2217, device}}).PortName(0);
                               });
}

INSTANTIATE_TEST_SUITE_P(Modems, DeviceServerOperationTest,
                         ::testing::ValuesIn(testing::DeviceServerOperations()),
                         [](const auto& info) { return info.param.name; });

// Over ser2net's raw TCP accepter the bytes alone pass; the line settings are the server's own
// (9600 8N1, which a TELVAR-1's factory settings are), and the transcript says so once.
TEST_F(DeviceServerEndToEndTest, WritesATelvar1ThroughRawTcp) {
    const std::string device = modems_.Start({"--kind", "telvar-1"});
    const Ser2netServer& server = StartServer({{Accepter::kRawTcp, device}});
    const milliseconds mandated{10650};
    ChildProcess cli = StartCli({"write", (kData / "general_purpose.tvs").string(), "--port",
                                 server.PortName(0), "--transcript", (dir_ / "raw.log").string()});
    const ChildProcess::Result run = cli.Wait(mandated * 2 + milliseconds{5000});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "General Purpose Modem Configuration Loaded\n");
    EXPECT_LE(run.elapsed.count(), mandated.count() * 102 / 100);
    const std::vector<std::string> events = TranscriptEvents(ReadFile(dir_ / "raw.log"));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "open PORT 9600 8N1 flow 0");
    EXPECT_EQ(events[1], "note " + server.PortName(0) +
                             " is raw TCP: the line settings cannot be set; the device server's "
                             "own apply.");
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("note "); }),
              1);
    std::cout << "raw TCP write: mandated " << mandated.count() << " ms, took "
              << run.elapsed.count() << " ms (+" << PercentOver(run.elapsed, mandated) << " %)\n";
}

// The server goes away in the middle of a write: the hang-up's message naming the server, the
// port closed, and the run failed.
TEST_F(DeviceServerEndToEndTest, ServerKilledDuringAWriteIsAHangUp) {
    const std::string device = modems_.Start({"--kind", "telvar-2"});
    Ser2netServer& server = StartServer({{Accepter::kRfc2217, device}});
    const std::filesystem::path log = dir_ / "write.log";
    ChildProcess cli = StartCli({"write", (kData / "self_dialing.tvs").string(), "--port",
                                 server.PortName(0), "--transcript", log.string()});
    // Half-way: the factory reset of the command block has gone out.
    EXPECT_TRUE(AwaitFileHolds(log, "> \"AT&F0", milliseconds{30000}));
    server.Kill();
    const ChildProcess::Result run = cli.Wait(milliseconds{30000});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out,
              server.PortName(0) + ":\nI/O Error !\nThe device server closed the connection.\n");
    EXPECT_TRUE(ReadFile(log).ends_with(" close\n")) << ReadFile(log);
}

// Accepts connections and never says a word.
class SilentServer {
public:
    SilentServer() {
        listener_ = testing::BoundLoopbackSocket(port_);
        listen(listener_, 4);
        thread_ = std::thread([this] {
            const int accepted = accept(listener_, nullptr, nullptr);
            if (accepted >= 0) {
                accepted_ = accepted;
            }
        });
    }
    ~SilentServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
        if (accepted_ >= 0) {
            close(accepted_);
        }
    }
    std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1;
    int accepted_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

struct FailureCase {
    std::string name;
    std::string detail;  // the last line of the message
    milliseconds within;
    milliseconds notBefore;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class DeviceServerFailureTest : public DeviceServerEndToEndTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DeviceServerFailureTest, ReportsTheServerWithinItsTime) {
    const FailureCase& c = GetParam();
    std::optional<SilentServer> silent;
    std::string server;
    if (c.name == "Silent") {
        server = silent.emplace().HostAndPort();
    } else {
        server = "127.0.0.1:" + std::to_string(testing::FreeLoopbackPort());
    }
    ChildProcess cli = StartCli({"verify", "--port", "rfc2217://" + server});
    const ChildProcess::Result run = cli.Wait(milliseconds{20000});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.starts_with("rfc2217://" + server + ":\nThe selected COM port")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n" + c.detail + "\n")) << run.out;
    EXPECT_GE(run.elapsed, c.notBefore);
    EXPECT_LE(run.elapsed, c.within);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, DeviceServerFailureTest,
    ::testing::Values(FailureCase{"Refused", "The device server refused the connection.",
                                  milliseconds{1000}, milliseconds{0}},
                      FailureCase{"Silent", "The device server did not answer within 5 s.",
                                  milliseconds{6000}, milliseconds{5000}}),
    [](const auto& info) { return info.param.name; });

// A refused connection is tried again like a busy port: each try is reported, 2 s apart.
TEST_F(DeviceServerEndToEndTest, RefusedConnectionIsTriedAgain) {
    const std::string port = "rfc2217://127.0.0.1:" + std::to_string(testing::FreeLoopbackPort());
    const std::filesystem::path report = dir_ / "report.csv";
    ChildProcess cli = StartCli({"write", (kData / "general_purpose.tvs").string(), "--port", port,
                                 "--retries", "1", "--report", report.string()});
    const ChildProcess::Result run = cli.Wait(milliseconds{20000});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("try 1 failed (the device server refused the connection); trying "
                           "again in 2 s"),
              std::string::npos)
        << run.err;
    EXPECT_GE(run.elapsed, milliseconds{2000});
    const ReportReading reading = ReadReport(report);
    ASSERT_EQ(reading.tries.size(), 2u);
    EXPECT_EQ(reading.tries[1].outcome, kFailedOutcome);
}

// ser2net serves one user at a time: a second connection while a run holds the port is the
// port in use, with what the server said.
TEST_F(DeviceServerEndToEndTest, BusyServerIsThePortInUse) {
    const std::string device = modems_.Start({"--kind", "telvar-1"});
    const Ser2netServer& server = StartServer({{Accepter::kRfc2217, device}});
    const std::filesystem::path log = dir_ / "first.log";
    ChildProcess first =
        StartCli({"verify", "--port", server.PortName(0), "--transcript", log.string()});
    EXPECT_TRUE(AwaitFileHolds(log, "> \"+++\"", milliseconds{10000}));
    ChildProcess second = StartCli({"verify", "--port", server.PortName(0)});
    const ChildProcess::Result busy = second.Wait(milliseconds{10000});
    EXPECT_EQ(busy.status, 1);
    EXPECT_TRUE(busy.out.ends_with(
        "\nThe device server is in use by another client (\"Port already in use\").\n"))
        << busy.out;
    EXPECT_LE(busy.elapsed, milliseconds{2000});
    const ChildProcess::Result held = first.Wait(milliseconds{20000});
    EXPECT_EQ(held.status, 0) << held.out;
}

}  // namespace
}  // namespace telvar
