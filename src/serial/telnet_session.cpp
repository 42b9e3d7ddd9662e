#include "serial/telnet_session.h"

// libtelnet's header uses size_t without including what declares it.
#include <cstddef>

#include <libtelnet.h>

#include <utility>

namespace telvar {

void TelnetSession::TelnetDeleter::operator()(telnet_t* telnet) const {
    telnet_free(telnet);
}

TelnetSession::TelnetSession()
    : telnet_(telnet_init(nullptr, &TelnetSession::OnEvent, TELNET_FLAG_PROXY, this)) {}

TelnetSession::~TelnetSession() = default;

std::vector<TelnetEvent> TelnetSession::Decode(std::string_view bytes) {
    events_.clear();
    telnet_recv(telnet_.get(), bytes.data(), bytes.size());
    return std::move(events_);
}

std::string TelnetSession::EncodeData(std::string_view data) {
    telnet_send(telnet_.get(), data.data(), data.size());
    return TakeSent();
}

std::string TelnetSession::Command(std::uint8_t verb, std::uint8_t option) {
    telnet_negotiate(telnet_.get(), verb, option);
    return TakeSent();
}

std::string TelnetSession::Subnegotiation(std::uint8_t option, std::string_view payload) {
    telnet_subnegotiation(telnet_.get(), option, payload.data(), payload.size());
    return TakeSent();
}

std::string TelnetSession::TakeSent() {
    return std::exchange(sent_, {});
}

void TelnetSession::OnEvent(telnet_t*, telnet_event_t* event, void* self) {
    static_cast<TelnetSession*>(self)->Take(*event);
}

void TelnetSession::Take(const telnet_event_t& event) {
    const bool afterSubnegotiation = std::exchange(afterSubnegotiation_, false);
    switch (event.type) {
        case TELNET_EV_SEND:
            sent_.append(event.data.buffer, event.data.size);
            return;
        case TELNET_EV_DATA:
            AddData({event.data.buffer, event.data.size});
            return;
        case TELNET_EV_WILL:
        case TELNET_EV_WONT:
        case TELNET_EV_DO:
        case TELNET_EV_DONT: {
            const auto verb =
                static_cast<std::uint8_t>(telnet::kWill + (event.type - TELNET_EV_WILL));
            events_.push_back({TelnetEvent::Kind::kCommand, verb, event.neg.telopt, {}});
            return;
        }
        case TELNET_EV_SUBNEGOTIATION:
            events_.push_back({TelnetEvent::Kind::kSubnegotiation, 0, event.sub.telopt,
                               std::string(event.sub.buffer, event.sub.size)});
            afterSubnegotiation_ = true;
            return;
        case TELNET_EV_IAC:
            if (event.iac.cmd == telnet::kSe) {
                skippingBrokenSubnegotiation_ = false;
            }
            return;
        case TELNET_EV_WARNING:
            // A warning right after a subnegotiation is about its content (a terminal type, say),
            // read whole; any other one is a subnegotiation broken off, whose rest comes as data.
            if (!afterSubnegotiation) {
                skippingBrokenSubnegotiation_ = true;
            }
            return;
        case TELNET_EV_ERROR:
            events_.push_back({TelnetEvent::Kind::kDataLost, 0, 0, {}});
            return;
        default:
            return;
    }
}

void TelnetSession::AddData(std::string_view bytes) {
    if (skippingBrokenSubnegotiation_ || bytes.empty()) {
        return;
    }
    if (events_.empty() || events_.back().kind != TelnetEvent::Kind::kData) {
        events_.push_back({TelnetEvent::Kind::kData, 0, 0, {}});
    }
    events_.back().bytes.append(bytes);
}

std::string TelnetCommand(std::uint8_t verb, std::uint8_t option) {
    return TelnetSession().Command(verb, option);
}

std::string TelnetSubnegotiation(std::uint8_t option, std::string_view payload) {
    return TelnetSession().Subnegotiation(option, payload);
}

}  // namespace telvar
