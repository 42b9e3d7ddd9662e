#include "line_record.h"

#include <algorithm>
#include <utility>

#include "serial/termios_open_failure.h"

namespace telvar::cli {
namespace {

class LineRecordingPort : public SerialPort {
public:
    LineRecordingPort(std::unique_ptr<SerialPort> port, LineRecord& record)
        : port_(std::move(port)), record_(record) {}

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override {
        COXSerialCommException own;
        COXSerialCommException* seen = failure != nullptr ? failure : &own;
        const bool opened = port_->Open(settings, seen);
        if (!opened) {
            record_.openFailure = *seen;
        }
        return opened;
    }
    void Close() override { port_->Close(); }
    bool IsOpen() const override { return port_->IsOpen(); }
    void Write(const char* bytes, std::size_t count) override {
        Recorded([&] { port_->Write(bytes, count); });
    }
    std::size_t Read(char* buffer, std::size_t count) override {
        const std::size_t got = Recorded([&] { return port_->Read(buffer, count); });
        record_.reads.append(buffer, got);
        return got;
    }
    std::size_t BytesWaiting() override {
        return Recorded([&] { return port_->BytesWaiting(); });
    }
    void PurgeReceive() override { port_->PurgeReceive(); }
    void PurgeTransmit() override { port_->PurgeTransmit(); }

private:
    template <class Call>
    auto Recorded(Call call) -> decltype(call()) {
        try {
            return call();
        } catch (const COXSerialCommException& failure) {
            record_.failures.push_back(failure.cause);
            throw;
        }
    }

    std::unique_ptr<SerialPort> port_;
    LineRecord& record_;
};

}  // namespace

SerialPortFactory RecordLine(SerialPortFactory inner, LineRecord& record) {
    return [inner = std::move(inner), &record]() -> std::unique_ptr<SerialPort> {
        return std::make_unique<LineRecordingPort>(inner(), record);
    };
}

std::optional<std::string> CurableCause(const LineRecord& record) {
    if (record.openFailure) {
        if (IsDeviceBusyDetail(record.openFailure->detail)) {
            return "the port was busy";
        }
        return std::nullopt;
    }
    const auto failed = [&record](auto test) {
        return std::any_of(record.failures.begin(), record.failures.end(), test);
    };
    if (failed([](std::int32_t cause) { return cause == kCauseIoError; })) {
        return "the line dropped";
    }
    if (failed([](std::int32_t cause) { return IsLineErrorCause(cause); })) {
        return "errors on the line";
    }
    if (record.reads.empty()) {
        return "no answer";
    }
    return std::nullopt;
}

}  // namespace telvar::cli
