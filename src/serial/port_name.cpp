#include "serial/port_name.h"

namespace telvar {
namespace {

bool IsLetter(char c, char upper) {
    return c == upper || c == upper - 'A' + 'a';
}

std::optional<int> ComIndex(std::string_view text) {
    if (text.size() == 4 && IsLetter(text[0], 'C') && IsLetter(text[1], 'O') &&
        IsLetter(text[2], 'M') && text[3] >= '1' && text[3] <= '9') {
        return text[3] - '1';
    }
    return std::nullopt;
}

}  // namespace

ParsedPortName ParsePortName(std::string_view text) {
    if (const std::optional<int> index = ComIndex(text)) {
        return {PortName{index, {}, std::nullopt}, {}};
    }
    // Before the path rule: "rfc2217://host:port" contains slashes too.
    if (HasNetworkScheme(text)) {
        ParsedNetworkAddress parsed = ParseNetworkAddress(text);
        if (!parsed.address) {
            return {std::nullopt, std::move(parsed.problem)};
        }
        return {PortName{std::nullopt, {}, std::move(parsed.address)}, {}};
    }
    if (text.find('/') != std::string_view::npos) {
        return {PortName{std::nullopt, std::filesystem::path(text), std::nullopt}, {}};
    }
    return {std::nullopt,
            "must be " + std::string(kPortNameForms) + ", not '" + std::string(text) + "'"};
}

}  // namespace telvar
