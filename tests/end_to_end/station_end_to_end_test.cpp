// telvar-cli station against simulated modems in real time: the test plugs them in and out by
// making and removing links in a folder the station watches, as udev does in /dev/serial/by-id,
// and by plugging a simulator on a fixed cable in and out.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "provisioning/batch_report.h"
#include "run_files.h"
#include "test_processes.h"

namespace telvar {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::ChildProcess;
using testing::SimulatedModems;
using testing::TestFolder;

const fs::path kData = TELVAR_END_TO_END_DATA;
// A modem's write and check take about half a minute; an event comes well within this.
constexpr milliseconds kEventWait{90000};

// A station run by the test: it reads the station's events as they come and answers them by
// plugging modems in and out.
class StationEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "watch");
        fs::create_directories(dir_ / "labels");
        fs::copy_file(kData / "general_purpose.tvs", dir_ / "general_purpose.tvs");
        fs::copy_file(kData / "rs485.tvs", dir_ / "rs485.tvs");
    }

    std::string Base() const { return (kData / "self_dialing.tvs").string(); }
    std::string Sheet() const { return (dir_ / "sheet.csv").string(); }
    std::string Report() const { return (dir_ / "report.csv").string(); }
    fs::path Watch() const { return dir_ / "watch"; }

    std::unique_ptr<ChildProcess> StartStation(const std::vector<std::string>& options) {
        std::vector<std::string> argv = {TELVAR_CLI, "station",  Base(),   "--sheet",
                                         Sheet(),    "--report", Report(), "--json"};
        argv.insert(argv.end(), options.begin(), options.end());
        auto station = std::make_unique<ChildProcess>(argv);
        EXPECT_TRUE(station->Started());
        return station;
    }

    // The next event the station prints; a null one when none came in time.
    static nlohmann::json NextEvent(ChildProcess& station) {
        const std::string line = station.ReadLine(kEventWait);
        if (line.empty()) {
            ADD_FAILURE() << "no event from the station";
            return nlohmann::json::object({{"event", nullptr}});
        }
        return nlohmann::json::parse(line);
    }

    // Reads events until one of the kind comes on the bench port, keeping all on the way.
    static nlohmann::json AwaitEvent(ChildProcess& station, const std::string& kind,
                                     const std::string& benchPort,
                                     std::vector<nlohmann::json>& seen) {
        for (;;) {
            nlohmann::json event = NextEvent(station);
            if (event["event"].is_null()) {
                return event;
            }
            seen.push_back(event);
            if (event["event"] == kind && event["benchPort"] == benchPort) {
                return event;
            }
        }
    }

    void Plug(const std::string& name, const std::string& device) {
        fs::create_symlink(device, Watch() / name);
    }
    void Unplug(const std::string& name) { fs::remove(Watch() / name); }

    TestFolder dir_{"telvar-station-e2e"};
    SimulatedModems modems_{TELVAR_MODEM_SIM};
};

// The events of one bench port, by kind, in the order they came.
std::vector<std::string> KindsOn(const std::vector<nlohmann::json>& events,
                                 const std::string& benchPort) {
    std::vector<std::string> kinds;
    for (const nlohmann::json& event : events) {
        if (event["benchPort"] == benchPort) {
            kinds.push_back(event["event"]);
        }
    }
    return kinds;
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        hex += kDigits[static_cast<unsigned char>(byte) >> 4];
        hex += kDigits[static_cast<unsigned char>(byte) & 0x0F];
    }
    return hex;
}

// One modem at a time of all three types, each given the next row; a modem of another type than
// its row is refused with nothing written and the row waits; a station started again goes on at
// that row. Every passed modem has its report row and a label whose code scans to the row's key.
TEST_F(StationEndToEndTest, ModemsOneAtATimeGetTheRowsInOrderAndARestartGoesOn) {
    std::ofstream(Sheet()) << "File,ID Message\r\n"
                              "general_purpose.tvs,\r\n"
                              "rs485.tvs,\r\n"
                              ",STATION 4\\r\\nPUMP\r\n";
    const std::string telvar1 = modems_.Start({"--kind", "telvar-1"});
    const std::string telvar3 = modems_.Start({"--kind", "telvar-3"});
    const fs::path arrivals = dir_ / "wrong-type.log";
    const std::string wrongType =
        modems_.Start({"--kind", "telvar-1", "--arrivals", arrivals.string()});
    std::vector<nlohmann::json> events;
    {
        auto station = StartStation(
            {"--watch", Watch().string(), "--labels", (dir_ / "labels").string(), "--once", "3"});
        for (const auto& [name, device] : std::vector<std::pair<std::string, std::string>>{
                 {"usb-one", telvar1}, {"usb-three", telvar3}, {"usb-wrong", wrongType}}) {
            Plug(name, device);
            AwaitEvent(*station, "started", name, events);
            events.push_back(NextEvent(*station));  // done, or failed
            Unplug(name);
            AwaitEvent(*station, "left", name, events);
        }
        const ChildProcess::Result end = station->Wait(milliseconds{10000});
        EXPECT_EQ(end.status, 1) << end.err;  // one modem failed
    }
    EXPECT_EQ(KindsOn(events, "usb-one"),
              (std::vector<std::string>{"arrived", "started", "done", "left"}));
    EXPECT_EQ(KindsOn(events, "usb-wrong"),
              (std::vector<std::string>{"arrived", "started", "failed", "left"}));
    // Nothing of a write reached the modem of the wrong type: no AT line but the detection's.
    const std::string sent = testing::ReadFile(arrivals);
    EXPECT_EQ(sent.find(Hex("AT&F")), std::string::npos) << sent;
    EXPECT_EQ(sent.find(Hex("AT&W")), std::string::npos) << sent;

    const std::string telvar2 = modems_.Start({"--kind", "telvar-2"});
    {
        auto station = StartStation(
            {"--watch", Watch().string(), "--labels", (dir_ / "labels").string(), "--once", "1"});
        Plug("usb-two", telvar2);
        AwaitEvent(*station, "done", "usb-two", events);
        Unplug("usb-two");
        const ChildProcess::Result end = station->Wait(milliseconds{10000});
        EXPECT_EQ(end.status, 0) << end.err;
        EXPECT_NE(end.err.find("every row of " + Sheet() + " is done"), std::string::npos)
            << end.err;
    }
    const ReportReading report = ReadReport(Report());
    ASSERT_FALSE(report.problem) << *report.problem;
    std::vector<std::pair<int, std::string>> rows;
    for (const ReportedTry& reported : report.tries) {
        rows.emplace_back(reported.sheetLine, reported.outcome);
    }
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{
                        {2, "partly checked"}, {3, "checked"}, {4, "failed"}, {4, "checked"}}));

    // Every passed modem's label, its code scanned back to its report row's key.
    for (const ReportedTry& reported : report.tries) {
        if (reported.outcome == "failed") {
            continue;
        }
        std::string time = reported.time;
        std::erase(time, '-');
        std::erase(time, ':');
        const fs::path png =
            dir_ / "labels" / ("line-" + std::to_string(reported.sheetLine) + "-" + time + ".png");
        ASSERT_TRUE(fs::exists(png)) << png;
        EXPECT_TRUE(fs::exists(fs::path(png).replace_extension(".pdf")));
        const ChildProcess::Result scanned =
            testing::RunToEnd(TELVAR_ZBARIMG, {"--raw", "-q", png.string()}, milliseconds{20000});
        EXPECT_EQ(scanned.out, reported.rowKey + "\n");
    }
}

// A modem that fails keeps its row for the next; two modems plugged at once get two rows, none
// given twice.
TEST_F(StationEndToEndTest, AFailedRowGoesToTheNextModemAndTwoAtOnceGetTwoRows) {
    std::ofstream(Sheet()) << "ID Message\r\nSTATION 1\r\nSTATION 2\r\nSTATION 3\r\n";
    // A modem that keeps another first number whatever it is sent: its check differs.
    const std::string failing = modems_.Start({"--kind", "telvar-2", "--store-number1", "999"});
    const std::string first = modems_.Start({"--kind", "telvar-2"});
    const std::string second = modems_.Start({"--kind", "telvar-2"});
    std::vector<nlohmann::json> events;
    auto station = StartStation({"--watch", Watch().string(), "--match", "usb-*", "--once", "3"});
    Plug("usb-failing", failing);
    const nlohmann::json failed = AwaitEvent(*station, "failed", "usb-failing", events);
    EXPECT_EQ(failed["line"], 2);
    EXPECT_EQ(failed["outcome"], "differs");
    Unplug("usb-failing");
    AwaitEvent(*station, "left", "usb-failing", events);
    Plug("other-cable", first);  // not one of the bench's cables
    Plug("usb-first", first);
    Plug("usb-second", second);
    std::set<int> lines;
    for (int done = 0; done < 2;) {
        const nlohmann::json event = NextEvent(*station);
        if (event["event"].is_null()) {
            break;
        }
        events.push_back(event);
        if (event["event"] == "done") {
            lines.insert(event["line"].get<int>());
            Unplug(event["benchPort"]);
            ++done;
        }
    }
    EXPECT_EQ(lines, (std::set<int>{2, 3}));
    const ChildProcess::Result end = station->Wait(milliseconds{10000});
    EXPECT_EQ(end.status, 1) << end.err;
    // The events after the last one read: the modems leaving.
    std::istringstream rest(end.out);
    for (std::string line; std::getline(rest, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    EXPECT_EQ(KindsOn(events, "other-cable"), std::vector<std::string>{});
    EXPECT_EQ(KindsOn(events, "usb-first"),
              (std::vector<std::string>{"arrived", "started", "done", "left"}));
    const ReportReading report = ReadReport(Report());
    ASSERT_FALSE(report.problem) << *report.problem;
    ASSERT_EQ(report.tries.size(), 3u);
    EXPECT_EQ(report.tries[0].outcome, "differs");
    EXPECT_EQ(report.tries[0].sheetLine, 2);
    EXPECT_EQ((std::set<int>{report.tries[1].sheetLine, report.tries[2].sheetLine}),
              (std::set<int>{2, 3}));
}

// A fixed cable: no modem is seen while the simulator on it answers nothing; plugged in, it is
// written; unplugged, the station sees it go. Its label goes to a printer whose lp fails: that
// is said, and the modem still counts as done.
TEST_F(StationEndToEndTest, AFixedCableSeesItsModemComeAndGo) {
    fs::create_directories(dir_ / "bin");
    const fs::path lpArgs = dir_ / "lp-args";
    std::ofstream(dir_ / "bin" / "lp")
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << lpArgs.string() << "\nexit 1\n";
    fs::permissions(dir_ / "bin" / "lp", fs::perms::owner_all);
    ::setenv("PATH", ((dir_ / "bin").string() + ":" + std::getenv("PATH")).c_str(), 1);
    // A second row keeps the station going after the first, until the modem has left.
    std::ofstream(Sheet()) << "Port,ID Message\r\n"
                           << (dir_ / "cable").string() << ",CABLE\r\n,OTHER\r\n";
    ChildProcess sim(
        {TELVAR_MODEM_SIM, "--kind", "telvar-2", "--absent", "--link", (dir_ / "cable").string()});
    ASSERT_FALSE(sim.ReadLine(milliseconds{5000}).empty());
    auto station = StartStation({"--port", (dir_ / "cable").string(), "--once", "1", "--labels",
                                 (dir_ / "labels").string(), "--print", "Bench QL; rm"});
    // Two probes go unanswered: nothing arrives.
    EXPECT_EQ(station->ReadLine(milliseconds{4500}), "");
    sim.Signal(SIGUSR1);
    std::vector<nlohmann::json> events;
    const std::string port = (dir_ / "cable").string();
    const nlohmann::json done = AwaitEvent(*station, "done", port, events);
    EXPECT_EQ(done["line"], 2);
    EXPECT_EQ(done["outcome"], "checked");
    sim.Signal(SIGUSR1);
    AwaitEvent(*station, "left", port, events);
    EXPECT_EQ(KindsOn(events, port),
              (std::vector<std::string>{"arrived", "started", "done", "left"}));
    const ChildProcess::Result end = station->Wait(milliseconds{10000});
    EXPECT_EQ(end.status, 0) << end.err;
    const std::string label = done["label"];
    EXPECT_NE(end.err.find("cannot print " + label +
                           " on Bench QL; rm (lp exited with 1); the "
                           "modem counts as done"),
              std::string::npos)
        << end.err;
    EXPECT_EQ(testing::ReadFile(lpArgs), "-d\nBench QL; rm\n--\n" + label + "\n");
}

}  // namespace
}  // namespace telvar
