#include "pages/unit_values.h"

#include <cctype>
#include <optional>

#include "pages/field_validation.h"

namespace telvar {
namespace {

bool EndsWithUnit(std::string_view text, std::string_view unit) {
    if (text.size() <= unit.size()) {
        return false;
    }
    const std::string_view end = text.substr(text.size() - unit.size());
    for (std::size_t i = 0; i < unit.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(end[i])) !=
            std::tolower(static_cast<unsigned char>(unit[i]))) {
            return false;
        }
    }
    return true;
}

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A decimal number of at most a few digits each side, as a whole part and its fraction.
struct Decimal {
    long long whole = 0;
    long long fraction = 0;
    long long fractionScale = 1;  // 10 to the number of fraction digits
};

std::optional<Decimal> ParseDecimal(std::string_view text) {
    constexpr std::size_t kMostDigits = 9;
    const std::size_t point = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() > kMostDigits || fraction.size() > kMostDigits ||
        !AllDigits(whole) || !AllDigits(fraction) ||
        (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    Decimal decimal;
    decimal.whole = std::stoll(std::string(whole));
    for (const char c : fraction) {
        decimal.fraction = decimal.fraction * 10 + (c - '0');
        decimal.fractionScale *= 10;
    }
    return decimal;
}

}  // namespace

std::variant<std::string, UnitProblem> FileValueOfShown(const SettingDescriptor& setting,
                                                        std::string_view value) {
    const std::string_view text = TrimFieldBlanks(value);
    if (setting.unit.empty() || !EndsWithUnit(text, setting.unit)) {
        return std::string(value);
    }
    const std::string_view number =
        TrimFieldBlanks(text.substr(0, text.size() - setting.unit.size()));
    const std::optional<Decimal> decimal = ParseDecimal(number);
    if (!decimal) {
        return std::string(value);  // not a number with the unit: the page's rule says why
    }
    const long long scaled = decimal->fraction * setting.filePerUnit;
    if (scaled % decimal->fractionScale != 0) {
        return UnitProblem{
            std::string(text) + ": the file holds this setting " +
            (setting.filePerUnit == 1 ? "as a whole number" : "in whole tenths of a second")};
    }
    return std::to_string(decimal->whole * setting.filePerUnit + scaled / decimal->fractionScale);
}

}  // namespace telvar
