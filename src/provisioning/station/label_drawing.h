#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "provisioning/station/station_label.h"

namespace telvar {

// A label's size: 62 × 29 mm, the common continuous-roll address label.
inline constexpr double kLabelWidthMm = 62.0;
inline constexpr double kLabelHeightMm = 29.0;
// The PNG's resolution: what label printers print at.
inline constexpr double kLabelPngDpi = 300.0;

// Draws the label as PDF at pdf and PNG at png with cairo, the QR code of its row key made with
// libqrencode; the problem when either cannot be written.
std::optional<std::string> WriteLabel(const LabelContent& label, const std::filesystem::path& pdf,
                                      const std::filesystem::path& png);

}  // namespace telvar
