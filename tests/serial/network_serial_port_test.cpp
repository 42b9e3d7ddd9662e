// The network port against a scripted device server at the far end of a socket pair: what it
// sends when it opens, how it reads the server's answers and reports, its failures, and the
// deadlines it shares with the termios port. Times are short; the rules are the same at any
// length.
#include "serial/network_serial_port.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "flooding_server.h"
#include "scripted_server.h"
#include "serial/com_port_control.h"
#include "serial/telnet_session.h"

namespace telvar {
namespace {

using namespace std::chrono_literals;
using testing::ComPortAnswerBytes;
using testing::FloodingServer;
using testing::ScriptedServer;
using testing::ServerStep;
using SteadyClock = std::chrono::steady_clock;

constexpr std::uint32_t kShortTimeoutMs = 60;
// Scheduling on a loaded machine may add this much to any wait.
constexpr auto kSlack = 250ms;
constexpr NetworkPortTimes kShortTimes{200ms, 50ms, 100ms};

const NetworkAddress kServer{NetworkProtocol::kRfc2217, "10.1.2.3", 4001};
const NetworkAddress kRawServer{NetworkProtocol::kRawTcp, "10.1.2.3", 4002};

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// What ser2net sends when a client connects to its telnet(rfc2217) accepter.
const std::string kGreeting = Bytes(
    {255, 251, 3, 255, 253, 3, 255, 251, 1, 255, 254, 1, 255, 253, 0, 255, 251, 0, 255, 253, 44});
const std::string kPurgeBothRequest = EncodeComPortRequest({com_port::kPurgeData, 3});
const std::string kPurgeReceiveRequest = EncodeComPortRequest({com_port::kPurgeData, 1});

COXSerialCommConfig ShortTimeouts() {
    COXSerialCommConfig settings;
    settings.readTimeoutMs = kShortTimeoutMs;
    settings.writeTimeoutMs = kShortTimeoutMs;
    return settings;
}

// A server that greets, and answers the line settings as ser2net in front of a
// pseudo-terminal does: the baud rate, data size, parity and stop size are confirmed, DTR, RTS
// and "no flow control" are not, and the closing purge is.
std::vector<ServerStep> Ser2netScript(std::string answers = {}) {
    if (answers.empty()) {
        answers = ComPortAnswerBytes(com_port::kSetBaudRate, 9600) +
                  ComPortAnswerBytes(com_port::kSetDataSize, 8) +
                  ComPortAnswerBytes(com_port::kSetParity, 1) +
                  ComPortAnswerBytes(com_port::kSetStopSize, 1);
    }
    return {{"", kGreeting},
            {kPurgeBothRequest, answers + ComPortAnswerBytes(com_port::kPurgeData, 3)}};
}

class NetworkPortTest : public ::testing::Test {
protected:
    void Serve(std::vector<ServerStep> script, bool closeAtEnd = false,
               NetworkAddress address = kServer) {
        server_.emplace(std::move(script), closeAtEnd);
        port_.emplace(std::move(address), server_->Connector(), kShortTimes);
    }
    void OpenPort(const COXSerialCommConfig& settings = ShortTimeouts()) {
        COXSerialCommException failure;
        ASSERT_TRUE(port_->Open(settings, &failure)) << failure.what();
    }
    std::string ReadWaiting() {
        std::string bytes(port_->BytesWaiting(), '\0');
        bytes.resize(port_->Read(bytes.data(), bytes.size()));
        return bytes;
    }
    // Reads until want bytes came or a read returned nothing.
    std::string ReadUpTo(std::size_t want) {
        std::string bytes(want, '\0');
        std::size_t got = 0;
        while (got < want) {
            const std::size_t more = port_->Read(bytes.data() + got, want - got);
            if (more == 0) {
                break;
            }
            got += more;
        }
        bytes.resize(got);
        return bytes;
    }

    std::optional<ScriptedServer> server_;
    std::optional<NetworkSerialPort> port_;
};

TEST_F(NetworkPortTest, OpenNegotiatesSetsTheLineAndPurges) {
    Serve(Ser2netScript(ComPortAnswerBytes(com_port::kSetBaudRate, 2400)));
    COXSerialCommConfig settings = ShortTimeouts();
    settings.baudRate = 2400;
    settings.dataBits = 7;
    settings.parity = kParityEven;
    settings.stopBits = kTwoStopBits;
    OpenPort(settings);
    std::string expected =
        Bytes({255, 251, 44, 255, 251, 0, 255, 253, 0, 255, 251, 3, 255, 253, 3});
    expected += Bytes({255, 254, 1});  // the offer to echo, declined
    for (const ComPortRequest& request : LineSettingRequests(settings)) {
        expected += EncodeComPortRequest(request);
    }
    expected += kPurgeBothRequest;
    ASSERT_TRUE(server_->AwaitReceived(kPurgeBothRequest));
    EXPECT_EQ(server_->Received(), expected);
    EXPECT_TRUE(port_->IsOpen());
    EXPECT_EQ(port_->Notice(), "");
}

// A modem that talked while no client was connected: what the server passes on before its
// options must not crowd them out of the receive buffer.
TEST_F(NetworkPortTest, OpensPastMoreDataThanTheReceiveQueueHolds) {
    std::vector<ServerStep> script = Ser2netScript();
    script.front().answer = std::string(3 * ShortTimeouts().receiveQueueSize, 'R') + kGreeting;
    Serve(std::move(script));
    OpenPort();
    EXPECT_EQ(port_->BytesWaiting(), 0u);
}

struct OpenFailureCase {
    std::string name;
    std::vector<ServerStep> script;
    bool closeAtEnd;
    std::string detail;
    PortFailureKind kind;
};

void PrintTo(const OpenFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkOpenFailureTest : public NetworkPortTest,
                               public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(NetworkOpenFailureTest, FailsWithTheCannotOpenCauseNamingTheServer) {
    Serve(GetParam().script, GetParam().closeAtEnd);
    COXSerialCommException failure;
    const auto start = SteadyClock::now();
    EXPECT_FALSE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_LE(SteadyClock::now() - start, kShortTimes.answer + kSlack);
    EXPECT_FALSE(port_->IsOpen());
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.portName, "COM1");
    EXPECT_EQ(failure.detail, GetParam().detail);
    EXPECT_EQ(failure.kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, NetworkOpenFailureTest,
    ::testing::Values(
        OpenFailureCase{"RefusesTheBaudRate",
                        Ser2netScript(ComPortAnswerBytes(com_port::kSetBaudRate, 115200)), false,
                        "The device server 10.1.2.3:4001 refused the baud rate 9600 (its port has "
                        "115200).",
                        PortFailureKind::kBadSetting},
        OpenFailureCase{"RefusesDtr", Ser2netScript(ComPortAnswerBytes(com_port::kSetControl, 9)),
                        false, "The device server 10.1.2.3:4001 refused DTR on (its port has off).",
                        PortFailureKind::kBadSetting},
        OpenFailureCase{"DeclinesComPortControl",
                        {{"", Bytes({255, 254, 44})}},
                        false,
                        "The device server 10.1.2.3:4001 does not speak RFC 2217: name the port "
                        "tcp://10.1.2.3:4001.",
                        PortFailureKind::kBadSetting},
        OpenFailureCase{"Silent",
                        {},
                        false,
                        "The device server 10.1.2.3:4001 did not answer within 1 s.",
                        PortFailureKind::kNoAnswer},
        OpenFailureCase{"NeverAnswersThePurge",
                        {{"", kGreeting}},
                        false,
                        "The device server 10.1.2.3:4001 did not answer within 1 s.",
                        PortFailureKind::kNoAnswer},
        // ser2net's answer to a second user of a one-user port.
        OpenFailureCase{"InUse",
                        {{"", kGreeting + "Port already in use\r\n"}},
                        true,
                        "The device server 10.1.2.3:4001 is in use by another client (\"Port "
                        "already in use\").",
                        PortFailureKind::kBusyServer},
        OpenFailureCase{"ClosesWithoutAWord",
                        {},
                        true,
                        "The device server 10.1.2.3:4001 is in use by another client.",
                        PortFailureKind::kBusyServer}),
    [](const auto& info) { return info.param.name; });

// Servers on 127.0.0.1 that send telnet negotiation without end ("DO" an option the client
// refuses, which it must answer each time): one that reads the answers leaves the open to its
// deadline, one that never reads them is a failure of its own before that.
struct FloodCase {
    std::string name;
    FloodingServer::Reading reading;
    // Long enough for the answers to pile up on a slow (instrumented) build, for the server
    // that never reads.
    NetworkPortTimes times;
    std::string detail;
    PortFailureKind kind;
};

void PrintTo(const FloodCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkFloodTest : public ::testing::TestWithParam<FloodCase> {};

TEST_P(NetworkFloodTest, OpenFailsWithinTheAnswerTime) {
    const FloodingServer server(Bytes({255, 253, 99}), GetParam().reading);
    NetworkSerialPort port(server.Address(), TcpConnector(), GetParam().times);
    port.NameFailuresBy(server.Address().Name());
    COXSerialCommException failure;
    const auto start = SteadyClock::now();
    EXPECT_FALSE(port.Open(ShortTimeouts(), &failure));
    EXPECT_LE(SteadyClock::now() - start, GetParam().times.answer + kSlack);
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.detail, GetParam().detail);
    EXPECT_EQ(failure.kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, NetworkFloodTest,
    ::testing::Values(FloodCase{"ReadsTheAnswers", FloodingServer::Reading::kReads, kShortTimes,
                                "The device server did not answer within 1 s.",
                                PortFailureKind::kNoAnswer},
                      FloodCase{"NeverReads",
                                FloodingServer::Reading::kNeverReads,
                                {3000ms, 50ms, 100ms},
                                "The device server flooded the connection with telnet negotiation "
                                "and read none of the answers.",
                                PortFailureKind::kFlooded}),
    [](const auto& info) { return info.param.name; });

// A port named by its server's address does not name it again in the detail, so that the message
// made of the two fits the 256 characters of its box even with a long host name and the server's
// own words.
TEST_F(NetworkPortTest, PortNamedByItsAddressKeepsTheAddressOutOfTheDetail) {
    const NetworkAddress server{NetworkProtocol::kRfc2217, "cabinet-7.pumping-station.example.org",
                                4001};
    Serve({{"", kGreeting + "Port already in use, try again in a minute\r\n"}}, true, server);
    port_->NameFailuresBy(server.Name());
    COXSerialCommException failure;
    EXPECT_FALSE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_EQ(
        failure.detail,
        "The device server is in use by another client (\"Port already in use, try ag...\").");
    EXPECT_EQ(failure.portName, server.Name());
}

TEST_F(NetworkPortTest, ServerThatCannotBeReachedIsReportedAsTheConnectorSaysIt) {
    port_.emplace(
        kServer,
        [](const NetworkAddress&, std::chrono::milliseconds) {
            return TcpConnection{-1, {PortFailureKind::kRefused}};
        },
        kShortTimes);
    COXSerialCommException failure;
    EXPECT_FALSE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.portName, "COM1");
    EXPECT_EQ(failure.detail, "The device server 10.1.2.3:4001 refused the connection.");
    EXPECT_EQ(failure.kind, PortFailureKind::kRefused);
}

// The name is looked up behind a seam: no name server is asked.
TEST_F(NetworkPortTest, UnknownHostNameIsReportedAtOnce) {
    const NameLookup nowhere = [](const std::string& host, std::uint16_t) {
        EXPECT_EQ(host, "cabinet-7");
        return LookupResult{{}, {PortFailureKind::kNotFound, "its host name was not found"}};
    };
    port_.emplace(NetworkAddress{NetworkProtocol::kRfc2217, "cabinet-7", 4001},
                  TcpConnector(nowhere), kShortTimes);
    COXSerialCommException failure;
    const auto start = SteadyClock::now();
    EXPECT_FALSE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_LE(SteadyClock::now() - start, kSlack);
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.detail,
              "The device server cabinet-7:4001 cannot be reached: its host name was not found.");
    EXPECT_EQ(failure.kind, PortFailureKind::kNotFound);
}

// The answers of a server on this machine come at once: no round trip to speak of, until the
// address names the one the link has beyond what the port can see.
TEST_F(NetworkPortTest, LinkIsNeverBelowTheFloorTheAddressNames) {
    NetworkAddress slow = kServer;
    slow.latencyFloor = 600ms;
    Serve(Ser2netScript(), false, slow);
    EXPECT_EQ(port_->Link(), (LinkTiming{600ms, 37ms}));
    OpenPort();
    EXPECT_EQ(port_->Link(), (LinkTiming{600ms, 37ms}));
}

// A purge's answer that waited in the socket while the exchange slept says nothing of the link:
// it is not taken for a round trip of that length.
TEST_F(NetworkPortTest, AnAnswerSeenLateIsNotTimed) {
    std::vector<ServerStep> script = Ser2netScript();
    script.push_back({kPurgeReceiveRequest, ComPortAnswerBytes(com_port::kPurgeData, 1)});
    Serve(script);
    OpenPort();
    port_->PurgeReceive();
    std::this_thread::sleep_for(200ms);
    port_->BytesWaiting();
    EXPECT_LT(port_->Link().Margin(), 100ms);
}

const std::string kBaudRateQueryBytes = EncodeComPortRequest(kBaudRateQuery);

// Over a link each write carries a question that changes nothing (what baud rate the server's
// port runs at) in the same piece, so that the link is timed as the run goes; one at a time.
TEST_F(NetworkPortTest, OverALinkEachWriteCarriesAProbe) {
    NetworkAddress slow = kServer;
    slow.latencyFloor = 600ms;
    std::vector<ServerStep> script = Ser2netScript();
    script.push_back({"AT\r\n" + kBaudRateQueryBytes,
                      "OK\r\n" + ComPortAnswerBytes(com_port::kSetBaudRate, 9600)});
    Serve(script, false, slow);
    OpenPort();
    port_->Write("AT\r\n", 4);
    ASSERT_TRUE(server_->AwaitReceived("AT\r\n" + kBaudRateQueryBytes));
    // Its answer is no refusal and no data; the next write carries the next probe.
    EXPECT_EQ(ReadUpTo(4), "OK\r\n");
    port_->Write("M", 1);
    EXPECT_TRUE(server_->AwaitReceived("M" + kBaudRateQueryBytes));
}

// A server that leaves the probe unanswered is asked no more once the answer time has passed.
TEST_F(NetworkPortTest, AServerThatDoesNotAnswerTheProbeIsNotAskedAgain) {
    NetworkAddress slow = kServer;
    slow.latencyFloor = 600ms;
    Serve(Ser2netScript(), false, slow);
    OpenPort();
    port_->Write("A", 1);
    port_->Write("B", 1);  // the first probe is still awaited
    std::this_thread::sleep_for(kShortTimes.answer + 50ms);
    port_->BytesWaiting();
    port_->Write("C", 1);
    ASSERT_TRUE(server_->AwaitReceived("C"));
    EXPECT_EQ(server_->Received().substr(server_->Received().find('A')),
              "A" + kBaudRateQueryBytes + "BC");
}

TEST_F(NetworkPortTest, DataIsEscapedBothWays) {
    Serve(Ser2netScript());
    OpenPort();
    port_->Write(Bytes({'A', 255, 'B'}).data(), 3);
    ASSERT_TRUE(server_->AwaitReceived(Bytes({'A', 255, 255, 'B'})));
    server_->Send(Bytes({'M', 255, 255, '=', '\r'}));
    EXPECT_EQ(ReadUpTo(4), Bytes({'M', 255, '=', '\r'}));
}

struct LineStateCase {
    std::uint8_t state;
    std::int32_t cause;
};

TEST_F(NetworkPortTest, LineStateReportsSurfaceAtTheNextCallAsLineErrors) {
    Serve(Ser2netScript());
    OpenPort();
    const LineStateCase cases[] = {
        {com_port::kParityError, kCauseParity},
        {com_port::kOverrunError, kCauseOverrun},
        {com_port::kFramingError, kCauseFrame},
        {com_port::kBreakDetect, kCauseBreak},
        {com_port::kFramingError | com_port::kParityError, kCauseParity}};
    for (const LineStateCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        server_->Send(ComPortAnswerBytes(com_port::kNotifyLineState, c.state) + "x");
        try {
            port_->BytesWaiting();
            ADD_FAILURE() << "no line error";
        } catch (const COXSerialCommException& failure) {
            EXPECT_EQ(failure.cause, c.cause);
            EXPECT_EQ(failure.kind, PortFailureKind::kLineError);
        }
        // Reading the error cleared it; the data still comes.
        EXPECT_EQ(ReadWaiting(), "x");
    }
}

// A server may report the line's state as soon as the mask asks for it, about what happened
// before the line was set: wherever such a report comes while the port opens, the first call
// after it meets no line error.
TEST_F(NetworkPortTest, LineStatesReportedWhileOpeningAreNotCarriedIntoTheFirstCall) {
    const std::string parity = ComPortAnswerBytes(com_port::kNotifyLineState, 0x04);
    const std::string settingsAnswered = ComPortAnswerBytes(com_port::kSetBaudRate, 9600);
    const std::vector<std::vector<ServerStep>> scripts = {
        {{"", kGreeting + parity},
         {kPurgeBothRequest, settingsAnswered + ComPortAnswerBytes(com_port::kPurgeData, 3)}},
        Ser2netScript(settingsAnswered + parity),
        Ser2netScript(parity + ComPortAnswerBytes(com_port::kNotifyLineState, 0x10) +
                      settingsAnswered),
    };
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        SCOPED_TRACE(i);
        Serve(scripts[i]);
        OpenPort();
        EXPECT_NO_THROW(EXPECT_EQ(port_->BytesWaiting(), 0u));
        EXPECT_NO_THROW(port_->Write("AT\r\n", 4));
        // What the server reports once the port is open is still a line error.
        server_->Send(parity);
        EXPECT_TRUE(server_->AwaitReceived("AT\r\n"));
        EXPECT_THROW(ReadUpTo(1), COXSerialCommException);
        port_->Close();
    }
}

TEST_F(NetworkPortTest, PurgeDropsWhatWasOnItsWayUntilTheServerAnswers) {
    Serve(Ser2netScript());
    OpenPort();
    server_->Send("old reply");
    ASSERT_EQ(ReadUpTo(1), "o");
    port_->PurgeReceive();
    ASSERT_TRUE(server_->AwaitReceived(kPurgeReceiveRequest));
    server_->Send("in flight" + ComPortAnswerBytes(com_port::kPurgeData, 1) + "OK\r\n");
    EXPECT_EQ(ReadUpTo(4), "OK\r\n");
    EXPECT_EQ(port_->BytesWaiting(), 0u);
}

TEST_F(NetworkPortTest, ServerClosingIsAHangUpAfterWhatItSent) {
    Serve(Ser2netScript());
    OpenPort();
    server_->Send("OK\r\n");
    server_->Close();
    EXPECT_EQ(ReadUpTo(4), "OK\r\n");
    try {
        port_->BytesWaiting();
        FAIL() << "no hang-up";
    } catch (const COXSerialCommException& failure) {
        EXPECT_EQ(failure.cause, kCauseIoError);
        EXPECT_EQ(failure.portName, "COM1");
        EXPECT_EQ(failure.detail, "The device server 10.1.2.3:4001 closed the connection.");
        EXPECT_EQ(failure.kind, PortFailureKind::kHangUp);
    }
    EXPECT_THROW(port_->Write("AT\r\n", 4), COXSerialCommException);
    port_->Close();
    EXPECT_FALSE(port_->IsOpen());
}

TEST_F(NetworkPortTest, ReadKeepsTheTermiosDeadlines) {
    Serve(Ser2netScript());
    OpenPort();
    // Nothing comes: the whole read time-out, plus 1 ms per byte asked for.
    char buffer[40];
    auto start = SteadyClock::now();
    EXPECT_EQ(port_->Read(buffer, sizeof buffer), 0u);
    auto took = SteadyClock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(kShortTimeoutMs + sizeof buffer));
    EXPECT_LE(took, std::chrono::milliseconds(kShortTimeoutMs + sizeof buffer) + kSlack);
    // A few bytes, then silence: the read ends one interval after the last byte.
    server_->Send("OK");
    start = SteadyClock::now();
    EXPECT_EQ(port_->Read(buffer, sizeof buffer), 2u);
    took = SteadyClock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(kShortTimeoutMs));
    EXPECT_LE(took, std::chrono::milliseconds(kShortTimeoutMs) + kSlack);
}

// What the receive buffer cannot hold waits with the kernel, readable all along: a read that asks
// for more still ends at its deadline.
TEST_F(NetworkPortTest, ReadBeyondAFullReceiveBufferEndsAtItsDeadline) {
    Serve(Ser2netScript());
    const COXSerialCommConfig settings = ShortTimeouts();
    OpenPort(settings);
    const std::size_t held = settings.receiveQueueSize;
    server_->Send(std::string(2 * held, 'x'));
    const auto patience = SteadyClock::now() + 5s;
    while (port_->BytesWaiting() < held && SteadyClock::now() < patience) {
    }
    std::string bytes(2 * held, '\0');
    const auto start = SteadyClock::now();
    EXPECT_EQ(port_->Read(bytes.data(), bytes.size()), held);
    EXPECT_LE(SteadyClock::now() - start, std::chrono::milliseconds(kShortTimeoutMs) + kSlack);
}

TEST_F(NetworkPortTest, ServerHoldingTheLineMakesAWriteTimeOut) {
    Serve(Ser2netScript());
    OpenPort();
    // FLOWCONTROL-SUSPEND as RFC 2217 has it, without a value byte.
    server_->Send(Bytes({255, 250, 44, 108, 255, 240}));
    ASSERT_EQ(port_->BytesWaiting(), 0u);  // takes the report in
    const auto start = SteadyClock::now();
    try {
        port_->Write("ATZ\r\n", 5);
        FAIL() << "the write went out";
    } catch (const COXSerialCommException& failure) {
        EXPECT_EQ(failure.cause, kCauseNone);  // the time-out alone, as on a held local line
        EXPECT_EQ(failure.kind, PortFailureKind::kNoAnswer);
        EXPECT_EQ(failure.portName, "COM1");
        EXPECT_EQ(failure.detail,
                  "The device server 10.1.2.3:4001 suspended sending (RFC 2217 flow control) and "
                  "did not resume within 1 s.");
    }
    EXPECT_GE(SteadyClock::now() - start, std::chrono::milliseconds(kShortTimeoutMs + 5));
    server_->Send(Bytes({255, 250, 44, 109, 255, 240}));
    ASSERT_EQ(port_->BytesWaiting(), 0u);
    port_->Write("ATZ\r\n", 5);
    EXPECT_TRUE(server_->AwaitReceived("ATZ\r\n"));
}

const std::string kLastCommand = "AT&W0\r\n";

struct DeliveryCase {
    std::string name;
    NetworkAddress address;
    std::vector<ServerStep> afterOpening;  // what the server does once the port is open
    bool goneAfterTheLastCommand;          // the server closes once it has the last command
    PortFailureKind failure;               // kNone when the delivery is confirmed
};

void PrintTo(const DeliveryCase& c, std::ostream* os) {
    *os << c.name;
}

class DeliveryTest : public NetworkPortTest, public ::testing::WithParamInterface<DeliveryCase> {};

// After the last command, the port confirms that the server took it: over RFC 2217 a purge of
// the server's receive buffer ("IAC SB COM-PORT-OPTION PURGE-DATA 1 IAC SE"), which it answers
// only after everything before it; over raw TCP the server's TCP acknowledging every byte. A
// server gone meanwhile is a hang-up, one that keeps silent no answer.
TEST_P(DeliveryTest, ConfirmsThatTheServerTookTheLastCommand) {
    const DeliveryCase& c = GetParam();
    std::vector<ServerStep> script = c.address.protocol == NetworkProtocol::kRfc2217
                                         ? Ser2netScript()
                                         : std::vector<ServerStep>{};
    script.insert(script.end(), c.afterOpening.begin(), c.afterOpening.end());
    Serve(script, false, c.address);
    OpenPort();
    port_->Write(kLastCommand.data(), kLastCommand.size());
    if (c.goneAfterTheLastCommand) {
        ASSERT_TRUE(server_->AwaitReceived(kLastCommand));
        server_->Close();
    }
    const auto start = SteadyClock::now();
    if (c.failure == PortFailureKind::kNone) {
        EXPECT_NO_THROW(port_->ConfirmDelivery());
        EXPECT_LE(SteadyClock::now() - start, kSlack);
    } else {
        try {
            port_->ConfirmDelivery();
            ADD_FAILURE() << "the delivery was confirmed";
        } catch (const COXSerialCommException& failure) {
            EXPECT_EQ(failure.kind, c.failure);
            EXPECT_EQ(failure.cause, kCauseIoError);
        }
        EXPECT_LE(SteadyClock::now() - start, kShortTimes.answer + kSlack);
    }
    if (c.address.protocol == NetworkProtocol::kRfc2217 && !c.goneAfterTheLastCommand) {
        EXPECT_TRUE(server_->Received().find(
                        kLastCommand + Bytes({255, 250, 44, 12, 1, 255, 240})) != std::string::npos)
            << ::testing::PrintToString(server_->Received());
    }
}

const std::string kPurgeReceiveAnswer = Bytes({255, 250, 44, 112, 1, 255, 240});

INSTANTIATE_TEST_SUITE_P(
    Servers, DeliveryTest,
    ::testing::Values(
        DeliveryCase{"Rfc2217Answered",
                     kServer,
                     {{kLastCommand + kPurgeReceiveRequest, kPurgeReceiveAnswer}},
                     false,
                     PortFailureKind::kNone},
        // What the modem says meanwhile does not stand in for the answer.
        DeliveryCase{"Rfc2217AnsweredAfterData",
                     kServer,
                     {{kLastCommand + kPurgeReceiveRequest, "OK\r\n" + kPurgeReceiveAnswer}},
                     false,
                     PortFailureKind::kNone},
        DeliveryCase{"Rfc2217GoneAfterTheLastCommand", kServer, {}, true, PortFailureKind::kHangUp},
        DeliveryCase{"Rfc2217NeverAnswers",
                     kServer,
                     {{kLastCommand, "OK\r\n"}},
                     false,
                     PortFailureKind::kNoAnswer},
        DeliveryCase{
            "RawTcpTaken", kRawServer, {{kLastCommand, ""}}, false, PortFailureKind::kNone},
        DeliveryCase{
            "RawTcpGoneAfterTheLastCommand", kRawServer, {}, true, PortFailureKind::kHangUp}),
    [](const auto& info) { return info.param.name; });

// Over real TCP on the loopback, raw: the server's TCP has acknowledged the bytes once the
// socket's send queue is empty; a server that closed after reading them is a hang-up.
TEST(RawTcpDeliveryTest, GoesByTheServersAcknowledgements) {
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes);
        std::uint16_t listenerPort = 0;
        const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
        listenerPort = ntohs(address.sin_port);
        ASSERT_EQ(listen(listener, 1), 0);
        std::promise<void> serverClosed;
        std::thread server([listener, closes, &serverClosed] {
            const int client = accept(listener, nullptr, nullptr);
            std::string heard;
            char chunk[64];
            while (heard.find(kLastCommand) == std::string::npos) {
                const ssize_t got = recv(client, chunk, sizeof chunk, 0);
                if (got <= 0) {
                    break;
                }
                heard.append(chunk, static_cast<std::size_t>(got));
            }
            if (closes) {
                close(client);
                serverClosed.set_value();
                return;
            }
            recv(client, chunk, sizeof chunk, 0);  // until the port closes
            close(client);
        });
        NetworkSerialPort port({NetworkProtocol::kRawTcp, "127.0.0.1", listenerPort},
                               TcpConnector(), kShortTimes);
        COXSerialCommException failure;
        ASSERT_TRUE(port.Open(ShortTimeouts(), &failure)) << failure.what();
        port.Write(kLastCommand.data(), kLastCommand.size());
        if (closes) {
            // The server has read the command and gone: its close is what the confirmation meets.
            serverClosed.get_future().wait();
            try {
                port.ConfirmDelivery();
                ADD_FAILURE() << "the delivery was confirmed";
            } catch (const COXSerialCommException& hangUp) {
                EXPECT_EQ(hangUp.kind, PortFailureKind::kHangUp);
            }
        } else {
            EXPECT_NO_THROW(port.ConfirmDelivery());
        }
        port.Close();
        server.join();
        close(listener);
    }
}

TEST_F(NetworkPortTest, ClosePurgesAndEndsTheConnection) {
    Serve(Ser2netScript());
    OpenPort();
    port_->Close();
    EXPECT_FALSE(port_->IsOpen());
    EXPECT_TRUE(server_->AwaitClientClosed());
    const std::string sent = server_->Received();
    EXPECT_TRUE(
        sent.ends_with(kPurgeReceiveRequest + EncodeComPortRequest({com_port::kPurgeData, 2})))
        << ::testing::PrintToString(sent);
    port_->Close();  // closing again does nothing
}

TEST_F(NetworkPortTest, ClosedPortDoesNothing) {
    Serve({});
    char byte = 0;
    EXPECT_EQ(port_->Read(&byte, 1), 0u);
    EXPECT_EQ(port_->BytesWaiting(), 0u);
    EXPECT_NO_THROW(port_->Write("x", 1));
    EXPECT_NO_THROW(port_->PurgeReceive());
    EXPECT_NO_THROW(port_->PurgeTransmit());
    EXPECT_NO_THROW(port_->Close());
}

TEST_F(NetworkPortTest, RawTcpCarriesTheBytesAloneAndSaysSo) {
    Serve({}, false, kRawServer);
    OpenPort();
    EXPECT_EQ(port_->Notice(),
              "tcp://10.1.2.3:4002 is raw TCP: the line settings cannot be set; the device "
              "server's own apply.");
    port_->Write(Bytes({'A', 255}).data(), 2);
    ASSERT_TRUE(server_->AwaitReceived(Bytes({'A', 255})));
    server_->Send(Bytes({255, 251, 1, 'O', 'K'}));
    EXPECT_EQ(ReadUpTo(5), Bytes({255, 251, 1, 'O', 'K'}));
    EXPECT_EQ(server_->Received(), Bytes({'A', 255}));
}

TEST_F(NetworkPortTest, BusyRawServerIsThePortInUse) {
    Serve({{"", "Port's device already in use\r\n"}}, true, kRawServer);
    COXSerialCommException failure;
    EXPECT_FALSE(port_->Open(ShortTimeouts(), &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.detail,
              "The device server 10.1.2.3:4002 is in use by another client (\"Port's device "
              "already in use\").");
    EXPECT_EQ(failure.kind, PortFailureKind::kBusyServer);
}

}  // namespace
}  // namespace telvar
