#pragma once

#include <optional>

namespace telvar {

// The codes of a status reply turned back into settings, the reverse of what a write sends.
// Every value of a field gives a result: codes the tables lack give the factory line.

// "Baud Rate" in bit/s; 9600 for a code outside 0-7.
int BaudRateFromCode(int baudCode);

// The COM page's list indexes for "Data Bits", "Parity" and "Stop Bits".
struct LineFormat {
    int dataBits;
    int parity;
    int stopBits;
    bool operator==(const LineFormat&) const = default;
};

// 8 data bits, no parity, one stop bit for a code outside 0-14.
LineFormat LineFormatFromCode(int lineFormatCode);

// The self-dial settings the flags byte carries.
struct SelfDialFlagSettings {
    int enableSelfDial;
    std::optional<int> dialOrder;  // nothing: the "Dial Order" stays as it is
    int blockUntilConnection;
    int continuousConnection;
    bool operator==(const SelfDialFlagSettings&) const = default;
};

SelfDialFlagSettings DecodeSelfDialFlags(int flags);

// "Transmit ID" from the ID mode field.
int TransmitIdFromMode(int idMode);

}  // namespace telvar
