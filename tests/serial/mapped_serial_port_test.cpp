// The port behind a COM number: a device path goes to the termios port, a device server's
// port name to the network port.
#include "serial/mapped_serial_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_server.h"

namespace telvar {
namespace {

using namespace std::chrono_literals;

struct RouteCase {
    std::string name;
    std::optional<std::string> target;  // what COM5 stands for
    std::string detail;
    PortFailureKind kind;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class MappedPortRouteTest : public ::testing::TestWithParam<RouteCase> {};

// The connector stands in for the network: it reports the address it was asked for.
TEST_P(MappedPortRouteTest, OpensWhatTheComNumberStandsFor) {
    const RouteCase& c = GetParam();
    const PortResolver resolver = [&c](int index) -> std::optional<std::filesystem::path> {
        if (index != 4 || !c.target) {
            return std::nullopt;
        }
        return *c.target;
    };
    const NetworkConnector connector = [](const NetworkAddress& address,
                                          std::chrono::milliseconds timeout) {
        return TcpConnection{
            -1,
            {PortFailureKind::kOther, "was asked for " + address.Name() + " within " +
                                          std::to_string(timeout.count()) + " ms"}};
    };
    MappedSerialPort port(resolver, connector, {});
    COXSerialCommConfig settings;
    settings.portIndex = 4;
    COXSerialCommException failure;
    EXPECT_FALSE(port.Open(settings, &failure));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
    EXPECT_EQ(failure.portName, "COM5");
    EXPECT_EQ(failure.detail, c.detail);
    EXPECT_EQ(failure.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, MappedPortRouteTest,
    ::testing::Values(
        RouteCase{"Rfc2217", "rfc2217://10.1.2.3:4001",
                  "The device server 10.1.2.3:4001 cannot be reached: was asked for "
                  "rfc2217://10.1.2.3:4001 within 5000 ms.",
                  PortFailureKind::kOther},
        RouteCase{"RawTcp", "TCP://[fd00::2]:4002",
                  "The device server [fd00::2]:4002 cannot be reached: was asked for "
                  "tcp://[fd00::2]:4002 within 5000 ms.",
                  PortFailureKind::kOther},
        RouteCase{"MalformedServerName", "rfc2217://10.1.2.3",
                  "COM5 is 'rfc2217://10.1.2.3': the TCP port is missing (HOST:PORT).",
                  PortFailureKind::kBadSetting},
        RouteCase{"OctalServerAddress", "rfc2217://127.0.0.010:4001",
                  "COM5 is 'rfc2217://127.0.0.010:4001': the IPv4 address '127.0.0.010' has "
                  "numbers with leading zeros, which other programs read as octal: write "
                  "127.0.0.10.",
                  PortFailureKind::kBadSetting},
        RouteCase{"Device", "/nonexistent/telvar-com5",
                  "COM5 is /nonexistent/telvar-com5, which does not exist.",
                  PortFailureKind::kNotFound},
        // "COM3=COM2" in dunmere.ini: not a file in whatever folder the program runs in.
        RouteCase{"RelativePath", "COM2",
                  "COM5 is set to 'COM2', which is neither a device's absolute path nor a device "
                  "server's address (rfc2217://HOST:PORT).",
                  PortFailureKind::kBadSetting},
        RouteCase{"Nothing", std::nullopt, "No serial device is assigned to COM5.",
                  PortFailureKind::kNotFound}),
    [](const auto& info) { return info.param.name; });

TEST(MappedPortTest, TalksThroughTheNetworkPortOnceOpen) {
    testing::ScriptedServer server({});
    MappedSerialPort port(FixedPort("tcp://127.0.0.1:4002"), server.Connector(), {});
    port.NameFailuresBy("tcp://127.0.0.1:4002");
    COXSerialCommConfig settings;
    COXSerialCommException failure;
    ASSERT_TRUE(port.Open(settings, &failure)) << failure.what();
    EXPECT_EQ(failure.portName, "tcp://127.0.0.1:4002");
    EXPECT_NE(port.Notice().find("line settings cannot be set"), std::string::npos);
    port.Write("AT\r\n", 4);
    EXPECT_TRUE(server.AwaitReceived("AT\r\n"));
    server.Send("OK\r\n");
    char reply[4];
    EXPECT_EQ(port.Read(reply, sizeof reply), 4u);
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(server.AwaitClientClosed());
}

}  // namespace
}  // namespace telvar
