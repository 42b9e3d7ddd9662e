/*
 * Follows the microcontroller mode from received lines and from the user's leaving command. Lines
 * must match exactly; others change nothing.
 */
#include "terminal/terminal_mode.h"

namespace telvar {

void TerminalMode::OnLine(std::string_view line) {
    if (line == "OKSD") {
        OnAcknowledged(MicroMode::kSelfDial);
    } else if (line == "OKMP") {
        OnAcknowledged(MicroMode::kRs485);
    } else if (line == "ERRORSD") {
        // Unlike an acknowledgement, this answer sets the mode even while leaving, and leaving_
        // stays set for the next acknowledgement.
        micro_ = MicroMode::kSelfDial;
    } else if (line == "ERRORMP") {
        micro_ = MicroMode::kRs485;
    }
}

void TerminalMode::OnAcknowledged(MicroMode micro) {
    // Leaving is used up once: after it, the first "OKSD" gives kNone, a second kSelfDial.
    micro_ = leaving_ ? MicroMode::kNone : micro;
    leaving_ = false;
}

void TerminalMode::LeaveMicrocontroller() {
    micro_ = MicroMode::kNone;
    leaving_ = true;
}

std::string_view SendCaption(MicroMode micro) {
    switch (micro) {
        case MicroMode::kSelfDial:
            return "Send SD";
        case MicroMode::kRs485:
            return "Send MP";
        case MicroMode::kNone:
            break;
    }
    return "Send";
}

}  // namespace telvar
