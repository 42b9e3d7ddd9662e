#include "start_mode.h"

namespace telvar::wizard {

const char* ModelName(ModemKind kind) {
    switch (kind) {
        case ModemKind::kTelvar1:
            return "TELVAR-1";
        case ModemKind::kTelvar2:
            return "TELVAR-2";
        case ModemKind::kTelvar3:
            return "TELVAR-3";
    }
    return "TELVAR";
}

std::string StartMode(const std::optional<ModemKind>& simulate) {
    return simulate ? std::string("a simulated ") + ModelName(*simulate) : "the real serial ports";
}

std::string MismatchedModeMessage(const std::string& runningMode, const std::string& ownMode,
                                  long long runningProcess,
                                  const std::optional<std::string>& file) {
    std::string message = "telvar-wizard: a wizard runs already with " + runningMode +
                          ", not with " + ownMode + " as this start asked; it was brought to the " +
                          "front";
    if (file) {
        message += ", and " + *file + " was not opened in it";
    }
    message +=
        ".\nTo start with " + ownMode + ", first end the running wizard: Cancel in its window";
    if (runningProcess > 0) {
        message += ", or kill " + std::to_string(runningProcess);
    }
    return message + ".\n";
}

}  // namespace telvar::wizard
