#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serial/serial_comm_config.h"
#include "serial/termios_line_errors.h"

namespace telvar {

// The COM-PORT-OPTION of telnet (RFC 2217): the client's commands to a device server's serial
// port, and the server's answers, which carry the command number plus 100.
namespace com_port {
inline constexpr std::uint8_t kSetBaudRate = 1;
inline constexpr std::uint8_t kSetDataSize = 2;
inline constexpr std::uint8_t kSetParity = 3;
inline constexpr std::uint8_t kSetStopSize = 4;
inline constexpr std::uint8_t kSetControl = 5;
inline constexpr std::uint8_t kNotifyLineState = 6;
inline constexpr std::uint8_t kFlowControlSuspend = 8;
inline constexpr std::uint8_t kFlowControlResume = 9;
inline constexpr std::uint8_t kSetLineStateMask = 10;
inline constexpr std::uint8_t kPurgeData = 12;
inline constexpr std::uint8_t kServerAnswerOffset = 100;

// Values of SET-CONTROL.
inline constexpr std::uint8_t kNoFlowControl = 1;
inline constexpr std::uint8_t kXonXoffFlowControl = 2;
inline constexpr std::uint8_t kHardwareFlowControl = 3;
inline constexpr std::uint8_t kDtrOn = 8;
inline constexpr std::uint8_t kRtsOn = 11;

// Values of PURGE-DATA.
inline constexpr std::uint8_t kPurgeReceive = 1;
inline constexpr std::uint8_t kPurgeTransmit = 2;
inline constexpr std::uint8_t kPurgeBoth = 3;

// Bits of NOTIFY-LINESTATE and SET-LINESTATE-MASK.
inline constexpr std::uint8_t kOverrunError = 0x02;
inline constexpr std::uint8_t kParityError = 0x04;
inline constexpr std::uint8_t kFramingError = 0x08;
inline constexpr std::uint8_t kBreakDetect = 0x10;
}  // namespace com_port

// One command of the client with its value: 4 bytes for the baud rate, 1 for the others.
struct ComPortRequest {
    std::uint8_t command = 0;
    std::uint32_t value = 0;

    bool operator==(const ComPortRequest&) const = default;
};

// A server's answer: the command it answers (without the 100) and the value it reports.
struct ComPortAnswer {
    std::uint8_t command = 0;
    std::uint32_t value = 0;

    bool operator==(const ComPortAnswer&) const = default;
};

// SET-BAUDRATE with the value 0 asks what the server's port runs at and changes nothing.
inline constexpr ComPortRequest kBaudRateQuery{com_port::kSetBaudRate, 0};

// The request as telnet bytes, "IAC SB 44 command value IAC SE", 255s doubled. A command
// number above 100 gives a server's answer in the same form.
std::string EncodeComPortRequest(const ComPortRequest& request);

// What the local port sets when it opens, in the order it goes out: baud rate, data size,
// parity, stop bits, DTR and RTS raised, then the flow control (last, so that with hardware
// flow control the server's driver takes RTS over), and the line errors the server is to
// report.
std::vector<ComPortRequest> LineSettingRequests(const COXSerialCommConfig& settings);

// The payload of a COM-PORT-OPTION subnegotiation from the server; nothing when it is no
// answer (a command number below 100, or no value where the command has one). The server's
// FLOWCONTROL-SUSPEND and FLOWCONTROL-RESUME have none, and read as the value 0.
std::optional<ComPortAnswer> ParseComPortAnswer(std::string_view payload);

// Whether answer reports on the setting that request changes. SET-CONTROL carries several
// settings in one command; its value says which.
bool AnswersRequest(const ComPortAnswer& answer, const ComPortRequest& request);

// Whether the server kept what request asked for. The server answers with what its port now
// does, so any other value is a refusal. The line-state mask asks for reports only and is
// never refused, and neither is the baud rate query.
bool Refuses(const ComPortAnswer& answer, const ComPortRequest& request);

// "the parity Mark (its port has None)", for the message of a refusal.
std::string DescribeRefusal(const ComPortRequest& request, const ComPortAnswer& answer);

// The line errors of a NOTIFY-LINESTATE, as the local port reports them.
LineErrorState LineErrorsOfLineState(std::uint8_t state);

}  // namespace telvar
