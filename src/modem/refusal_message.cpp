#include "modem/refusal_message.h"

namespace telvar {

std::string RefusalMessage(std::string_view refusal, DetectedKind detected,
                           std::string_view portName) {
    std::string message(refusal);
    if (detected == DetectedKind::kNone) {
        message += "\nNo microcontroller answered on ";
        message += portName;
        message +=
            ": the modem is a TELVAR-1, or it is not connected or not powered. Verify Modem Status "
            "tells which.";
    }
    return message;
}

}  // namespace telvar
