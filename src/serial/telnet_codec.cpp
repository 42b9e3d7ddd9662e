#include "serial/telnet_codec.h"

namespace telvar {
namespace {

bool IsOptionVerb(std::uint8_t byte) {
    return byte >= telnet::kWill && byte <= telnet::kDont;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char byte : bytes) {
        out += byte;
        if (static_cast<std::uint8_t>(byte) == telnet::kIac) {
            out += byte;
        }
    }
}

char Byte(std::uint8_t value) {
    return static_cast<char>(value);
}

}  // namespace

std::string EscapeTelnetData(std::string_view data) {
    std::string out;
    out.reserve(data.size());
    AppendEscaped(out, data);
    return out;
}

std::string TelnetCommand(std::uint8_t verb, std::uint8_t option) {
    return {Byte(telnet::kIac), Byte(verb), Byte(option)};
}

std::string TelnetSubnegotiation(std::uint8_t option, std::string_view payload) {
    std::string out{Byte(telnet::kIac), Byte(telnet::kSb), Byte(option)};
    AppendEscaped(out, payload);
    out += Byte(telnet::kIac);
    out += Byte(telnet::kSe);
    return out;
}

std::vector<TelnetEvent> TelnetDecoder::Decode(std::string_view bytes) {
    std::vector<TelnetEvent> events;
    for (const char byte : bytes) {
        Take(static_cast<std::uint8_t>(byte), events);
    }
    return events;
}

void TelnetDecoder::Take(std::uint8_t byte, std::vector<TelnetEvent>& events) {
    switch (state_) {
        case State::kData:
            if (byte == telnet::kIac) {
                state_ = State::kIac;
            } else {
                AppendData(byte, events);
            }
            return;
        case State::kIac:
            TakeAfterIac(byte, events);
            return;
        case State::kOption:
            events.push_back({TelnetEvent::Kind::kCommand, verb_, byte, {}});
            state_ = State::kData;
            return;
        case State::kSubOption:
            option_ = byte;
            payload_.clear();
            state_ = State::kSub;
            return;
        case State::kSub:
        case State::kSubIac:
            if (state_ == State::kSubIac && byte == telnet::kSe) {
                events.push_back({TelnetEvent::Kind::kSubnegotiation, 0, option_, payload_});
                state_ = State::kData;
                return;
            }
            TakeInSubnegotiation(byte);
            return;
    }
}

void TelnetDecoder::TakeAfterIac(std::uint8_t byte, std::vector<TelnetEvent>& events) {
    if (byte == telnet::kIac) {
        AppendData(byte, events);
        state_ = State::kData;
    } else if (IsOptionVerb(byte)) {
        verb_ = byte;
        state_ = State::kOption;
    } else if (byte == telnet::kSb) {
        state_ = State::kSubOption;
    } else {
        state_ = State::kData;
    }
}

void TelnetDecoder::TakeInSubnegotiation(std::uint8_t byte) {
    if (state_ == State::kSub && byte == telnet::kIac) {
        state_ = State::kSubIac;
        return;
    }
    // After an IAC only a second IAC is data; anything else there is a server's slip, dropped.
    const bool data = state_ == State::kSub || byte == telnet::kIac;
    state_ = State::kSub;
    if (data && payload_.size() < kLongestSubnegotiation) {
        payload_ += Byte(byte);
    }
}

void TelnetDecoder::AppendData(std::uint8_t byte, std::vector<TelnetEvent>& events) {
    if (events.empty() || events.back().kind != TelnetEvent::Kind::kData) {
        events.push_back({TelnetEvent::Kind::kData, 0, 0, {}});
    }
    events.back().bytes += Byte(byte);
}

}  // namespace telvar
