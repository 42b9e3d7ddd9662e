#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>

namespace telvar {

// Port failure causes; the message of cause c is string 23210 + c.
enum SerialCause : std::int32_t {
    kModemErrorFlag = -1,  // not a port failure: a reply held "ERROR"
    kCauseNone = 0,
    kCauseCannotOpen = 1,
    kCauseBreak = 2,
    kCauseRxTimeout = 3,
    kCauseCtsTimeout = 4,
    kCauseDsrTimeout = 5,
    kCauseRlsdTimeout = 6,
    kCauseFrame = 7,
    kCauseParity = 8,
    kCauseOverrun = 9,
    kCauseRxOverflow = 10,
    kCauseTxFull = 11,
    kCauseUnexpectedQuit = 12,
    kCauseIoError = 13,
    kCauseModeError = 14,
    kCauseUnknown = 15,
};

// Whether the cause is an error in the received data (parity, framing, overrun, a break or a
// full receive buffer) rather than a failure of the port itself.
constexpr bool IsLineErrorCause(std::int32_t cause) {
    return cause == kCauseParity || cause == kCauseFrame || cause == kCauseOverrun ||
           cause == kCauseBreak || cause == kCauseRxOverflow;
}

// What kind of failure a port met, on any kind of port. Callers decide by the kind (whether
// another try may succeed), never by the message, which the port makes from it.
enum class PortFailureKind {
    kNone,
    kBusyLocal,     // another program holds the device
    kBusyServer,    // the device server serves another client
    kRefused,       // the device server refused the connection
    kNoAnswer,      // nothing answered in time: a device server, its name server, a held line
    kLineError,     // errors in the received data
    kHangUp,        // the device or the device server's connection went away
    kNotFound,      // no such device or host, or no device assigned to the name
    kBadSetting,    // a line setting, or a way of reaching the port, that it does not take
    kNoPermission,  // the user may not open the device
    kFlooded,  // the device server kept sending telnet negotiation and read none of the answers
    kOther,    // anything else: not a serial device, ...
};

// Whether a failure of this kind may pass by itself, so that another try may succeed.
constexpr bool MayPassOnAnotherTry(PortFailureKind kind) {
    switch (kind) {
        case PortFailureKind::kBusyLocal:
        case PortFailureKind::kBusyServer:
        case PortFailureKind::kRefused:
        case PortFailureKind::kNoAnswer:
        case PortFailureKind::kLineError:
        case PortFailureKind::kHangUp:
            return true;
        default:
            return false;
    }
}

// The kind a failure of the port operations has by its cause: a line error, or a hang-up (an
// I/O error or the end of the file).
PortFailureKind KindOfCause(std::int32_t cause);

// The kind of a write that could not finish, by the cause read from the line-error state: with
// no error there, the line did not take the bytes in time.
inline PortFailureKind KindOfWriteFailure(std::int32_t cause) {
    return cause == kCauseNone ? PortFailureKind::kNoAnswer : KindOfCause(cause);
}

// "5 s": a wait in whole seconds, rounded up, as messages give it.
std::string SecondsText(std::chrono::milliseconds waited);

// What held a write that could not finish by its time-out, for the failure's detail: "the modem
// held the line off (XOFF) for 5 s" with XON/XOFF, clear-to-send with hardware flow control.
std::string HeldWriteText(std::int32_t flowControl, std::chrono::milliseconds waited);

// A port failure: a cause and the name of the port it happened on. Operations make one per run
// and hand it to Open; the port operations throw copies of it.
class COXSerialCommException : public std::exception {
public:
    COXSerialCommException() = default;
    COXSerialCommException(std::int32_t cause, std::string portName, std::string detail = {});
    COXSerialCommException(std::int32_t cause, std::string portName, std::string detail,
                           PortFailureKind kind);

    std::int32_t cause = kCauseNone;
    std::string portName;
    // A further line for the user (why a port could not be opened, say); empty when none.
    std::string detail;
    PortFailureKind kind = PortFailureKind::kNone;

    int HelpContext() const { return 23210 + cause; }
    // The failure as data, for a log; the user's message is made above the ports from the cause.
    const char* what() const noexcept override;

private:
    mutable std::string what_;
};

}  // namespace telvar
