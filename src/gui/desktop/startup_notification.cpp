/*
 * Builds and splits the startup-notification text and reads the launch time out of a startup id,
 * using string work alone; sending is left to the caller.
 */
#include "gui/desktop/startup_notification.h"

#include <algorithm>
#include <charconv>

namespace telvar::gui {

std::string StartupRemoveMessage(std::string_view startupId) {
    const bool quoted = startupId.find_first_of(" \"\\") != std::string_view::npos;
    std::string message = "remove: ID=";
    if (!quoted) {
        return message.append(startupId);
    }
    message += '"';
    // Inside the quotes a backslash goes before each quote or backslash: a "b becomes "a \"b".
    for (const char c : startupId) {
        if (c == '"' || c == '\\') {
            message += '\\';
        }
        message += c;
    }
    return message += '"';
}

std::vector<StartupMessagePiece> StartupMessagePieces(std::string_view message) {
    const std::size_t size = message.size() + 1;  // with its ending zero byte
    // Rounds up to whole pieces: 19 characters plus the zero byte fill one piece, while 20
    // characters need a second one that holds only zeros.
    std::vector<StartupMessagePiece> pieces((size + 19) / 20);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].fill('\0');
        const std::string_view part = message.substr(std::min(i * 20, message.size()), 20);
        std::copy(part.begin(), part.end(), pieces[i].begin());
    }
    return pieces;
}

std::optional<std::uint32_t> LaunchTimestamp(std::string_view startupId) {
    constexpr std::string_view kMarker = "_TIME";
    // The last marker counts, so an earlier "_TIME" in the id does no harm: "a_TIME5_TIME77" gives
    // 77.
    const std::size_t at = startupId.rfind(kMarker);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = startupId.substr(at + kMarker.size());
    std::uint32_t time = 0;
    // The digits must reach the end of the id and fit 32 bits: "_TIME12x" and "_TIME4294967296"
    // both give nothing.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
    // 0 is no time at all: the server's "current time".
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        time == 0) {
        return std::nullopt;
    }
    return time;
}

}  // namespace telvar::gui
