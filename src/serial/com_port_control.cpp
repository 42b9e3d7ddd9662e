#include "serial/com_port_control.h"

#include "serial/telnet_session.h"

namespace telvar {
namespace {

// SET-CONTROL values by the setting they belong to (RFC 2217): outbound flow control 0-3,
// break 4-6, DTR 7-9, RTS 10-12, inbound flow control 13-16, and the rest one each.
int ControlGroup(std::uint32_t value) {
    if (value <= 3) {
        return 0;
    }
    if (value <= 12) {
        return static_cast<int>((value - 1) / 3);
    }
    return value <= 16 ? 4 : static_cast<int>(value);
}

std::uint8_t ParityCode(std::uint8_t parity) {
    switch (parity) {
        case kParityOdd:
            return 2;
        case kParityEven:
            return 3;
        case kParityMark:
            return 4;
        case kParitySpace:
            return 5;
        default:
            return 1;
    }
}

std::uint8_t FlowControlCode(std::int32_t flow) {
    switch (flow) {
        case kFlowHardware:
            return com_port::kHardwareFlowControl;
        case kFlowXonXoff:
            return com_port::kXonXoffFlowControl;
        default:
            return com_port::kNoFlowControl;
    }
}

std::string ParityName(std::uint32_t code) {
    static constexpr const char* kNames[] = {"(none given)", "None", "Odd",
                                             "Even",         "Mark", "Space"};
    return code < std::size(kNames) ? kNames[code] : std::to_string(code);
}

// The setting a request changes, as the user knows it.
std::string SettingName(const ComPortRequest& request) {
    switch (request.command) {
        case com_port::kSetBaudRate:
            return "the baud rate";
        case com_port::kSetDataSize:
            return "the data bits";
        case com_port::kSetParity:
            return "the parity";
        case com_port::kSetStopSize:
            return "the stop bits";
        case com_port::kSetControl:
            switch (ControlGroup(request.value)) {
                case 0:
                    return "the flow control";
                case 2:
                    return "DTR";
                case 3:
                    return "RTS";
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return "setting " + std::to_string(request.command);
}

std::string ControlValue(std::uint32_t value) {
    switch (value) {
        case com_port::kNoFlowControl:
            return "None";
        case com_port::kXonXoffFlowControl:
            return "XON/XOFF";
        case com_port::kHardwareFlowControl:
            return "Hardware";
        case 7:
        case 10:
            return "(none given)";
        case 8:
        case 11:
            return "on";
        case 9:
        case 12:
            return "off";
        default:
            return std::to_string(value);
    }
}

std::string SettingValue(std::uint8_t command, std::uint32_t value) {
    switch (command) {
        case com_port::kSetParity:
            return ParityName(value);
        case com_port::kSetStopSize:
            return value == 3 ? "1.5" : std::to_string(value);
        case com_port::kSetControl:
            return ControlValue(value);
        default:
            return std::to_string(value);
    }
}

// FLOWCONTROL-SUSPEND and FLOWCONTROL-RESUME are the command alone: "IAC SB COM-PORT-OPTION
// FLOWCONTROL-SUSPEND IAC SE". A value byte that a server adds all the same is ignored.
bool CarriesNoValue(std::uint8_t command) {
    return command == com_port::kFlowControlSuspend || command == com_port::kFlowControlResume;
}

}  // namespace

std::string EncodeComPortRequest(const ComPortRequest& request) {
    std::string payload(1, static_cast<char>(request.command));
    // The baud rate takes four bytes, in the request and in the server's answer alike.
    if (request.command % com_port::kServerAnswerOffset == com_port::kSetBaudRate) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            payload += static_cast<char>((request.value >> shift) & 0xFF);
        }
    } else {
        payload += static_cast<char>(request.value & 0xFF);
    }
    return TelnetSubnegotiation(telnet::kComPortOption, payload);
}

std::vector<ComPortRequest> LineSettingRequests(const COXSerialCommConfig& settings) {
    return {
        {com_port::kSetBaudRate, settings.baudRate},
        {com_port::kSetDataSize, settings.dataBits},
        {com_port::kSetParity, ParityCode(settings.parity)},
        {com_port::kSetStopSize, settings.stopBits == kTwoStopBits ? 2u : 1u},
        {com_port::kSetControl, com_port::kDtrOn},
        {com_port::kSetControl, com_port::kRtsOn},
        {com_port::kSetControl, FlowControlCode(settings.flowControl)},
        {com_port::kSetLineStateMask, com_port::kOverrunError | com_port::kParityError |
                                          com_port::kFramingError | com_port::kBreakDetect},
    };
}

std::optional<ComPortAnswer> ParseComPortAnswer(std::string_view payload) {
    if (payload.empty() || static_cast<std::uint8_t>(payload[0]) < com_port::kServerAnswerOffset) {
        return std::nullopt;
    }
    ComPortAnswer answer;
    answer.command = static_cast<std::uint8_t>(payload[0]) - com_port::kServerAnswerOffset;
    if (payload.size() < 2 && !CarriesNoValue(answer.command)) {
        return std::nullopt;
    }
    for (const char byte : payload.substr(1, 4)) {
        answer.value = (answer.value << 8) | static_cast<std::uint8_t>(byte);
    }
    return answer;
}

bool AnswersRequest(const ComPortAnswer& answer, const ComPortRequest& request) {
    if (answer.command != request.command) {
        return false;
    }
    return request.command != com_port::kSetControl ||
           ControlGroup(answer.value) == ControlGroup(request.value);
}

bool Refuses(const ComPortAnswer& answer, const ComPortRequest& request) {
    return request.command != com_port::kSetLineStateMask && request != kBaudRateQuery &&
           AnswersRequest(answer, request) && answer.value != request.value;
}

std::string DescribeRefusal(const ComPortRequest& request, const ComPortAnswer& answer) {
    return SettingName(request) + " " + SettingValue(request.command, request.value) +
           " (its port has " + SettingValue(answer.command, answer.value) + ")";
}

LineErrorState LineErrorsOfLineState(std::uint8_t state) {
    LineErrorState errors;
    errors.overrun = (state & com_port::kOverrunError) != 0;
    errors.parity = (state & com_port::kParityError) != 0;
    errors.framing = (state & com_port::kFramingError) != 0;
    errors.lineBreak = (state & com_port::kBreakDetect) != 0;
    return errors;
}

}  // namespace telvar
