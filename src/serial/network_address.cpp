#include "serial/network_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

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

}  // namespace

std::string NetworkAddress::Name() const {
    const std::string_view scheme = protocol == NetworkProtocol::kRfc2217 ? "rfc2217://" : "tcp://";
    return std::string(scheme) + HostAndPort();
}

std::string NetworkAddress::HostAndPort() const {
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool HasNetworkScheme(std::string_view text) {
    return SchemeOf(text) != nullptr;
}

ParsedNetworkAddress ParseNetworkAddress(std::string_view text) {
    const Scheme* scheme = SchemeOf(text);
    if (scheme == nullptr) {
        return Problem(text, "a network port begins with rfc2217:// or tcp://");
    }
    const std::string_view rest = text.substr(scheme->prefix.size());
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
    }
    if (!afterHost.starts_with(':') || afterHost.size() == 1) {
        return Problem(text, "the TCP port is missing (HOST:PORT)");
    }
    const std::optional<std::uint16_t> port = PortNumber(afterHost.substr(1));
    if (!port) {
        return Problem(text, "the TCP port must be a number from 1 to 65535");
    }
    return {NetworkAddress{scheme->protocol, std::string(host), *port}, {}};
}

}  // namespace telvar
