#pragma once

#include <cstdint>
#include <string>

namespace telvar {

enum SerialParity : std::uint8_t {
    kParityNone = 0,
    kParityOdd = 1,
    kParityEven = 2,
    kParityMark = 3,
    kParitySpace = 4,
};

enum SerialStopBits : std::uint8_t {
    kOneStopBit = 0,
    kTwoStopBits = 2,
};

enum SerialFlowControl : std::int32_t {
    kFlowNone = 0,
    kFlowHardware = 1,
    kFlowXonXoff = 2,
};

// The port index of a Device setting that is no port index at all (-1, or beyond 255): Open
// refuses it as such, rather than naming a "COM256" the user never chose.
inline constexpr std::uint8_t kNoPortIndex = 255;

// The settings of one port, filled by the caller before Open. Callers change only the port
// index and the line settings; queue sizes and time-outs keep their values.
struct COXSerialCommConfig {
    std::uint8_t portIndex = 0;  // "COM1" is 0
    std::uint32_t baudRate = 9600;
    std::uint8_t dataBits = 8;
    std::uint8_t parity = kParityNone;
    std::uint8_t stopBits = kOneStopBit;
    std::int32_t flowControl = kFlowNone;
    std::uint32_t receiveQueueSize = 4096;
    std::uint32_t transmitQueueSize = 4096;
    std::uint32_t writeTimeoutMs = 5000;
    std::uint32_t readTimeoutMs = 5000;

    // "COM1" ... "COM9" as the user knows the port.
    std::string PortName() const {
        return portIndex == kNoPortIndex ? "Device" : "COM" + std::to_string(portIndex + 1);
    }
};

}  // namespace telvar
