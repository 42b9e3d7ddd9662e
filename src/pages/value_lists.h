#pragma once

#include <string_view>
#include <type_traits>

namespace telvar {

// A list of texts kept as a contiguous range of the string table. Settings that hold a list
// index store the entry's text in configuration files.
struct ValueList {
    int firstStringId;
    int count;
};

inline constexpr ValueList kBooleanList{23229, 2};
inline constexpr ValueList kDetectSpeedList{23231, 2};
inline constexpr ValueList kDialOrderList{23233, 3};
inline constexpr ValueList kSpeedList{23237, 12};
inline constexpr ValueList kParityList{23249, 5};
inline constexpr ValueList kFlowControlList{23254, 3};
inline constexpr ValueList kStopBitsList{23257, 2};
inline constexpr ValueList kDataBitsList{23263, 2};
inline constexpr ValueList kModemTypeList{23265, 3};
inline constexpr ValueList kRs485ModeList{23275, 4};

// The entry's text, or an empty view for an index outside the list.
std::string_view ListText(ValueList list, int index);
template <class Entry>
requires std::is_enum_v<Entry> std::string_view ListText(ValueList list, Entry entry) {
    return ListText(list, static_cast<int>(entry));
}

// The index of the first entry equal to text (same characters, same case), else fallback.
int FindListIndex(ValueList list, std::string_view text, int fallback);

}  // namespace telvar
