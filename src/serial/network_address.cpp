#include "serial/network_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace telvar {
namespace {

struct Scheme {
    std::string_view prefix;
    NetworkProtocol protocol;
};

constexpr std::array<Scheme, 2> kSchemes{{
    {"rfc2217://", NetworkProtocol::kRfc2217},
    {"tcp://", NetworkProtocol::kRawTcp},
}};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

const Scheme* SchemeOf(std::string_view text) {
    for (const Scheme& scheme : kSchemes) {
        if (StartsWithIgnoringCase(text, scheme.prefix)) {
            return &scheme;
        }
    }
    return nullptr;
}

// Letters, digits, '-', '_' and '.', as host names and IPv4 addresses are written.
bool IsHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

bool IsIpv6Address(std::string_view host) {
    in6_addr ignored{};
    return inet_pton(AF_INET6, std::string(host).c_str(), &ignored) == 1;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

std::vector<std::string_view> Labels(std::string_view host) {
    std::vector<std::string_view> labels;
    for (std::size_t start = 0;;) {
        const std::size_t dot = host.find('.', start);
        labels.push_back(host.substr(start, dot - start));
        if (dot == std::string_view::npos) {
            return labels;
        }
        start = dot + 1;
    }
}

// A host whose last part is a number is meant as an IPv4 address (no host name ends in one), and
// so is anything the old address rules of inet_aton take: hexadecimal and short forms too.
bool MeantAsIpv4(std::string_view host) {
    in_addr ignored{};
    const bool digitsAndDots = host.find_first_not_of("0123456789.") == std::string_view::npos;
    return digitsAndDots || AllDigits(Labels(host).back()) ||
           inet_aton(std::string(host).c_str(), &ignored) != 0;
}

// Why a host meant as an IPv4 address is not four decimal numbers; empty when it is. Other
// programs read such a host by the old rules (a leading zero makes octal, "127.1" fills in
// zeros), so it would reach another device than the one the plant's list names.
std::string Ipv4Problem(std::string_view host) {
    in_addr ignored{};
    if (inet_pton(AF_INET, std::string(host).c_str(), &ignored) == 1) {
        return {};
    }
    const std::string address = "the IPv4 address '" + std::string(host) + "'";
    const std::vector<std::string_view> labels = Labels(host);
    for (const std::string_view label : labels) {
        if (label.starts_with("0x") || label.starts_with("0X")) {
            return "'" + std::string(label) + "' in " + address +
                   " is hexadecimal: write four decimal numbers";
        }
        if (!AllDigits(label)) {
            return address + " must be four decimal numbers";
        }
    }
    if (labels.size() != 4) {
        return address + " has " + std::to_string(labels.size()) +
               (labels.size() == 1 ? " number" : " numbers") +
               ": write all four (such as 127.0.0.1)";
    }
    std::string decimal;
    for (const std::string_view label : labels) {
        const std::string_view significant =
            label.substr(std::min(label.find_first_not_of('0'), label.size() - 1));
        if (significant.size() > 3 || std::stoi(std::string(significant)) > 255) {
            return "'" + std::string(label) + "' in " + address + " is more than 255";
        }
        decimal += (decimal.empty() ? "" : ".") + std::string(significant);
    }
    return address + " has numbers with leading zeros, which other programs read as octal: write " +
           decimal;
}

std::optional<std::uint16_t> PortNumber(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

ParsedNetworkAddress Problem(std::string_view text, std::string_view why) {
    return {std::nullopt, "'" + std::string(text) + "': " + std::string(why)};
}

constexpr std::string_view kLatencyKey = "latency=";

// The milliseconds of "latency=MS", the only thing an address takes after its '?'.
std::optional<std::chrono::milliseconds> LatencyFloor(std::string_view query) {
    if (!query.starts_with(kLatencyKey)) {
        return std::nullopt;
    }
    const std::string_view digits = query.substr(kLatencyKey.size());
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!AllDigits(digits) || error != std::errc{} || end != digits.data() + digits.size() ||
        value < 1 || value > kLongestLatencyFloor.count()) {
        return std::nullopt;
    }
    return std::chrono::milliseconds{value};
}

}  // namespace

std::string NetworkAddress::Name() const {
    const std::string_view scheme = protocol == NetworkProtocol::kRfc2217 ? "rfc2217://" : "tcp://";
    const std::string latency =
        latencyFloor.count() == 0
            ? std::string()
            : "?" + std::string(kLatencyKey) + std::to_string(latencyFloor.count());
    return std::string(scheme) + HostAndPort() + latency;
}

std::string NetworkAddress::HostAndPort() const {
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string NetworkAddress::CanonicalHostAndPort() const {
    NetworkAddress canonical = *this;
    in6_addr ipv6{};
    char text[INET6_ADDRSTRLEN] = {};
    if (inet_pton(AF_INET6, host.c_str(), &ipv6) == 1 &&
        inet_ntop(AF_INET6, &ipv6, text, sizeof text) != nullptr) {
        canonical.host = text;
    } else {
        std::transform(host.begin(), host.end(), canonical.host.begin(), [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        });
    }
    return canonical.HostAndPort();
}

bool HasNetworkScheme(std::string_view text) {
    return SchemeOf(text) != nullptr;
}

ParsedNetworkAddress ParseNetworkAddress(std::string_view text) {
    const Scheme* scheme = SchemeOf(text);
    if (scheme == nullptr) {
        return Problem(text, "a network port begins with rfc2217:// or tcp://");
    }
    std::string_view rest = text.substr(scheme->prefix.size());
    std::chrono::milliseconds latencyFloor{0};
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        const std::optional<std::chrono::milliseconds> floor =
            LatencyFloor(rest.substr(question + 1));
        if (!floor) {
            return Problem(text, "only latency=MS may follow '?' (the link's round trip, 1 to " +
                                     std::to_string(kLongestLatencyFloor.count()) + " ms)");
        }
        latencyFloor = *floor;
        rest = rest.substr(0, question);
    }
    std::string_view host;
    std::string_view afterHost;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            return Problem(text, "the IPv6 address has no closing ']'");
        }
        host = rest.substr(1, close - 1);
        if (!IsIpv6Address(host)) {
            return Problem(text, "'" + std::string(host) + "' is not an IPv6 address");
        }
        afterHost = rest.substr(close + 1);
    } else {
        if (std::count(rest.begin(), rest.end(), ':') > 1) {
            return Problem(text, "an IPv6 address goes in brackets ([fd00::2]:4001)");
        }
        const std::size_t colon = rest.find(':');
        host = rest.substr(0, colon);
        afterHost = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon);
        if (host.empty()) {
            return Problem(text, "the host is missing (HOST:PORT)");
        }
        if (!IsHostName(host)) {
            return Problem(text, "'" + std::string(host) + "' is not a host name or address");
        }
        if (MeantAsIpv4(host)) {
            if (const std::string why = Ipv4Problem(host); !why.empty()) {
                return Problem(text, why);
            }
        }
    }
    if (!afterHost.starts_with(':') || afterHost.size() == 1) {
        return Problem(text, "the TCP port is missing (HOST:PORT)");
    }
    const std::optional<std::uint16_t> port = PortNumber(afterHost.substr(1));
    if (!port) {
        return Problem(text, "the TCP port must be a number from 1 to 65535");
    }
    return {NetworkAddress{scheme->protocol, std::string(host), *port, latencyFloor}, {}};
}

}  // namespace telvar
