// The terminal's exchange with a simulated TELVAR-2 behind a real ser2net, in real time: "@@@"
// calls the microcontroller, "M" brings its status line, "X" leaves it, as on the local port.
// The window is left out; its session and send plans are what it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "link/port_failure_text.h"
#include "link/real_clock.h"
#include "link/transcript_port.h"
#include "run_files.h"
#include "ser2net_server.h"
#include "serial/mapped_serial_port.h"
#include "terminal/partial_line.h"
#include "terminal/send_plan.h"
#include "terminal/terminal_session.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::ChildProcess;
using testing::Ser2netServer;
using testing::TranscriptEvents;

struct TerminalRun {
    std::vector<std::string> captions;  // the Send caption after each command's answer
    std::vector<std::string> lines;     // the response list at the end
    std::string transcript;
};

// Opens the terminal's port on target, sends the commands as the window would, and takes
// what arrived once each command's answer has had time to come, as the window's timer does.
TerminalRun RunTerminal(const std::string& target) {
    std::ostringstream log;
    RealClock clock;
    auto port = TranscriptPortFactory(
        [target] { return std::make_unique<MappedSerialPort>(FixedPort(target)); }, log, clock)();
    PartialLine partial;
    TerminalSession session(partial);
    TerminalRun run;
    COXSerialCommException failure;
    if (!port->Open(COXSerialCommConfig{}, &failure)) {
        ADD_FAILURE() << PortFailureText(failure);
        return run;
    }
    EXPECT_FALSE(RunSendPlan(OpeningPlan(), *port, clock));
    for (const auto& [command, answerTime] :
         {std::pair{"@@@", 600}, std::pair{"M", 600}, std::pair{"X", 3600}}) {
        const std::optional<TerminalSession::Send> send = session.PrepareSend(command);
        EXPECT_TRUE(send);
        EXPECT_FALSE(RunSendPlan(send->plan, *port, clock));
        session.FinishSend(*send);
        clock.Sleep(milliseconds{answerTime});
        EXPECT_FALSE(session.Poll(*port));
        run.captions.emplace_back(session.SendCaption());
    }
    port->Close();
    run.lines.assign(session.Responses().Lines().begin(), session.Responses().Lines().end());
    run.transcript = log.str();
    return run;
}

TEST(TerminalDeviceServerEndToEndTest, CallsTheMicrocontrollerAsOnTheLocalPort) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("telvar-e2e-terminal-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::deque<ChildProcess> sims;
    std::vector<std::string> devices;
    for (int n = 0; n < 2; ++n) {
        ChildProcess& sim =
            sims.emplace_back(std::vector<std::string>{TELVAR_MODEM_SIM, "--kind", "telvar-2"});
        devices.push_back(sim.ReadLine(milliseconds{5000}));
        ASSERT_FALSE(devices.back().empty()) << "the simulator named no device";
    }
    const Ser2netServer server({{Ser2netServer::Accepter::kRfc2217, devices[1]}}, dir);
    ASSERT_TRUE(server.Ready());

    const TerminalRun local = RunTerminal(devices[0]);
    const TerminalRun remote = RunTerminal(server.PortName(0));
    std::filesystem::remove_all(dir);

    EXPECT_EQ(local.captions, (std::vector<std::string>{"Send SD", "Send SD", "Send"}));
    EXPECT_TRUE(std::any_of(local.lines.begin(), local.lines.end(),
                            [](const std::string& line) { return line.starts_with("M="); }));
    EXPECT_EQ(remote.captions, local.captions);
    EXPECT_EQ(remote.lines, local.lines);
    EXPECT_EQ(TranscriptEvents(remote.transcript), TranscriptEvents(local.transcript));
}

}  // namespace
}  // namespace telvar
