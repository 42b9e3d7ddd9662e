#include "serial/telnet_negotiation.h"

#include "serial/telnet_session.h"

namespace telvar {

TelnetNegotiation::TelnetNegotiation(bool comPortControl) : comPortControl_(comPortControl) {}

bool TelnetNegotiation::WeOffer(std::uint8_t option) const {
    return option == telnet::kBinary || option == telnet::kSuppressGoAhead ||
           (comPortControl_ && option == telnet::kComPortOption);
}

bool TelnetNegotiation::WeAccept(std::uint8_t option) {
    return option == telnet::kBinary || option == telnet::kSuppressGoAhead;
}

std::string TelnetNegotiation::Request() {
    std::string request;
    for (const std::uint8_t option :
         {telnet::kComPortOption, telnet::kBinary, telnet::kSuppressGoAhead}) {
        if (WeOffer(option)) {
            options_[option].ours = Side::kAsked;
            request += TelnetCommand(telnet::kWill, option);
        }
        if (WeAccept(option)) {
            options_[option].theirs = Side::kAsked;
            request += TelnetCommand(telnet::kDo, option);
        }
    }
    return request;
}

std::string TelnetNegotiation::Answer(std::uint8_t verb, std::uint8_t option) {
    switch (verb) {
        case telnet::kDo:
            return AnswerDo(option, true);
        case telnet::kDont:
            return AnswerDo(option, false);
        case telnet::kWill:
            return AnswerWill(option, true);
        case telnet::kWont:
            return AnswerWill(option, false);
        default:
            return {};
    }
}

bool TelnetNegotiation::ComPortAccepted() const {
    return options_[telnet::kComPortOption].ours == Side::kOn;
}

// The server's DO or DONT: whether this client is to perform the option.
std::string TelnetNegotiation::AnswerDo(std::uint8_t option, bool enable) {
    Side& ours = options_[option].ours;
    if (!enable && option == telnet::kComPortOption && ours != Side::kOff) {
        comPortRefused_ = true;
    }
    return Turn(ours, enable, WeOffer(option), telnet::kWill, telnet::kWont, option);
}

// The server's WILL or WONT: whether the server is to perform the option.
std::string TelnetNegotiation::AnswerWill(std::uint8_t option, bool enable) {
    return Turn(options_[option].theirs, enable, WeAccept(option), telnet::kDo, telnet::kDont,
                option);
}

// Turns one side of an option on or off as the server asks: agreeable says whether this client
// takes it on; yes and no are the verbs of this client's answer. A side that was asked for takes
// the server's word as the answer to its request, and answers nothing.
std::string TelnetNegotiation::Turn(Side& side, bool enable, bool agreeable, std::uint8_t yes,
                                    std::uint8_t no, std::uint8_t option) {
    const bool asked = side == Side::kAsked;
    if (enable) {
        if (side == Side::kOn) {
            return {};
        }
        if (!agreeable) {
            return TelnetCommand(no, option);
        }
        side = Side::kOn;
        return asked ? std::string() : TelnetCommand(yes, option);
    }
    if (side == Side::kOff) {
        return {};
    }
    const bool wasOn = side == Side::kOn;
    side = Side::kOff;
    return wasOn ? TelnetCommand(no, option) : std::string();
}

}  // namespace telvar
