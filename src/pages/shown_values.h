#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pages/value_lists.h"

namespace telvar {

// A text as messages show it: in double quotes, with line ends, tabs, quotes and backslashes
// written as C escapes, so that it stays on one line and an empty text is seen.
std::string QuotedText(std::string_view text);

// The forms in which the pages show values.
namespace shown {

std::string Flag(bool flag);  // "on" or "off"
// The list's text, or the number itself for an index the list lacks.
std::string Item(ValueList list, int index);
// The same for the texts of a group of radio buttons.
std::string Choice(std::span<const std::string_view> choices, int index);
std::string Number(int value);
std::string Seconds(int tenths);  // "2.5"
std::string Minutes(int tenths);  // "2"

}  // namespace shown
}  // namespace telvar
