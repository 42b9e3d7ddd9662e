#include "modem/line_codes.h"

#include "pages/value_lists.h"

namespace telvar {

namespace {

// Parity names in the order of their offset within the 8 and 7 data bit groups.
constexpr std::array<std::string_view, 5> kParityOrder{"None", "Even", "Odd", "Mark", "Space"};
constexpr int kEvenOffset = 1;

int ParityOffset(std::string_view parity) {
    for (int offset = 0; offset < static_cast<int>(kParityOrder.size()); ++offset) {
        if (kParityOrder[offset] == parity) {
            return offset;
        }
    }
    return kEvenOffset;
}

}  // namespace

int BaudCode(int baudRate) {
    for (const BaudCodeEntry& entry : kBaudCodes) {
        if (entry.baudRate == baudRate) {
            return entry.code;
        }
    }
    return kDefaultBaudCode;
}

// Codes 0-5 are 8 data bits (no parity, then with parity), 6-10 are 7 data bits. The stop bits
// count only where the frame would otherwise be short: 8 bits without parity (code 1) and 7 bits
// with parity (codes 11-14).
int LineFormatCode(std::string_view dataBits, std::string_view parity, std::string_view stopBits) {
    const bool sevenBits = dataBits == "7";
    const bool twoStopBits = stopBits == "2";
    const int offset = ParityOffset(parity);
    if (!sevenBits) {
        if (offset == 0) {
            return twoStopBits ? 1 : 0;
        }
        return offset + 1;
    }
    if (offset == 0 || !twoStopBits) {
        return offset + 6;
    }
    return offset + 10;
}

int LineFormatCode(const ComSettings& com) {
    return LineFormatCode(ListText(kDataBitsList, com.dataBits), ListText(kParityList, com.parity),
                          ListText(kStopBitsList, com.stopBits));
}

}  // namespace telvar
