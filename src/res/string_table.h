#pragma once

#include <string_view>

namespace telvar {

// Numbered user-visible texts. Lists are contiguous ranges, so code may compute a number as the
// first entry's number plus an index.
enum StringId : int {
    IDS_SERIAL_NO_ERROR = 23210,  // 23210 + a port failure's cause
    IDS_BOOLEAN_FIRST = 23229,
    IDS_DETECT_SPEED_FIRST = 23231,
    IDS_DIAL_ORDER_FIRST = 23233,
    IDS_SPEED_FIRST = 23237,
    IDS_SPEED_LAST = 23248,
    IDS_PARITY_FIRST = 23249,
    IDS_FLOW_CONTROL_FIRST = 23254,
    IDS_STOP_BITS_FIRST = 23257,
    IDS_DATA_BITS_FIRST = 23263,
    IDS_MODEM_TYPE_FIRST = 23265,
    IDS_RS485_MODE_FIRST = 23275,
    IDS_APP_TITLE = 57344,
    IDS_CAPTION_READ_CONFIG = 57345,
    IDS_CAPTION_COM = 57346,
    IDS_CAPTION_MODEM = 57347,
    IDS_CAPTION_SELFDIAL = 57348,
    IDS_CAPTION_WRITE_CONFIG = 57349,
    IDS_CAPTION_TERMINAL = 57350,
    IDS_CAPTION_RS485 = 57351,
};

// The text of a numbered string, or an empty view when the number has none.
std::string_view LoadString(int id);

}  // namespace telvar
