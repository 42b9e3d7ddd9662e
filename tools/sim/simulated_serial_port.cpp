#include "simulated_serial_port.h"

#include <algorithm>
#include <utility>

namespace telvar {

bool SimulatedSerialPort::Open(const COXSerialCommConfig& settings,
                               COXSerialCommException* failure) {
    portName_ = settings.PortName();
    if (failure != nullptr) {
        failure->cause = kCauseNone;
        failure->portName = portName_;
    }
    if (openFails_ || modem_.HungUp()) {
        if (failure != nullptr) {
            failure->cause = kCauseCannotOpen;
        }
        return false;
    }
    open_ = true;
    lineError_ = kCauseNone;
    ++openCount_;
    settings_ = settings;
    return true;
}

void SimulatedSerialPort::Close() {
    if (!open_) {
        return;
    }
    PurgeReceive();
    open_ = false;
    lineError_ = kCauseNone;
}

void SimulatedSerialPort::Write(const char* bytes, std::size_t count) {
    if (!open_) {
        return;
    }
    ThrowIfHungUp();
    ThrowOnLineError();
    const std::string text(bytes, count);
    writes_.push_back({clock_.Now(), text});
    if (modem_.Receive(text, clock_.Now()) < count) {
        ThrowIfHungUp();
    }
}

std::size_t SimulatedSerialPort::Read(char* buffer, std::size_t count) {
    if (!open_) {
        return 0;
    }
    ThrowIfHungUp();
    ThrowOnLineError();
    modem_.Advance(clock_.Now());
    const std::string taken = modem_.TakeOutput(count);
    std::copy(taken.begin(), taken.end(), buffer);
    return taken.size();
}

std::size_t SimulatedSerialPort::BytesWaiting() {
    if (!open_) {
        return 0;
    }
    ThrowIfHungUp();
    ThrowOnLineError();
    modem_.Advance(clock_.Now());
    return modem_.OutputWaiting();
}

void SimulatedSerialPort::PurgeReceive() {
    if (!open_) {
        return;
    }
    modem_.Advance(clock_.Now());
    modem_.DiscardOutput();
}

std::string SimulatedSerialPort::WrittenText() const {
    std::string text;
    for (const auto& write : writes_) {
        text += write.bytes;
    }
    return text;
}

void SimulatedSerialPort::ThrowIfHungUp() const {
    if (modem_.HungUp()) {
        throw COXSerialCommException(kCauseIoError, portName_);
    }
}

// Reading the error state clears it, as the failure that reports it does.
void SimulatedSerialPort::ThrowOnLineError() {
    if (const std::int32_t cause = std::exchange(lineError_, kCauseNone); cause != kCauseNone) {
        throw COXSerialCommException(cause, portName_);
    }
}

}  // namespace telvar
