#include "pages/com_line_rules.h"

#include "pages/read_config.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

bool PortSpeed(std::string_view text, int modemType) {
    if (text == "28800" || text == "33600") {
        return false;
    }
    if (modemType == kTelvar1) {
        return true;
    }
    return text != "300" && text != "1200" && text != "115200";
}

}  // namespace

std::vector<std::string_view> ComBaudList(int modemType) {
    std::vector<std::string_view> list;
    for (int index = 0; index < kSpeedList.count; ++index) {
        const std::string_view text = ListText(kSpeedList, index);
        if (PortSpeed(text, modemType)) {
            list.push_back(text);
        }
    }
    return list;
}

int ComBaudListSelection(const std::vector<std::string_view>& list, std::string_view baudText) {
    int fallback = -1;
    for (int index = 0; index < static_cast<int>(list.size()); ++index) {
        const std::string_view entry = list[static_cast<size_t>(index)];
        if (entry.starts_with(baudText)) {
            return index;
        }
        if (entry == "9600") {
            fallback = index;
        }
    }
    return fallback;
}

std::optional<std::string_view> ComLineFormatError(int modemType, const ComWorking& working) {
    if (modemType != kTelvar2) {
        return std::nullopt;
    }
    const std::string_view dataBits = ListText(kDataBitsList, working.dataBits);
    const std::string_view parity = ListText(kParityList, working.parity);
    const std::string_view stopBits = ListText(kStopBitsList, working.stopBits);
    if (dataBits == "8" && stopBits == "2" && parity != "None") {
        return "ERROR: When using 8 data bits and 2 stop bits, no parity must be specified.";
    }
    if (dataBits == "7" && parity == "None" && stopBits == "1") {
        return "ERROR: When using 7 data bits and no parity, two stop bits must be specified.";
    }
    return std::nullopt;
}

}  // namespace telvar
