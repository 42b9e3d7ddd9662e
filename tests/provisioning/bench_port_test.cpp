/*
 * Walks one BenchPort through a modem's visits by calling Arrived, Started, Ended and Left in
 * turn, and compares what it shows and reports. The calls return events that StationEventJson
 * turns into text, while StatusLine reads the state those calls left behind. The wall clock passed
 * in dates the events and the steady clock drives the countdown, so no test waits for real time.
 * Two helpers, StationName and BatchLine, are checked on their own at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "provisioning/station/bench_port.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Noon UTC on 4 January 2027, which the events below print as 2027-01-04T12:00:00Z.
const std::chrono::system_clock::time_point kNoon =
    std::chrono::sys_days{std::chrono::year{2027} / 1 / 4} + std::chrono::hours{12};
// The steady clock's epoch. The tests only add offsets to it, such as 7.5 s, to move the
// countdown.
const std::chrono::steady_clock::time_point kStart{};

// The port goes round: waiting, arrived, writing, checked or failed, unplugged, waiting; each
// step has its line, the time left counting down on the clock the caller gives.
TEST(BenchPortTest, StatusLinesFollowTheModemRoundThePort) {
    BenchPort port("usb-A");
    std::vector<std::string> lines = {port.StatusLine(kStart)};
    port.Arrived("/dev/serial/by-id/usb-A", kNoon);
    lines.push_back(port.StatusLine(kStart));
    port.Started(7, "STATION 7", seconds{20}, kStart, kNoon);
    lines.push_back(port.StatusLine(kStart));
    // 7.5 s into a 20 s estimate leaves 12.5 s, and the line shows 13: the remainder is not cut
    // down to 12.
    lines.push_back(port.StatusLine(kStart + milliseconds{7500}));
    // 25 s is past the 20 s estimate. The count stops at 0 instead of going negative, and the port
    // still says it is writing until Ended is called.
    lines.push_back(port.StatusLine(kStart + seconds{25}));
    port.Ended(true, "checked", "", "TELVAR-2", "", kNoon);
    lines.push_back(port.StatusLine(kStart + seconds{25}));
    port.Left(kNoon);
    lines.push_back(port.StatusLine(kStart));
    port.Arrived("/dev/serial/by-id/usb-A", kNoon);
    port.Started(8, "STATION 8", seconds{20}, kStart, kNoon);
    port.Ended(false, "failed", "no answer", "", "", kNoon);
    lines.push_back(port.StatusLine(kStart));
    port.Left(kNoon);
    port.Arrived("/dev/serial/by-id/usb-A", kNoon);
    // Called instead of Started, so the port is occupied without a station and the line names
    // none.
    port.NothingToDo();
    lines.push_back(port.StatusLine(kStart));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "usb-A: waiting for a modem",
                         "usb-A: modem arrived",
                         "usb-A: STATION 7: writing\u2026 20 s left",
                         "usb-A: STATION 7: writing\u2026 13 s left",
                         "usb-A: STATION 7: writing\u2026 0 s left",
                         "usb-A: STATION 7: checked \u2014 unplug",
                         "usb-A: waiting for a modem",
                         "usb-A: STATION 8: failed: no answer \u2014 unplug",
                         "usb-A: no row left for this port \u2014 unplug",
                     }));
}

// Left yields an event only when a modem was there, and a second call in a row yields none.
TEST(BenchPortTest, LeavingAnEmptyPortIsNoEvent) {
    BenchPort port("COM2");
    EXPECT_FALSE(port.Left(kNoon));
    EXPECT_FALSE(port.Occupied());
    port.Arrived("COM2", kNoon);
    EXPECT_TRUE(port.Occupied());
    EXPECT_TRUE(port.Left(kNoon));
    EXPECT_FALSE(port.Left(kNoon));
}

// The events a jig's --json reads, one object a line, in the order the modem made them.
TEST(BenchPortTest, EventsAsJson) {
    BenchPort port("usb-A");
    std::vector<std::string> events;
    events.push_back(StationEventJson(port.Arrived("/dev/serial/by-id/usb-A", kNoon)));
    events.push_back(StationEventJson(port.Started(7, "STATION 7", seconds{20}, kStart, kNoon)));
    events.push_back(StationEventJson(
        port.Ended(true, "checked", "", "TELVAR-2", "labels/line-7.pdf", kNoon + seconds{21})));
    events.push_back(StationEventJson(*port.Left(kNoon + seconds{30})));
    port.Arrived("/dev/serial/by-id/usb-A", kNoon);
    // The name holds the character itself, while the raw string expected below holds the six
    // characters of its escape: the JSON writes it in ASCII.
    port.Started(8, "Pump \u00e9", seconds{20}, kStart, kNoon);
    events.push_back(StationEventJson(port.Ended(
        false, "failed", "refused: a TELVAR-1 for a TELVAR-2 row", "TELVAR-1", "", kNoon)));
    const std::string common = R"("benchPort":"usb-A","device":"/dev/serial/by-id/usb-A",)";
    EXPECT_EQ(
        events,
        (std::vector<std::string>{
            R"({"event":"arrived","time":"2027-01-04T12:00:00Z",)" + common +
                R"("line":null,"station":null,"outcome":null,"reason":null,"modem":null,"label":null})"
                "\n",
            R"({"event":"started","time":"2027-01-04T12:00:00Z",)" + common +
                R"("line":7,"station":"STATION 7","outcome":null,"reason":null,"modem":null,"label":null})"
                "\n",
            R"({"event":"done","time":"2027-01-04T12:00:21Z",)" + common +
                R"("line":7,"station":"STATION 7","outcome":"checked","reason":null,"modem":"TELVAR-2","label":"labels/line-7.pdf"})"
                "\n",
            R"({"event":"left","time":"2027-01-04T12:00:30Z",)" + common +
                R"("line":7,"station":"STATION 7","outcome":null,"reason":null,"modem":null,"label":null})"
                "\n",
            R"({"event":"failed","time":"2027-01-04T12:00:00Z",)" + common +
                R"("line":8,"station":"Pump \u00e9","outcome":"failed","reason":"refused: a TELVAR-1 for a TELVAR-2 row","modem":"TELVAR-1","label":null})"
                "\n",
        }));
}

// The description wins, then the first line of the ID message, then the line number.
TEST(BenchPortTest, StationNames) {
    struct Case {
        std::string description;
        std::string idMessage;
        std::string name;
    };
    const Case cases[] = {
        {"Pump station 4", "STATION 4\\r\\n", "Pump station 4"},
        {"", "STATION 4\\r\\nPUMP", "STATION 4"},
        {"", "STATION 4\r\n", "STATION 4"},
        {"", "", "line 9"},
        {"", "\\r\\n", "line 9"},
        {"Stra\xDF"
         "e 1",
         "", "Stra\u00DFe 1"},  // Latin-1 in the file, UTF-8 on the bench
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StationName(c.description, c.idMessage, 9), c.name) << c.idMessage;
    }
}

TEST(BenchPortTest, BatchLine) {
    // Only the last count changes its noun: 1 failure, but 0 failures.
    EXPECT_EQ(BatchLine(12, 28, 1), "12 done, 28 left, 1 failure");
    EXPECT_EQ(BatchLine(0, 3, 0), "0 done, 3 left, 0 failures");
}

}  // namespace
}  // namespace telvar
