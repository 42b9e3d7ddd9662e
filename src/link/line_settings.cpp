#include "link/line_settings.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "pages/value_lists.h"

namespace telvar {
namespace {

template <typename Code, std::size_t N>
Code CodeForText(std::string_view text,
                 const std::array<std::pair<std::string_view, Code>, N>& codes, Code fallback) {
    for (const auto& [known, code] : codes) {
        if (known == text) {
            return code;
        }
    }
    return fallback;
}

constexpr std::array<std::pair<std::string_view, std::uint8_t>, 5> kParityCodes{{
    {"Even", kParityEven},
    {"Odd", kParityOdd},
    {"None", kParityNone},
    {"Mark", kParityMark},
    {"Space", kParitySpace},
}};
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 2> kDataBitsCodes{{
    {"7", 7},
    {"8", 8},
}};
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 2> kStopBitsCodes{{
    {"1", kOneStopBit},
    {"2", kTwoStopBits},
}};
constexpr std::array<std::pair<std::string_view, std::int32_t>, 3> kFlowControlCodes{{
    {"None", kFlowNone},
    {"Hardware (RTS/CTS)", kFlowHardware},
    {"Software (Xon/Xoff)", kFlowXonXoff},
}};

// An index outside 0..254 cannot be a port index: Open refuses it as such rather than quietly
// opening another port.
std::uint8_t PortIndexOf(int device) {
    return static_cast<std::uint8_t>(device >= 0 && device < kNoPortIndex ? device : kNoPortIndex);
}

}  // namespace

COXSerialCommConfig LineSettingsFromCom(const ComSettings& com) {
    COXSerialCommConfig settings;
    settings.portIndex = PortIndexOf(com.device);
    settings.baudRate = static_cast<std::uint32_t>(com.baudRate);
    settings.parity = CodeForText(ListText(kParityList, com.parity), kParityCodes,
                                  static_cast<std::uint8_t>(kParityEven));
    settings.dataBits = CodeForText(ListText(kDataBitsList, com.dataBits), kDataBitsCodes,
                                    static_cast<std::uint8_t>(8));
    settings.stopBits = CodeForText(ListText(kStopBitsList, com.stopBits), kStopBitsCodes,
                                    static_cast<std::uint8_t>(kOneStopBit));
    settings.flowControl = CodeForText(ListText(kFlowControlList, com.flowControl),
                                       kFlowControlCodes, static_cast<std::int32_t>(kFlowNone));
    return settings;
}

COXSerialCommConfig MicrocontrollerLine(int device) {
    COXSerialCommConfig settings;
    settings.portIndex = PortIndexOf(device);
    settings.baudRate = 9600;
    settings.dataBits = 8;
    settings.parity = kParityNone;
    settings.stopBits = kOneStopBit;
    settings.flowControl = kFlowNone;
    return settings;
}

}  // namespace telvar
