#include "pages/modem_speeds.h"

#include "pages/read_config.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

// Of the Speeds list, "300" to "33600" suit a modem line.
constexpr int kLastModemSpeed = 8;             // "33600"
constexpr int kFirstMicrocontrollerSpeed = 2;  // "2400"

int FirstBeginningWith(std::span<const std::string_view> items, std::string_view prefix) {
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (items[index].starts_with(prefix)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace

std::vector<std::string_view> ModemSpeedItems(int modemType) {
    std::vector<std::string_view> items;
    for (int index = modemType == kTelvar1 ? 0 : kFirstMicrocontrollerSpeed;
         index <= kLastModemSpeed; ++index) {
        items.push_back(ListText(kSpeedList, index));
    }
    return items;
}

int SpeedItemToSelect(std::span<const std::string_view> items, std::string_view speedText) {
    const int index = FirstBeginningWith(items, speedText);
    return index >= 0 ? index : FirstBeginningWith(items, "9600");
}

}  // namespace telvar
