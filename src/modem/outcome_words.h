#pragma once

#include <string_view>

namespace telvar {

// A port's outcome in reports, when no check says more.
inline constexpr std::string_view kSucceededOutcome = "succeeded";
inline constexpr std::string_view kFailedOutcome = "failed";

}  // namespace telvar
