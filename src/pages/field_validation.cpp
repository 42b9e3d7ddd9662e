#include "pages/field_validation.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace telvar {
namespace {

constexpr std::string_view kNotAnInteger = "Please enter an integer.";
constexpr std::string_view kNotANumber = "Please enter a number.";

// The message's placeholders are %1 and %2.
std::string Between(std::string_view kind, const std::string& min, const std::string& max) {
    return "Please enter " + std::string(kind) + " between " + min + " and " + max + ".";
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string_view TrimFieldBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string FormatShortNumber(double value) {
    // Independent of the user's locale, which may write a decimal comma.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = TrimFieldBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    constexpr long long kHuge = std::numeric_limits<long long>::max() / 10;
    long long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        // Beyond every bound a field can have: the range check then refuses it.
        value = value >= kHuge ? kHuge : value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::optional<float> ParseNumber(std::string_view text) {
    text = TrimFieldBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits and a point may begin the number: no "inf" or "nan".
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        // Too large or too small to hold: either way outside every field's bounds.
        const bool tiny =
            text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    return static_cast<float>(negative ? -value : value);
}

std::optional<std::string> CheckMaxChars(std::string_view text, int maxChars) {
    if (text.size() > static_cast<std::size_t>(maxChars)) {
        return "Please enter no more than " + std::to_string(maxChars) + " characters.";
    }
    return std::nullopt;
}

std::optional<std::string> CheckInteger(std::string_view text, int min, int max, int& out) {
    const std::optional<long long> value = ParseInteger(text);
    if (!value) {
        return std::string(kNotAnInteger);
    }
    if (*value < min || *value > max) {
        return Between("an integer", std::to_string(min), std::to_string(max));
    }
    out = static_cast<int>(*value);
    return std::nullopt;
}

std::optional<std::string> CheckNumber(std::string_view text, float min, float max, float& out) {
    const std::optional<float> value = ParseNumber(text);
    if (!value) {
        return std::string(kNotANumber);
    }
    if (*value < min || *value > max) {
        return Between("a number", FormatShortNumber(min), FormatShortNumber(max));
    }
    out = *value;
    return std::nullopt;
}

}  // namespace telvar
