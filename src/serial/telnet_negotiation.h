#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace telvar {

// The telnet options of a serial line: binary transmission both ways (so that every byte passes
// as it is), no go-aheads, and the COM-PORT-OPTION, through which the client sets the server's
// serial port. Every other option is declined.
//
// Each side of each option is off, on, or asked for; an answer goes out only when a side
// changes without having been asked for, so that two ends never answer each other's answers
// (the rule of RFC 1143). libtelnet keeps the same rule, but says nothing when the server
// declines an option the client asked for; this one says so, which is how a server that does not
// speak RFC 2217 is told apart from one that is slow to answer.
class TelnetNegotiation {
public:
    // comPortControl: whether this client asks for the COM-PORT-OPTION.
    explicit TelnetNegotiation(bool comPortControl);

    // What the client asks for when the connection is made.
    std::string Request();
    // The answer to the server's WILL, WONT, DO or DONT; empty when none is due.
    std::string Answer(std::uint8_t verb, std::uint8_t option);

    // The server has agreed that this client sets its serial port.
    bool ComPortAccepted() const;
    // The server has declined it.
    bool ComPortRefused() const { return comPortRefused_; }

private:
    enum class Side : std::uint8_t { kOff, kOn, kAsked };
    struct OptionState {
        Side ours = Side::kOff;    // this client performs the option (WILL)
        Side theirs = Side::kOff;  // the server performs it (DO)
    };

    bool WeOffer(std::uint8_t option) const;
    static bool WeAccept(std::uint8_t option);
    std::string AnswerDo(std::uint8_t option, bool enable);
    std::string AnswerWill(std::uint8_t option, bool enable);
    static std::string Turn(Side& side, bool enable, bool agreeable, std::uint8_t yes,
                            std::uint8_t no, std::uint8_t option);

    bool comPortControl_;
    bool comPortRefused_ = false;
    std::array<OptionState, 256> options_{};
};

}  // namespace telvar
