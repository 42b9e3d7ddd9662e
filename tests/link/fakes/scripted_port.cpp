#include "fakes/scripted_port.h"

#include <algorithm>
#include <cstdio>

#include "fakes/forwarding_port.h"

namespace telvar::testing {

std::string CEscape(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n";
        } else if (byte < 0x20 || byte >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            text += hex;
        } else {
            text += c;
        }
    }
    return text;
}

SerialPortFactory ScriptedPort::Factory() {
    return ForwardingFactory(*this);
}

bool ScriptedPort::Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) {
    if (open_) {
        Close();
    }
    portName_ = settings.PortName();
    if (failure != nullptr) {
        failure->cause = kCauseNone;
        failure->portName = portName_;
    }
    opens.push_back(settings);
    log_.push_back("open " + portName_ + " " + std::to_string(settings.baudRate) + " " +
                   std::to_string(settings.dataBits) + " " + std::to_string(settings.parity) + " " +
                   std::to_string(settings.stopBits) + " " + std::to_string(settings.flowControl));
    if (failOpen) {
        if (failure != nullptr) {
            failure->cause = kCauseCannotOpen;
        }
        return false;
    }
    open_ = true;
    received.clear();
    return true;
}

void ScriptedPort::Close() {
    if (!open_) {
        return;
    }
    open_ = false;
    received.clear();
    log_.push_back("close");
}

bool ScriptedPort::HungUp() const {
    return hangUpAfterWrites && static_cast<int>(writes.size()) >= *hangUpAfterWrites;
}

void ScriptedPort::Throw(std::int32_t cause) const {
    throw COXSerialCommException(cause, portName_);
}

void ScriptedPort::Write(const char* bytes, std::size_t count) {
    if (!open_) {
        return;
    }
    const std::string data(bytes, count);
    if (HungUp()) {
        log_.push_back("write failed " + CEscape(data));
        Throw(kCauseIoError);
    }
    if (failWriteNumber && *failWriteNumber == static_cast<int>(writes.size())) {
        failWriteNumber.reset();
        log_.push_back("write failed " + CEscape(data));
        Throw(failWriteCause);
    }
    writes.push_back(data);
    log_.push_back("write " + CEscape(data));
    if (responder && !HungUp()) {
        received += responder(data);
    }
}

std::size_t ScriptedPort::Read(char* buffer, std::size_t count) {
    if (!open_) {
        return 0;
    }
    if (HungUp() || readThrows) {
        Throw(kCauseIoError);
    }
    std::size_t n = std::min(count, received.size());
    if (readLimit) {
        n = std::min(n, *readLimit);
    }
    std::copy_n(received.begin(), n, buffer);
    received.erase(0, n);
    largestRead = std::max(largestRead, static_cast<int>(count));
    return n;
}

std::size_t ScriptedPort::BytesWaiting() {
    if (!open_) {
        return 0;
    }
    if (HungUp()) {
        Throw(kCauseIoError);
    }
    if (bytesWaitingThrows) {
        Throw(bytesWaitingCause);
    }
    return received.size();
}

void ScriptedPort::PurgeReceive() {
    if (!open_) {
        return;
    }
    received.clear();
    log_.push_back("purge rx");
}

void ScriptedPort::PurgeTransmit() {
    if (open_) {
        log_.push_back("purge tx");
    }
}

}  // namespace telvar::testing
