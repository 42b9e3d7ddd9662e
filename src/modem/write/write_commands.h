#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/configuration.h"

namespace telvar {

// Fixed lines of a configuration write.
inline constexpr std::string_view kCommandModeEscape = "+++";
inline constexpr std::string_view kFactoryResetCommand = "AT&F0&W0\r\n";
inline constexpr std::string_view kVersionQueryCommand = "ATI3\r\n";
inline constexpr std::string_view kStoreProfileCommand = "AT&W0\r\n";

// The modulation form the write passes to BuildModulationCommand: 2 when the modem's answer to
// "ATI3" holds a capital "P", else 1. Like every search in a reply it stops at a zero byte.
int ModulationForm(std::string_view versionReply);

// The nine lines every branch of a write sends in this order, from "+++" to "AT&W0\r\n".
std::vector<std::string> CommandBlock(const Configuration& configuration, int form);

// The microcontroller records of the chosen modem type, framed, in sending order: "I", "K", "S"
// for TELVAR-2 (with the configuration's self-dial firmware version), "C" for TELVAR-3, none
// otherwise.
std::vector<std::string> MicrocontrollerRecords(const Configuration& configuration);

// Everything built from the configuration that a successful write sends, in order: the command
// block, the records, and for TELVAR-2 the closing "AT&W0\r\n". The microcontroller's escape and
// its one-character commands ("M", "X", "R"), and the "S" record a TELVAR-2 is given back from
// its own status reply, carry nothing of the configuration and are not listed.
std::vector<std::string> WriteCommands(const Configuration& configuration, int form);

}  // namespace telvar
