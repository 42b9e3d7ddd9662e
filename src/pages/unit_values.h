#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "pages/settings_table.h"

namespace telvar {

// Why a value written with its page's unit has no form in the file.
struct UnitProblem {
    std::string message;
};

// A value as the file holds it from a value that may carry the page's unit: "2.5 s" of a delay
// is the file's 25 tenths, "10 min" 6000, "9600 bit/s" 9600; the number may use a decimal point
// or comma. A value without the unit is taken as the file's own and comes back as it was.
std::variant<std::string, UnitProblem> FileValueOfShown(const SettingDescriptor& setting,
                                                        std::string_view value);

}  // namespace telvar
