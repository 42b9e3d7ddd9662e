#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace telvar {

// The self-dial firmware version (major * 256 + minor, 0 while unknown) as the Self-Dialing
// page shows it, and the notes for the options that older firmware lacks.

inline constexpr int kContinuousConnectionFirmware = 0x0105;
inline constexpr int kBlockComPortFirmware = 0x0106;

std::string FirmwareText(int firmwareVersion);

// Nothing when the option is off or the firmware has it.
std::optional<std::string_view> ContinuousConnectionNote(bool checked, int firmwareVersion);
std::optional<std::string_view> BlockComPortNote(bool checked, int firmwareVersion);

}  // namespace telvar
