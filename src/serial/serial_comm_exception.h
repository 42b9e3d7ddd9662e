#pragma once

#include <cstddef>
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

// A port failure: a cause and the name of the port it happened on. Operations make one per run
// and hand it to Open; the port operations throw copies of it.
class COXSerialCommException : public std::exception {
public:
    COXSerialCommException() = default;
    COXSerialCommException(std::int32_t cause, std::string portName, std::string detail = {});

    std::int32_t cause = kCauseNone;
    std::string portName;
    // A further line for the user (why a port could not be opened, say); empty when none.
    std::string detail;

    // The cause's message with "%1" replaced by the port name ("Unknown Name" when it is empty),
    // cut to capacity - 1 characters as a buffer of that capacity would hold it.
    std::string GetMessageText(std::size_t capacity = 256) const;
    int HelpContext() const { return 23210 + cause; }
    const char* what() const noexcept override;

private:
    mutable std::string what_;
};

// Whether the cause is an error in the received data (parity, framing, overrun, a break or a
// full receive buffer) rather than a failure of the port itself.
constexpr bool IsLineErrorCause(std::int32_t cause) {
    return cause == kCauseParity || cause == kCauseFrame || cause == kCauseOverrun ||
           cause == kCauseBreak || cause == kCauseRxOverflow;
}

}  // namespace telvar
