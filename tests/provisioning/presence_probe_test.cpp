#include <gtest/gtest.h>

#include <string>

#include "fakes/event_log.h"
#include "fakes/paced_line.h"
#include "fakes/scripted_port.h"
#include "link/virtual_clock.h"
#include "provisioning/station/presence_probe.h"

namespace telvar {
namespace {

// How a fixed cable's modem is found: DSR where the port has it, a probe where DSR is down or
// unknown, nothing where the cable cannot be opened; the probe waits at most its second.
TEST(PresenceProbeTest, LooksByDataSetReadyThenByAProbe) {
    struct Case {
        const char* name;
        std::optional<bool> dataSetReady;
        bool answers;
        bool probe;
        bool failOpen;
        Presence expected;
        std::size_t writes;
    };
    const Case cases[] = {
        {"DSR up", true, false, true, false, {true, true, false}, 0},
        {"DSR down, the modem answers", false, true, true, false, {true, true, true}, 1},
        {"DSR down, no probe due", false, true, false, false, {false, true, false}, 0},
        {"no modem lines, the modem answers",
         std::nullopt,
         true,
         true,
         false,
         {true, false, true},
         1},
        {"no modem lines, silence", std::nullopt, false, true, false, {false, false, true}, 1},
        {"the cable cannot be opened", true, true, true, true, {false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::EventLog log;
        testing::ScriptedPort port(log);
        port.dataSetReady = c.dataSetReady;
        port.failOpen = c.failOpen;
        port.responder = [&c](std::string_view written) {
            return c.answers && written == "AT\r" ? std::string("AT\r\r\nOK\r\n") : std::string();
        };
        VirtualClock clock;
        const Presence seen = LookForModem(port.Factory(), {}, clock, c.probe);
        EXPECT_EQ(seen.present, c.expected.present);
        EXPECT_EQ(seen.reportsLines, c.expected.reportsLines);
        EXPECT_EQ(seen.probed, c.expected.probed);
        EXPECT_EQ(port.writes.size(), c.writes);
        EXPECT_LE(clock.Now(), kProbeAnswerWait);
        EXPECT_FALSE(port.IsOpen());
    }
}

// Over a device server the "OK" comes a round trip after it would on a cable; the probe waits for
// it there, and only there.
TEST(PresenceProbeTest, WaitsARoundTripLongerOverANetworkLink) {
    struct Case {
        const char* name;
        std::chrono::milliseconds roundTrip;
        bool present;
    };
    const Case cases[] = {
        {"a cable", std::chrono::milliseconds{0}, false},
        {"a 600 ms round trip", std::chrono::milliseconds{600}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::EventLog log;
        testing::ScriptedPort port(log);
        port.link.roundTrip = c.roundTrip;
        VirtualClock clock;
        testing::PacedLine line(port, clock);
        line.SendAt(kProbeAnswerWait + std::chrono::milliseconds{500}, "AT\r\r\nOK\r\n");
        const Presence seen = LookForModem(port.Factory(), {}, clock, true);
        EXPECT_EQ(seen.present, c.present);
        EXPECT_LE(clock.Now(), kProbeAnswerWait + c.roundTrip);
    }
}

}  // namespace
}  // namespace telvar
