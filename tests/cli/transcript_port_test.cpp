#include "link/transcript_port.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fakes/forwarding_port.h"
#include "fakes/scripted_port.h"
#include "link/virtual_clock.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

class TranscriptPortTest : public ::testing::Test {
protected:
    TranscriptPortTest() {
        scripted.responder = [](std::string_view written) {
            return written == "M" ? std::string("M=01\r\n\0\xFF", 8) : std::string();
        };
        clock.Advance(milliseconds{5000});  // the log counts from its own start
        port = TranscriptPortFactory(scripted.Factory(), log, clock)();
    }

    std::string Read() {
        std::string reply(port->BytesWaiting(), '\0');
        reply.resize(port->Read(reply.data(), reply.size()));
        return reply;
    }

    testing::EventLog events;
    testing::ScriptedPort scripted{events};
    VirtualClock clock;
    std::ostringstream log;
    std::unique_ptr<SerialPort> port;
};

TEST_F(TranscriptPortTest, RecordsEveryByteWithItsTime) {
    COXSerialCommException failure;
    COXSerialCommConfig settings;
    settings.portIndex = 2;
    settings.dataBits = 7;
    settings.parity = kParityEven;
    settings.stopBits = kTwoStopBits;
    ASSERT_TRUE(port->Open(settings, &failure));
    port->PurgeReceive();
    port->Write("+++", 3);
    clock.Sleep(milliseconds{1200});
    port->Write("M", 1);
    clock.Sleep(milliseconds{250});
    EXPECT_EQ(Read(), std::string("M=01\r\n\0\xFF", 8));
    EXPECT_EQ(Read(), "");  // nothing read, nothing logged
    port->Write("A\"\\\t", 4);
    clock.Sleep(milliseconds{12345});
    port->Close();
    port->Close();  // a closed port logs nothing more
    EXPECT_EQ(log.str(),
              "   0.000 open COM3 9600 7E2 flow 0\n"
              "   0.000 purge\n"
              "   0.000 > \"+++\"\n"
              "   1.200 > \"M\"\n"
              "   1.450 < \"M=01\\r\\n\\x00\\xFF\"\n"
              "   1.450 > \"A\\\"\\\\\\t\"\n"
              "  13.795 close\n");
    // What passes through is unchanged.
    EXPECT_EQ(scripted.writes, (std::vector<std::string>{"+++", "M", "A\"\\\t"}));
}

TEST_F(TranscriptPortTest, FailuresAreLoggedAndPassedOn) {
    COXSerialCommException failure;
    scripted.failOpen = true;
    EXPECT_FALSE(port->Open(COXSerialCommConfig{}, &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    scripted.failOpen = false;
    ASSERT_TRUE(port->Open(COXSerialCommConfig{}, &failure));
    scripted.hangUpAfterWrites = 0;
    EXPECT_THROW(port->Write("@", 1), COXSerialCommException);
    EXPECT_THROW(port->BytesWaiting(), COXSerialCommException);
    const std::string text = log.str();
    EXPECT_TRUE(
        text.starts_with("   0.000 open COM1 9600 8N1 flow 0 failed: COM1:\n"
                         "The selected COM port"))
        << text;
    EXPECT_NE(text.find("   0.000 > \"@\"\n   0.000 ! COM1:\nI/O Error !\n"), std::string::npos)
        << text;
}

// A port on a device server, as far as the log sees it: its own name and a notice.
class ServerPort : public ForwardingPort {
public:
    using ForwardingPort::ForwardingPort;
    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override {
        const bool opened = ForwardingPort::Open(settings, failure);
        failure->portName = "tcp://10.1.2.3:4002";
        return opened;
    }
    std::string Notice() const override { return "tcp://10.1.2.3:4002 is raw TCP"; }
};

TEST(TranscriptNoticeTest, PortIsNamedAsItsFailuresNameItAndItsNoticeStandsOnce) {
    testing::EventLog events;
    testing::ScriptedPort scripted{events};
    VirtualClock clock;
    std::ostringstream log;
    const SerialPortFactory factory = TranscriptPortFactory(
        [&scripted] { return std::make_unique<ServerPort>(scripted); }, log, clock);
    // Two operations of one run, the second opening its port twice, as a write does.
    for (int opens : {1, 2}) {
        const auto port = factory();
        for (int open = 0; open < opens; ++open) {
            ASSERT_TRUE(port->Open(COXSerialCommConfig{}, nullptr));
            port->Close();
        }
    }
    EXPECT_EQ(log.str(),
              "   0.000 open tcp://10.1.2.3:4002 9600 8N1 flow 0\n"
              "   0.000 note tcp://10.1.2.3:4002 is raw TCP\n"
              "   0.000 close\n"
              "   0.000 open tcp://10.1.2.3:4002 9600 8N1 flow 0\n"
              "   0.000 close\n"
              "   0.000 open tcp://10.1.2.3:4002 9600 8N1 flow 0\n"
              "   0.000 close\n");
}

// A port a link away, whose figure the exchange asks for at every step.
class LinkedPort : public ForwardingPort {
public:
    using ForwardingPort::ForwardingPort;
    LinkTiming Link() const override { return link; }
    LinkTiming link;
};

// The round trip the exchange waits by is logged at the step where it first counts, once for as
// long as it stays; a local line logs none.
TEST(TranscriptLinkTest, TheRoundTripInUseIsLoggedWhenItChanges) {
    using std::chrono::milliseconds;
    testing::EventLog events;
    testing::ScriptedPort scripted{events};
    VirtualClock clock;
    std::ostringstream log;
    LinkedPort* linked = nullptr;
    const SerialPortFactory factory = TranscriptPortFactory(
        [&] {
            auto port = std::make_unique<LinkedPort>(scripted);
            linked = port.get();
            return port;
        },
        log, clock);
    const auto port = factory();
    port->Link();
    linked->link = {milliseconds{310}, milliseconds{12}};
    clock.Sleep(milliseconds{1500});
    port->Link();
    port->Link();
    linked->link = {milliseconds{320}, milliseconds{10}};
    clock.Sleep(milliseconds{500});
    EXPECT_EQ(port->Link(), (LinkTiming{milliseconds{320}, milliseconds{10}}));
    EXPECT_EQ(log.str(),
              "   1.500 link round trip 310 ms, margin 48 ms\n"
              "   2.000 link round trip 320 ms, margin 40 ms\n");
}

}  // namespace
}  // namespace telvar
