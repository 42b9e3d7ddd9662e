#include "link/transcript_port.h"
#include "link/port_failure_text.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace telvar {

std::string LineSettingsText(std::string_view portName, const COXSerialCommConfig& settings) {
    static constexpr char kParityLetters[] = "NOEMS";
    const char parity = settings.parity < 5 ? kParityLetters[settings.parity] : '?';
    const int stopBits = settings.stopBits == kTwoStopBits ? 2 : 1;
    return std::string(portName) + " " + std::to_string(settings.baudRate) + " " +
           std::to_string(settings.dataBits) + parity + std::to_string(stopBits) + " flow " +
           std::to_string(settings.flowControl);
}

TranscriptPort::TranscriptPort(std::unique_ptr<SerialPort> port, std::ostream& log,
                               const Clock& clock, std::chrono::milliseconds start,
                               std::shared_ptr<LoggedNotices> notices)
    : port_(std::move(port)),
      log_(log),
      clock_(clock),
      start_(start),
      notices_(std::move(notices)) {}

void TranscriptPort::Log(std::string_view event) const {
    const auto elapsed = clock_.Now() - start_;
    char time[32];
    std::snprintf(time, sizeof time, "%8.3f ", static_cast<double>(elapsed.count()) / 1000.0);
    log_ << time << event << '\n' << std::flush;
}

template <class Call>
auto TranscriptPort::Logged(Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const COXSerialCommException& failure) {
        Log("! " + PortFailureText(failure));
        throw;
    }
}

bool TranscriptPort::Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) {
    // The port names itself in the failure object, which the log needs even when the caller
    // passed none.
    COXSerialCommException own;
    COXSerialCommException& named = failure != nullptr ? *failure : own;
    const bool opened = port_->Open(settings, &named);
    const std::string portName = named.portName.empty() ? settings.PortName() : named.portName;
    std::string event = "open " + LineSettingsText(portName, settings);
    if (!opened) {
        event += " failed: " + PortFailureText(named);
    }
    Log(event);
    if (const std::string notice = port_->Notice();
        opened && !notice.empty() && notices_->insert(notice).second) {
        Log("note " + notice);
    }
    return opened;
}

void TranscriptPort::Close() {
    if (port_->IsOpen()) {
        Log("close");
    }
    port_->Close();
}

void TranscriptPort::Write(const char* bytes, std::size_t count) {
    Log("> " + QuotedBytes(std::string_view(bytes, count)));
    Logged([&] { port_->Write(bytes, count); });
}

std::size_t TranscriptPort::Read(char* buffer, std::size_t count) {
    const std::size_t got = Logged([&] { return port_->Read(buffer, count); });
    if (got > 0) {
        Log("< " + QuotedBytes(std::string_view(buffer, std::min(got, count))));
    }
    return got;
}

std::size_t TranscriptPort::BytesWaiting() {
    return Logged([&] { return port_->BytesWaiting(); });
}

void TranscriptPort::PurgeReceive() {
    if (port_->IsOpen()) {
        Log("purge");
    }
    port_->PurgeReceive();
}

void TranscriptPort::PurgeTransmit() {
    port_->PurgeTransmit();
}

void TranscriptPort::ConfirmDelivery() {
    if (port_->IsOpen()) {
        Log("confirm delivery");
    }
    Logged([&] { port_->ConfirmDelivery(); });
}

LinkTiming TranscriptPort::Link() const {
    const LinkTiming link = port_->Link();
    if (link != loggedLink_) {
        loggedLink_ = link;
        Log("link round trip " + std::to_string(link.roundTrip.count()) + " ms, margin " +
            std::to_string(link.Margin().count()) + " ms");
    }
    return link;
}

SerialPortFactory TranscriptPortFactory(SerialPortFactory inner, std::ostream& log,
                                        const Clock& clock) {
    return [inner = std::move(inner), &log, &clock, start = clock.Now(),
            notices = std::make_shared<TranscriptPort::LoggedNotices>()] {
        return std::make_unique<TranscriptPort>(inner(), log, clock, start, notices);
    };
}

}  // namespace telvar
