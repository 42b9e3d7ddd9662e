#include "pages/dip_switch_settings.h"

#include "pages/value_lists.h"

namespace telvar {

int RecommendedDipSwitchPicture(const Rs485Settings& working) {
    // Indexed by End Station * 2 + Master Station.
    static constexpr std::array<int, 4> kTwoWireRs485{1126, 1125, 1127, 1131};
    static constexpr std::array<int, 4> kFourWireRs485{1129, 1128, 1124, 1130};
    const size_t stations = static_cast<size_t>((working.endStation != 0 ? 2 : 0) +
                                                (working.masterStation != 0 ? 1 : 0));
    switch (working.mode) {
        case Rs485Mode::kFourWireRs422:
            return working.endStation ? 1122 : 1123;
        case Rs485Mode::kTwoWireRs485:
            return kTwoWireRs485[stations];
        case Rs485Mode::kFourWireRs485:
            return kFourWireRs485[stations];
        default:
            return 1121;
    }
}

std::string Rs485LineSummary(const ComSettings& com) {
    std::string line = "Baud Rate = " + std::to_string(com.baudRate);
    line += ", Data Bits = ";
    line += ListText(kDataBitsList, com.dataBits);
    line += ", Parity = ";
    line += ListText(kParityList, com.parity);
    line += ", Stop Bits = ";
    line += ListText(kStopBitsList, com.stopBits);
    return line;
}

}  // namespace telvar
