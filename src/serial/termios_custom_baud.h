#pragma once

#include <cstdint>
#include <optional>

namespace telvar {

// Linux's termios2 interface, which takes a bit rate as a plain number. It lives apart from the
// termios helpers because its header cannot be included together with <termios.h>.

// Sets both directions of the open terminal fd to rate bit/s; false when the driver refuses.
bool SetTermios2Baud(int fd, std::uint32_t rate);

// The output rate the driver reports for fd, in bit/s.
std::optional<std::uint32_t> ReadTermios2Baud(int fd);

}  // namespace telvar
