#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvar::gui {

// The X11 startup-notification protocol, as far as the running wizard speaks it when a later
// start hands over: the launcher shows its launch feedback until a program sends "remove" with
// the launch's id, and the id's "_TIME" part is the moment of the user's launch, which lets the
// window manager give that launch's window the front.

// "remove: ID=<id>", the id quoted when it holds a space, a double quote or a backslash.
std::string StartupRemoveMessage(std::string_view startupId);

// One client message carries 20 bytes of a message; the message ends with a zero byte, and the
// last piece is filled up with zero bytes.
using StartupMessagePiece = std::array<char, 20>;
std::vector<StartupMessagePiece> StartupMessagePieces(std::string_view message);

// The X server time in the id's trailing "_TIME<digits>", when it has one (0 is none).
std::optional<std::uint32_t> LaunchTimestamp(std::string_view startupId);

}  // namespace telvar::gui
