#pragma once

#include <string>

namespace telvar::cli {

// Every key a provisioning sheet may name, from the table of settings: its section, the key as a
// sheet writes it, its page's label, unit, range or list, factory value as a file holds it, and
// what a modem can report of it. As a Markdown table, one key a row, or as a JSON array.
std::string FormatKeyTable();
std::string FormatKeyJson();

}  // namespace telvar::cli
