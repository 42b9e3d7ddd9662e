/*
 * Wraps the ports a run opens so that what happens on the line is noted, and afterwards judges
 * from those notes whether another try is worthwhile. RecordLine's factory gives each port it
 * makes the same LineRecord, so the notes of several opens add up. LineRecordingPort passes calls
 * on unchanged, and CurableCause then reads the record once the run is over.
 */
#include "line_record.h"

#include <algorithm>
#include <utility>

namespace telvar::cli {
namespace {

class LineRecordingPort : public SerialPort {
public:
    LineRecordingPort(std::unique_ptr<SerialPort> port, LineRecord& record)
        : port_(std::move(port)), record_(record) {}

    // Open reports its failure through the pointer, so a caller that passes null gets a local one
    // in its place and the cause is still recorded. A later open that succeeds clears an earlier
    // failure.
    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override {
        COXSerialCommException own;
        COXSerialCommException* seen = failure != nullptr ? failure : &own;
        const bool opened = port_->Open(settings, seen);
        // Only an open that the run could not get past says why it failed.
        if (opened) {
            record_.openFailure.reset();
        } else {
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
        // Appends just the bytes that arrived; a Read that throws adds a failure and no bytes.
        record_.reads.append(buffer, got);
        return got;
    }
    std::size_t BytesWaiting() override {
        return Recorded([&] { return port_->BytesWaiting(); });
    }
    void PurgeReceive() override { port_->PurgeReceive(); }
    void PurgeTransmit() override { port_->PurgeTransmit(); }
    LinkTiming Link() const override { return port_->Link(); }
    void Attend() override { port_->Attend(); }
    void ConfirmDelivery() override {
        Recorded([&] { port_->ConfirmDelivery(); });
    }

private:
    // Notes the kind of a failure and throws the same exception on, so the run sees what it would
    // see without the recording.
    template <class Call>
    auto Recorded(Call call) -> decltype(call()) {
        try {
            return call();
        } catch (const COXSerialCommException& failure) {
            record_.failures.push_back(failure.kind);
            throw;
        }
    }

    std::unique_ptr<SerialPort> port_;
    LineRecord& record_;
};

// Why another try may succeed after a failure of this kind; nothing when it may not.
std::optional<std::string> RetryReason(PortFailureKind kind) {
    if (!MayPassOnAnotherTry(kind)) {
        return std::nullopt;
    }
    switch (kind) {
        case PortFailureKind::kBusyLocal:
            return "the port was busy";
        case PortFailureKind::kBusyServer:
            return "the device server was busy";
        case PortFailureKind::kRefused:
            return "the device server refused the connection";
        case PortFailureKind::kLineError:
            return "errors on the line";
        case PortFailureKind::kHangUp:
            return "the line dropped";
        default:
            return "no answer";
    }
}

}  // namespace

SerialPortFactory RecordLine(SerialPortFactory inner, LineRecord& record) {
    // The record is held by reference, while inner is moved into the factory and called anew for
    // each port.
    return [inner = std::move(inner), &record]() -> std::unique_ptr<SerialPort> {
        return std::make_unique<LineRecordingPort>(inner(), record);
    };
}

std::optional<std::string> CurableCause(const LineRecord& record) {
    // A failed last open decides alone, whatever was read or failed before it.
    if (record.openFailure) {
        return RetryReason(record.openFailure->kind);
    }
    // The gravest failure the run met says why it failed.
    for (const PortFailureKind kind :
         {PortFailureKind::kHangUp, PortFailureKind::kLineError, PortFailureKind::kNoAnswer}) {
        // The order of the list counts, not the order of events: with kNoAnswer noted first and
        // kLineError after it, kLineError is the one found.
        if (std::find(record.failures.begin(), record.failures.end(), kind) !=
            record.failures.end()) {
            return RetryReason(kind);
        }
    }
    // A silent line counts as no answer even when no call raised a failure.
    if (record.reads.empty()) {
        return RetryReason(PortFailureKind::kNoAnswer);
    }
    return std::nullopt;
}

}  // namespace telvar::cli
