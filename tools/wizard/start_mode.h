#pragma once

#include <optional>
#include <string>

#include "sim/sim_options.h"

namespace telvar::wizard {

// The model's name, such as "TELVAR-2".
const char* ModelName(ModemKind kind);

// The mode a start of the wizard runs in, as a later start is told it and says it: "the real
// serial ports" or "a simulated TELVAR-2". Two starts run alike when their modes are equal.
std::string StartMode(const std::optional<ModemKind>& simulate);

// What a later start says when the running wizard runs in another mode: both modes, that the
// running one was only brought to the front (without file, when one was named), and how to end
// it (runningProcess 0 when it cannot be told).
std::string MismatchedModeMessage(const std::string& runningMode, const std::string& ownMode,
                                  long long runningProcess, const std::optional<std::string>& file);

}  // namespace telvar::wizard
