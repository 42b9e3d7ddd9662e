#include "modem_facts.h"

#include <array>
#include <utility>

#include "link/modem_detection.h"

namespace telvar::cli {
namespace {

class ReadRecordingPort : public SerialPort {
public:
    ReadRecordingPort(std::unique_ptr<SerialPort> port, std::string& reads)
        : port_(std::move(port)), reads_(reads) {}

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override {
        return port_->Open(settings, failure);
    }
    void Close() override { port_->Close(); }
    bool IsOpen() const override { return port_->IsOpen(); }
    void Write(const char* bytes, std::size_t count) override { port_->Write(bytes, count); }
    std::size_t Read(char* buffer, std::size_t count) override {
        const std::size_t got = port_->Read(buffer, count);
        reads_.append(buffer, got);
        return got;
    }
    std::size_t BytesWaiting() override { return port_->BytesWaiting(); }
    void PurgeReceive() override { port_->PurgeReceive(); }
    void PurgeTransmit() override { port_->PurgeTransmit(); }

private:
    std::unique_ptr<SerialPort> port_;
    std::string& reads_;
};

// The rest of the line after label, when a message holds it.
std::optional<std::string> ValueAfter(std::string_view messages, std::string_view label) {
    const auto at = messages.find(label);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const auto start = at + label.size();
    return std::string(messages.substr(start, messages.find('\n', start) - start));
}

bool NamesGeneralPurposeModem(std::string_view messages) {
    constexpr std::array<std::string_view, 2> kTexts = {"General purpose modem detected",
                                                        "General Purpose Modem Configuration"};
    for (const std::string_view text : kTexts) {
        if (messages.find(text) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

ModemFacts ObservedModemFacts(std::string_view lineReads, std::string_view messages) {
    ModemFacts facts;
    switch (ClassifyDetectionReply(lineReads, DetectionOrder::kRs485First)) {
        case DetectedKind::kSelfDialing:
            facts.modem = "TELVAR-2";
            break;
        case DetectedKind::kRs485:
            facts.modem = "TELVAR-3";
            break;
        case DetectedKind::kNone:
            if (NamesGeneralPurposeModem(messages)) {
                facts.modem = "TELVAR-1";
            }
            break;
    }
    facts.firmware = ValueAfter(messages, "Modem Firmware version: ");
    if (facts.firmware == "Unknown") {
        facts.firmware.reset();
    }
    facts.microcontroller = ValueAfter(messages, "Microcontroller version: ");
    return facts;
}

SerialPortFactory RecordReads(SerialPortFactory inner, std::string& reads) {
    return [inner = std::move(inner), &reads]() -> std::unique_ptr<SerialPort> {
        return std::make_unique<ReadRecordingPort>(inner(), reads);
    };
}

}  // namespace telvar::cli
