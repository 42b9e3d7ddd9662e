#include "serial/serial_comm_exception.h"

#include <utility>

#include "res/string_table.h"
#include "serial/serial_comm_config.h"

namespace telvar {
namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos;
         at = text.find(from, start)) {
        result.append(text.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string_view CauseText(std::int32_t cause) {
    std::string_view text = LoadString(IDS_SERIAL_NO_ERROR + cause);
    // A cause without a message of its own (a stray code) still tells the user something.
    return text.empty() ? LoadString(IDS_SERIAL_NO_ERROR + std::int32_t{kCauseUnknown}) : text;
}

}  // namespace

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

std::string COXSerialCommException::GetMessageText(std::size_t capacity) const {
    const std::string message =
        cause == kCauseNone && !detail.empty() ? std::string("%1:") : std::string(CauseText(cause));
    std::string text = ReplaceAll(message, "%1", portName.empty() ? "Unknown Name" : portName);
    if (!detail.empty()) {
        text += '\n';
        text += detail;
    }
    if (capacity == 0) {
        return {};
    }
    if (text.size() > capacity - 1) {
        text.resize(capacity - 1);
    }
    return text;
}

const char* COXSerialCommException::what() const noexcept {
    try {
        what_ = GetMessageText(std::string::npos);
    } catch (...) {
        return "serial port failure";
    }
    return what_.c_str();
}

}  // namespace telvar
