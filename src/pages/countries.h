#pragma once

#include <array>
#include <string_view>

namespace telvar {

// The countries offered for "Country", in the order the list shows them (after an empty entry).
// The spellings are the ones stored in configuration files and must not be corrected.
inline constexpr std::array<std::string_view, 61> kCountries = {
    "Austria",        "Australia",
    "Belgium",        "Canada",
    "Denmark",        "Finland",
    "France",         "Germany",
    "Greece",         "Iceland",
    "Ireland",        "Italy",
    "Luxembourg",     "Norway",
    "Portugal",       "Spain",
    "South Africa",   "Sweden",
    "Switzerland",    "Netherlands",
    "United Kingdom", "United States of America",
    "Argentina",      "Brazil",
    "Chile",          "Columbia",
    "Mexico",         "Peru",
    "Venezuela",      "Lesotho",
    "Namibia",        "New Zealand",
    "Zimbabwe",       "Singapore",
    "Pakistan",       "Kuwait",
    "India",          "Japan",
    "China",          "Egypt",
    "New Caledonia",  "Phillipines",
    "Poland",         "Russia",
    "Turkey",         "United Arab Emirates",
    "Malaysia",       "Indonesia",
    "Thailand",       "South Korea",
    "Taiwan",         "Brunei",
    "Sri Lanka",      "Bangladesh",
    "Myanmar",        "Laos",
    "Cambodia",       "Nepal",
    "Fiji",           "Papua New Guinea",
    "East Timor",
};

inline constexpr std::string_view kFactoryCountry = "United States of America";

}  // namespace telvar
