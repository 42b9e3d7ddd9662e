// Port names as the user writes them: COM names, device paths and device servers' ports.
#include "serial/port_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace telvar {
namespace {

struct NameCase {
    std::string text;
    std::optional<int> comIndex;
    std::string device;
    std::optional<NetworkAddress> network;
    std::string problem;  // part of the problem when the text names no port
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

NetworkAddress Rfc2217(std::string host, std::uint16_t port) {
    return {NetworkProtocol::kRfc2217, std::move(host), port};
}

NetworkAddress RawTcp(std::string host, std::uint16_t port) {
    return {NetworkProtocol::kRawTcp, std::move(host), port};
}

class PortNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PortNameTest, TellsTheKindsApart) {
    const NameCase& c = GetParam();
    const ParsedPortName parsed = ParsePortName(c.text);
    if (!c.problem.empty()) {
        EXPECT_FALSE(parsed.name);
        EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
        return;
    }
    ASSERT_TRUE(parsed.name) << parsed.problem;
    EXPECT_EQ(parsed.name->comIndex, c.comIndex);
    EXPECT_EQ(parsed.name->device.string(), c.device);
    EXPECT_EQ(parsed.name->network, c.network);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PortNameTest,
    ::testing::Values(
        NameCase{"COM1", 0, "", std::nullopt, ""}, NameCase{"com9", 8, "", std::nullopt, ""},
        NameCase{"Com5", 4, "", std::nullopt, ""},
        NameCase{"COM0", {}, "", std::nullopt, "must be COM1 ... COM9, a device path"},
        NameCase{"COM", {}, "", std::nullopt, "not 'COM'"},
        NameCase{"", {}, "", std::nullopt, "rfc2217://HOST:PORT or tcp://HOST:PORT"},
        NameCase{"/dev/ttyUSB0", {}, "/dev/ttyUSB0", std::nullopt, ""},
        NameCase{"./pty", {}, "./pty", std::nullopt, ""},
        NameCase{"rfc2217://10.1.2.3:4001", {}, "", Rfc2217("10.1.2.3", 4001), ""},
        NameCase{"RFC2217://cabinet-7.plant.example:2001",
                 {},
                 "",
                 Rfc2217("cabinet-7.plant.example", 2001),
                 ""},
        NameCase{"tcp://127.0.0.1:65535", {}, "", RawTcp("127.0.0.1", 65535), ""},
        NameCase{"rfc2217://[fd00::2]:4001", {}, "", Rfc2217("fd00::2", 4001), ""},
        NameCase{"tcp://[::1]:1", {}, "", RawTcp("::1", 1), ""},
        // A network name that is wrong is reported as such, not taken for a path.
        NameCase{"rfc2217://10.1.2.3", {}, "", std::nullopt, "the TCP port is missing"},
        NameCase{"rfc2217://10.1.2.3:", {}, "", std::nullopt, "the TCP port is missing"},
        NameCase{"tcp://:4001", {}, "", std::nullopt, "the host is missing"},
        NameCase{"tcp://host:0", {}, "", std::nullopt, "from 1 to 65535"},
        NameCase{"tcp://host:65536", {}, "", std::nullopt, "from 1 to 65535"},
        NameCase{"tcp://host:40x1", {}, "", std::nullopt, "from 1 to 65535"},
        NameCase{"tcp://host:4001/", {}, "", std::nullopt, "from 1 to 65535"},
        NameCase{"rfc2217://fd00::2:4001", {}, "", std::nullopt, "goes in brackets"},
        NameCase{"rfc2217://[fd00::2:4001", {}, "", std::nullopt, "no closing ']'"},
        NameCase{"rfc2217://[cabinet]:4001", {}, "", std::nullopt, "is not an IPv6 address"},
        NameCase{"rfc2217://[::1]4001", {}, "", std::nullopt, "the TCP port is missing"},
        NameCase{"tcp://bad host:4001", {}, "", std::nullopt, "is not a host name"},
        NameCase{"tcp://a;rm -rf:4001", {}, "", std::nullopt, "is not a host name"}));

struct Ipv4Case {
    std::string name;
    std::string problem;  // the whole of it; empty when the name is taken
};

void PrintTo(const Ipv4Case& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.name);
}

class Ipv4FormTest : public ::testing::TestWithParam<Ipv4Case> {};

// An IPv4 address is four decimal numbers; the forms other programs read by the old rules of
// inet_aton (octal, hexadecimal, short) would reach another address, and are refused.
TEST_P(Ipv4FormTest, TakesOnlyFourDecimalNumbers) {
    const ParsedNetworkAddress parsed = ParseNetworkAddress(GetParam().name);
    if (GetParam().problem.empty()) {
        ASSERT_TRUE(parsed.address) << parsed.problem;
        EXPECT_EQ(parsed.address->Name(), GetParam().name);
    } else {
        EXPECT_FALSE(parsed.address);
        EXPECT_EQ(parsed.problem, GetParam().problem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Ipv4FormTest,
    ::testing::Values(
        Ipv4Case{"tcp://127.0.0.1:4001", ""}, Ipv4Case{"rfc2217://127.255.0.10:4001", ""},
        Ipv4Case{"tcp://0.0.0.0:4001", ""},
        // Host names that only look numeric somewhere are names.
        Ipv4Case{"tcp://0xcafe.example:4001", ""}, Ipv4Case{"tcp://cabinet-010:4001", ""},
        Ipv4Case{"tcp://0177.0.0.1:4001",
                 "'tcp://0177.0.0.1:4001': the IPv4 address '0177.0.0.1' has numbers with "
                 "leading zeros, which other programs read as octal: write 177.0.0.1"},
        Ipv4Case{"tcp://127.0.0.010:4001",
                 "'tcp://127.0.0.010:4001': the IPv4 address '127.0.0.010' has numbers with "
                 "leading zeros, which other programs read as octal: write 127.0.0.10"},
        Ipv4Case{"rfc2217://127.000.000.001:4001",
                 "'rfc2217://127.000.000.001:4001': the IPv4 address '127.000.000.001' has "
                 "numbers with leading zeros, which other programs read as octal: write "
                 "127.0.0.1"},
        Ipv4Case{"tcp://127.1:4001",
                 "'tcp://127.1:4001': the IPv4 address '127.1' has 2 numbers: write all four "
                 "(such as 127.0.0.1)"},
        Ipv4Case{"tcp://2130706433:4001",
                 "'tcp://2130706433:4001': the IPv4 address '2130706433' has 1 number: write "
                 "all four (such as 127.0.0.1)"},
        Ipv4Case{"tcp://0x7f.0.0.1:4001",
                 "'tcp://0x7f.0.0.1:4001': '0x7f' in the IPv4 address '0x7f.0.0.1' is "
                 "hexadecimal: write four decimal numbers"},
        Ipv4Case{"tcp://0x7f000001:4001",
                 "'tcp://0x7f000001:4001': '0x7f000001' in the IPv4 address '0x7f000001' is "
                 "hexadecimal: write four decimal numbers"},
        Ipv4Case{"rfc2217://127.0.0.256:4001",
                 "'rfc2217://127.0.0.256:4001': '256' in the IPv4 address '127.0.0.256' is more "
                 "than 255"},
        Ipv4Case{"rfc2217://127.0.0.1.5:4001",
                 "'rfc2217://127.0.0.1.5:4001': the IPv4 address '127.0.0.1.5' has 5 numbers: "
                 "write all four (such as 127.0.0.1)"},
        Ipv4Case{"rfc2217://127.0.0.1.:4001",
                 "'rfc2217://127.0.0.1.:4001': the IPv4 address '127.0.0.1.' must be four "
                 "decimal numbers"},
        Ipv4Case{"rfc2217://cabinet.7:4001",
                 "'rfc2217://cabinet.7:4001': the IPv4 address 'cabinet.7' must be four decimal "
                 "numbers"}),
    [](const auto& info) {
        std::string name;
        for (const char c : info.param.name) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(NetworkAddressTest, NamesRoundTripWithBracketsForIpv6) {
    for (const std::string name :
         {"rfc2217://10.1.2.3:4001", "tcp://[fd00::2]:4001", "rfc2217://cabinet-7:2001"}) {
        const ParsedNetworkAddress parsed = ParseNetworkAddress(name);
        ASSERT_TRUE(parsed.address) << parsed.problem;
        EXPECT_EQ(parsed.address->Name(), name);
    }
    EXPECT_EQ(Rfc2217("fd00::2", 4001).HostAndPort(), "[fd00::2]:4001");
    EXPECT_EQ(RawTcp("10.1.2.3", 4001).HostAndPort(), "10.1.2.3:4001");
}

}  // namespace
}  // namespace telvar
