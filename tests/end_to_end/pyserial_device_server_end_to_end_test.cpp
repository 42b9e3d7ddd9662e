// telvar-cli against simulated modems behind the RFC 2217 server of Debian's python3-serial, a
// second real server beside ser2net, in real time on the loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "device_server_runs.h"
#include "provisioning/batch_report.h"
#include "pyserial_server.h"
#include "run_files.h"
#include "test_processes.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::ChildProcess;
using testing::OperationCase;
using testing::PyserialServer;
using testing::SimulatedModems;
using testing::TestFolder;

const std::filesystem::path kData = TELVAR_END_TO_END_DATA;

class PyserialServerTest : public ::testing::Test {
protected:
    PyserialServer& StartServer(const std::string& device, const std::string& hangUpAfter = {}) {
        PyserialServer& server = servers_.emplace_back(device, hangUpAfter);
        EXPECT_TRUE(server.Ready()) << "the python3-serial server did not start";
        return server;
    }

    TestFolder dir_{"telvar-e2e-pyserial"};
    SimulatedModems modems_{TELVAR_MODEM_SIM};
    std::deque<PyserialServer> servers_;
};

class PyserialOperationTest : public PyserialServerTest,
                              public ::testing::WithParamInterface<OperationCase> {};

TEST_P(PyserialOperationTest, RunsAsOnTheLocalPort) {
    testing::ExpectRunsAsOnTheLocalPort(
        GetParam(), modems_, dir_, "python3-serial",
        [this](const std::string& device) { return StartServer(device).PortName(); });
}

// A write of each kind of modem (each a round trip to confirm its delivery; a TELVAR-2's and a
// TELVAR-3's change the line settings on the way), and a read-back.
std::vector<OperationCase> PyserialOperations() {
    std::vector<OperationCase> chosen;
    for (const OperationCase& c : testing::DeviceServerOperations()) {
        if (c.name.starts_with("Write") || c.name == "ReadBackTelvar2" ||
            c.name == "VerifyTelvar3") {
            chosen.push_back(c);
        }
    }
    return chosen;
}

INSTANTIATE_TEST_SUITE_P(Modems, PyserialOperationTest, ::testing::ValuesIn(PyserialOperations()),
                         [](const auto& info) { return info.param.name; });

// The server goes away once the write's last command has reached it, before passing it on:
// nothing the modem does then can say so, only the round trip after the last command. The run
// ends as a hang-up and the report says it failed.
TEST_F(PyserialServerTest, ServerGoneAfterTheLastCommandIsAHangUp) {
    const PyserialServer& server =
        StartServer(modems_.Start({"--kind", "telvar-1"}), "AT&W0\\r\\n");
    const std::filesystem::path report = dir_ / "report.csv";
    ChildProcess cli({TELVAR_CLI, "write", (kData / "general_purpose.tvs").string(), "--port",
                      server.PortName(), "--report", report.string()});
    const ChildProcess::Result run = cli.Wait(milliseconds{30000});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out,
              server.PortName() + ":\nI/O Error !\nThe device server closed the connection.\n");
    const ReportReading reading = ReadReport(report);
    ASSERT_EQ(reading.tries.size(), 1u);
    EXPECT_EQ(reading.tries[0].outcome, kFailedOutcome);
}

}  // namespace
}  // namespace telvar
