#include "serial/telnet_negotiation.h"

#include "serial/telnet_codec.h"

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
    const bool asked = ours == Side::kAsked;
    if (enable) {
        if (ours == Side::kOn) {
            return {};
        }
        if (!WeOffer(option)) {
            return TelnetCommand(telnet::kWont, option);
        }
        ours = Side::kOn;
        return asked ? std::string() : TelnetCommand(telnet::kWill, option);
    }
    if (ours == Side::kOff) {
        return {};
    }
    const bool wasOn = ours == Side::kOn;
    ours = Side::kOff;
    if (option == telnet::kComPortOption) {
        comPortRefused_ = true;
    }
    return wasOn ? TelnetCommand(telnet::kWont, option) : std::string();
}

// The server's WILL or WONT: whether the server is to perform the option.
std::string TelnetNegotiation::AnswerWill(std::uint8_t option, bool enable) {
    Side& theirs = options_[option].theirs;
    const bool asked = theirs == Side::kAsked;
    if (enable) {
        if (theirs == Side::kOn) {
            return {};
        }
        if (!WeAccept(option)) {
            return TelnetCommand(telnet::kDont, option);
        }
        theirs = Side::kOn;
        return asked ? std::string() : TelnetCommand(telnet::kDo, option);
    }
    if (theirs == Side::kOff) {
        return {};
    }
    const bool wasOn = theirs == Side::kOn;
    theirs = Side::kOff;
    return wasOn ? TelnetCommand(telnet::kDont, option) : std::string();
}

}  // namespace telvar
