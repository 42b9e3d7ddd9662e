#pragma once

#include <string_view>

namespace telvar {

// The usual text-to-integer rule: leading blanks, an optional sign, then decimal digits; no
// digits gives 0. Out-of-range values wrap as a 32-bit integer does.
int LeadingInteger(std::string_view text);

}  // namespace telvar
