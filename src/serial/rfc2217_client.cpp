#include "serial/rfc2217_client.h"

#include <algorithm>
#include <utility>

namespace telvar {

std::string Rfc2217Client::Start() {
    return negotiation_.Request();
}

std::string Rfc2217Client::RequestLineSettings(const COXSerialCommConfig& settings) {
    std::string bytes;
    for (const ComPortRequest& request : LineSettingRequests(settings)) {
        unanswered_.push_back(request);
        bytes += EncodeComPortRequest(request);
    }
    settingsAnswered_ = false;
    return bytes + RequestPurge(com_port::kPurgeBoth, PurgeRole::kEndsLineSettings);
}

std::string Rfc2217Client::PurgeReceive() {
    return RequestPurge(com_port::kPurgeReceive, PurgeRole::kPlain);
}

std::string Rfc2217Client::PurgeTransmit() {
    return RequestPurge(com_port::kPurgeTransmit, PurgeRole::kPlain);
}

std::string Rfc2217Client::ConfirmDelivery() {
    return RequestPurge(com_port::kPurgeReceive, PurgeRole::kConfirmsDelivery);
}

std::string Rfc2217Client::ProbeRoundTrip() {
    if (!probesAnswered_ || AwaitingAnswers()) {
        return {};
    }
    unanswered_.push_back(kBaudRateQuery);
    return EncodeComPortRequest(kBaudRateQuery);
}

void Rfc2217Client::GiveUpOnProbe() {
    if (std::erase(unanswered_, kBaudRateQuery) > 0) {
        probesAnswered_ = false;
    }
}

bool Rfc2217Client::DeliveryConfirmed() const {
    return std::none_of(purges_.begin(), purges_.end(),
                        [](const Purge& p) { return p.role == PurgeRole::kConfirmsDelivery; });
}

void Rfc2217Client::GiveUpOnPurges() {
    std::erase_if(purges_, [](const Purge& p) { return p.role != PurgeRole::kConfirmsDelivery; });
}

std::string Rfc2217Client::RequestPurge(std::uint8_t which, PurgeRole role) {
    purges_.push_back({which, role});
    return EncodeComPortRequest({com_port::kPurgeData, which});
}

Rfc2217Client::Received Rfc2217Client::Receive(std::string_view bytes, std::string& toServer) {
    Received received;
    for (const TelnetEvent& event : session_.Decode(bytes)) {
        switch (event.kind) {
            case TelnetEvent::Kind::kData:
                (DroppingData() ? received.dropped : received.data) += event.bytes;
                break;
            case TelnetEvent::Kind::kCommand:
                toServer += negotiation_.Answer(event.verb, event.option);
                break;
            case TelnetEvent::Kind::kSubnegotiation:
                if (event.option == telnet::kComPortOption) {
                    OnComPortMessage(event.bytes);
                }
                break;
            case TelnetEvent::Kind::kDataLost:
                // Bytes the modem sent went missing on the way, as in an overrun.
                lineErrors_.overrun = true;
                break;
        }
    }
    return received;
}

void Rfc2217Client::OnComPortMessage(std::string_view payload) {
    const std::optional<ComPortAnswer> answer = ParseComPortAnswer(payload);
    if (!answer) {
        return;
    }
    switch (answer->command) {
        case com_port::kNotifyLineState:
            lineErrors_ |= LineErrorsOfLineState(answer->value & 0xFF);
            return;
        case com_port::kFlowControlSuspend:
            suspended_ = true;
            return;
        case com_port::kFlowControlResume:
            suspended_ = false;
            return;
        case com_port::kPurgeData:
            OnPurgeAnswered(answer->value);
            return;
        default:
            OnAnswer(*answer);
            return;
    }
}

void Rfc2217Client::OnAnswer(const ComPortAnswer& answer) {
    const auto request = std::find_if(unanswered_.begin(), unanswered_.end(),
                                      [&](const auto& r) { return AnswersRequest(answer, r); });
    if (request == unanswered_.end()) {
        return;  // a report of the server's own, or an answer to a setting no longer awaited
    }
    ++answers_;
    if (refusal_.empty() && Refuses(answer, *request)) {
        refusal_ = DescribeRefusal(*request, answer);
    }
    unanswered_.erase(request);
}

void Rfc2217Client::OnPurgeAnswered(std::uint32_t which) {
    const auto purge = std::find_if(purges_.begin(), purges_.end(),
                                    [which](const Purge& p) { return p.which == which; });
    if (purge == purges_.end()) {
        return;
    }
    ++answers_;
    const bool endsLineSettings = purge->role == PurgeRole::kEndsLineSettings;
    purges_.erase(purge);
    if (endsLineSettings) {
        // What the server has not answered by now it will not answer: taken as set.
        unanswered_.clear();
        settingsAnswered_ = true;
    }
}

bool Rfc2217Client::DroppingData() const {
    return std::any_of(purges_.begin(), purges_.end(),
                       [](const Purge& p) { return p.which != com_port::kPurgeTransmit; });
}

LineErrorState Rfc2217Client::TakeLineErrors() {
    return std::exchange(lineErrors_, {});
}

}  // namespace telvar
