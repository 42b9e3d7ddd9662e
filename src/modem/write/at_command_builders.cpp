#include "modem/write/at_command_builders.h"

#include <cctype>
#include <cstdint>

namespace telvar {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string FlowControlFragment(int flowControl) {
    switch (flowControl) {
        case 0:
            return "&K0";
        case 1:
            return "&K3";
        case 2:
            return "&K4";
        default:
            return {};
    }
}

// 64-bit, so that an index from a hand-edited file cannot overflow the multiplication.
std::int64_t PowerSaveSeconds(int powerSaveTimeIndex) {
    return (static_cast<std::int64_t>(powerSaveTimeIndex) + 1) * 5;
}

bool StartsWithAt(const std::string& text) {
    return text.size() >= 2 && std::toupper(static_cast<unsigned char>(text[0])) == 'A' &&
           std::toupper(static_cast<unsigned char>(text[1])) == 'T';
}

}  // namespace

std::string BuildStoredNumberCommand(const SelfDialSettings& selfDial, int slot) {
    const bool second = slot == 1;
    const std::string& number = second ? selfDial.phoneNumber2 : selfDial.phoneNumber1;
    if (number.empty()) {
        return "AT\r\n";
    }
    std::string line = second ? "AT&Z1=" : "AT&Z0=";
    line += number;
    line += kLineEnd;
    return line;
}

std::string BuildModemOptionsCommand(const ModemSettings& modem) {
    std::string line = "AT";
    if (modem.disableEcho != 0) {
        line += "E0";
    }
    if (modem.ignoreDtr != 0) {
        line += "&D0";
    }
    if (modem.ignoreCarrier != 0) {
        line += "&C0";
    }
    if (modem.disableCorrection != 0) {
        line += "\\N0%E0";
    }
    if (modem.disableCompression != 0) {
        line += "%C0%E0";
    }
    line += FlowControlFragment(ListIndex(modem.flowControl));
    if (modem.autoAnswer != 0) {
        line += "S0=" + std::to_string(modem.answerRings);
    }
    if (modem.powerSave != 0) {
        line += "S24=" + std::to_string(PowerSaveSeconds(modem.powerSaveTime));
    } else {
        line += "S24=0";
    }
    line += kLineEnd;
    return line;
}

std::string BuildModulationCommand(const ModemSettings& modem, int form) {
    std::string line = "AT+MS=";
    line += form == 2 ? "V34" : "11";
    if (modem.detectSpeed != DetectSpeed::kAuto) {
        const std::string speed = std::to_string(modem.speed);
        line += ",0," + speed + "," + speed;
    } else {
        line += ",1,300," + std::to_string(modem.maxSpeed);
    }
    line += kLineEnd;
    return line;
}

std::string BuildUserCommand(const ModemSettings& modem) {
    std::string line = StartsWithAt(modem.userString) ? "" : "AT";
    line += modem.userString;
    line += kLineEnd;
    return line;
}

}  // namespace telvar
