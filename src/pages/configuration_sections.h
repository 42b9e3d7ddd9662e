#pragma once

#include <string_view>

namespace telvar {

// The sections of a configuration file, as files and messages name them.
inline constexpr std::string_view kModemSection = "Modem Settings";
inline constexpr std::string_view kComSection = "COM Settings";
inline constexpr std::string_view kSelfDialSection = "Self-Dial Settings";
inline constexpr std::string_view kRs485Section = "RS422/RS485 Settings";

}  // namespace telvar
