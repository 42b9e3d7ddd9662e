#pragma once

#include <cstdint>

namespace telvar {

// Extra wait per command on slow lines, in units the callers scale (50 ms per unit after a bare
// line end, for instance): 300 bit/s gives 31, 9600 gives 0, anything faster 1.
unsigned BaudDelayFactor(std::uint32_t baudRate);

}  // namespace telvar
