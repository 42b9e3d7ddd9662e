#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace telvar {

// The checks a page makes when it takes a field's text, with the messages the user knows from
// every other Windows dialog. Each check returns the message, or nothing when the text passes.
//
// Numbers are single precision, as the delays always were; bounds appear in the short form.

// A number in the shortest form with up to six significant digits: 2, 1.5, 6553.5, 1.66667.
std::string FormatShortNumber(double value);

// The text without the blanks (spaces and tabs) at its ends, as the fields take numbers.
std::string_view TrimFieldBlanks(std::string_view text);

// Leading and trailing blanks, an optional sign and decimal digits.
std::optional<long long> ParseInteger(std::string_view text);
// Leading and trailing blanks and a decimal number with an optional exponent.
std::optional<float> ParseNumber(std::string_view text);

std::optional<std::string> CheckMaxChars(std::string_view text, int maxChars);
// The value goes to out only when the text is an integer within the bounds.
std::optional<std::string> CheckInteger(std::string_view text, int min, int max, int& out);
std::optional<std::string> CheckNumber(std::string_view text, float min, float max, float& out);

}  // namespace telvar
