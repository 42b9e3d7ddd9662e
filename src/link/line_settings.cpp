#include "link/line_settings.h"

#include <array>
#include <cstdint>
#include <limits>

namespace telvar {
namespace {

// Each list's codes in the order of its entries on the COM page, which the choice's values
// follow, so a choice selects its code; a value outside the list takes the fallback.
template <typename Choice, typename Code, std::size_t N>
Code CodeAt(Choice choice, const std::array<Code, N>& codes, Code fallback) {
    const int index = static_cast<int>(choice);
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? codes[static_cast<std::size_t>(index)]
               : fallback;
}

constexpr std::array<std::uint8_t, 5> kParityCodes{kParityEven, kParityOdd, kParityNone,
                                                   kParityMark, kParitySpace};
constexpr std::array<std::uint8_t, 2> kDataBitsCodes{7, 8};
constexpr std::array<std::uint8_t, 2> kStopBitsCodes{kOneStopBit, kTwoStopBits};
constexpr std::array<std::int32_t, 3> kFlowControlCodes{kFlowNone, kFlowHardware, kFlowXonXoff};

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
    settings.parity = CodeAt(com.parity, kParityCodes, static_cast<std::uint8_t>(kParityEven));
    settings.dataBits = CodeAt(com.dataBits, kDataBitsCodes, static_cast<std::uint8_t>(8));
    settings.stopBits =
        CodeAt(com.stopBits, kStopBitsCodes, static_cast<std::uint8_t>(kOneStopBit));
    settings.flowControl =
        CodeAt(com.flowControl, kFlowControlCodes, static_cast<std::int32_t>(kFlowNone));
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
