#pragma once

#include <string_view>

namespace telvar {

// Which microcontroller, if any, takes the terminal's commands.
enum class MicroMode {
    kNone,      // command mode: commands end in "\r\n"
    kSelfDial,  // "Send SD": commands go out as typed
    kRs485,     // "Send MP": commands go out as typed
};

// The terminal follows the modem's microcontroller from its answers. Leaving is set when the
// user sends the command that ends microcontroller mode, so that the microcontroller's
// acknowledgement of it returns the window to command mode instead of entering it again.
class TerminalMode {
public:
    MicroMode Micro() const { return micro_; }
    bool InMicrocontrollerMode() const { return micro_ != MicroMode::kNone; }
    bool Leaving() const { return leaving_; }

    // A complete received line; the microcontroller's answers change the mode.
    void OnLine(std::string_view line);
    // The user sent "X" or "R" to the microcontroller.
    void LeaveMicrocontroller();

private:
    void OnAcknowledged(MicroMode micro);

    MicroMode micro_ = MicroMode::kNone;
    bool leaving_ = false;
};

// "Send", "Send SD" or "Send MP".
std::string_view SendCaption(MicroMode micro);

}  // namespace telvar
