#include "serial/serial_comm_exception.h"

#include <utility>

#include "serial/serial_comm_config.h"

namespace telvar {

PortFailureKind KindOfCause(std::int32_t cause) {
    if (IsLineErrorCause(cause)) {
        return PortFailureKind::kLineError;
    }
    switch (cause) {
        case kCauseNone:
            return PortFailureKind::kNone;
        case kCauseIoError:
        case kCauseRxTimeout:
            return PortFailureKind::kHangUp;
        default:
            return PortFailureKind::kOther;
    }
}

COXSerialCommException::COXSerialCommException(std::int32_t cause, std::string portName,
                                               std::string detail)
    : COXSerialCommException(cause, std::move(portName), std::move(detail), KindOfCause(cause)) {}

COXSerialCommException::COXSerialCommException(std::int32_t cause, std::string portName,
                                               std::string detail, PortFailureKind kind)
    : cause(cause), portName(std::move(portName)), detail(std::move(detail)), kind(kind) {}

std::string SecondsText(std::chrono::milliseconds waited) {
    return std::to_string(std::chrono::ceil<std::chrono::seconds>(waited).count()) + " s";
}

std::string HeldWriteText(std::int32_t flowControl, std::chrono::milliseconds waited) {
    switch (flowControl) {
        case kFlowXonXoff:
            return "The modem held the line off (XOFF) for " + SecondsText(waited) + ".";
        case kFlowHardware:
            return "The modem held the line off (clear to send low) for " + SecondsText(waited) +
                   ".";
        default:
            return "The line did not take the bytes within " + SecondsText(waited) + ".";
    }
}

const char* COXSerialCommException::what() const noexcept {
    try {
        what_ = (portName.empty() ? std::string("port") : portName) + ": port failure, cause " +
                std::to_string(cause) + (detail.empty() ? std::string() : ": " + detail);
    } catch (...) {
        return "serial port failure";
    }
    return what_.c_str();
}

}  // namespace telvar
