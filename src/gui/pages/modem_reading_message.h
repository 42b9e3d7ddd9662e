#pragma once

#include <string_view>

#include "modem/outcome_texts.h"

namespace telvar::gui {

// The read's question before it replaces unsaved settings; its closing box is ModemReadingMessage.

inline constexpr std::string_view kReadModemCaption = "Read Configuration from the Modem";
inline constexpr std::string_view kReadReplacesQuestion =
    "Settings have not been saved. Do you wish to replace them with the modem's configuration?";

}  // namespace telvar::gui
