#include "pages/selfdial_firmware.h"

#include <cstdio>

namespace telvar {

std::string FirmwareText(int firmwareVersion) {
    if (firmwareVersion == 0) {
        return "Self-Dial firmware version is unknown.";
    }
    char text[64];
    std::snprintf(text, sizeof text, "Self-Dial firmware v%d.%2.2d is installed.",
                  firmwareVersion / 256, firmwareVersion % 256);
    return text;
}

std::optional<std::string_view> ContinuousConnectionNote(bool checked, int firmwareVersion) {
    if (!checked || firmwareVersion >= kContinuousConnectionFirmware) {
        return std::nullopt;
    }
    return "Note: Continuous Connect mode requires firmware version 1.05 or greater.";
}

std::optional<std::string_view> BlockComPortNote(bool checked, int firmwareVersion) {
    if (!checked || firmwareVersion >= kBlockComPortFirmware) {
        return std::nullopt;
    }
    if (firmwareVersion == 0) {
        return "Note: 'Block Com Port Until Connected' requires firmware version 1.06 or "
               "greater.\nSelect the 'Read Back Self-Dial Parameters' button to read your "
               "modem's firmware version.\nPlease contact TORVEX if a firmware upgrade is needed.";
    }
    return "Note: 'Block Com Port Until Connected' requires firmware version 1.06 or greater.\n"
           "Please contact TORVEX if a firmware upgrade is needed.";
}

}  // namespace telvar
