#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace telvar::cli {

// What a run learnt about the modem on its port; nothing where it was not read.
struct ModemFacts {
    std::optional<std::string> modem;  // "TELVAR-1", "TELVAR-2" or "TELVAR-3"
    std::optional<std::string> firmware;
    std::optional<std::string> microcontroller;
};

// From everything the run read from the line and the messages it showed: the microcontroller's
// answer names a TELVAR-2 or -3, a general purpose message a TELVAR-1; the versions are those the
// messages report.
ModemFacts ObservedModemFacts(std::string_view lineReads, std::string_view messages);

}  // namespace telvar::cli
