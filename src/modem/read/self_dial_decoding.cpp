/*
 * Translates the codes and flags of a self-dial record into the values and list indexes of the
 * configuration's pages. The functions are independent and keep no state, and each has a defined
 * result for any int, so callers need not check a code first.
 */
#include "modem/read/self_dial_decoding.h"

#include <array>

#include "modem/line_codes.h"
#include "modem/self_dial_record.h"

namespace telvar {
namespace {

// The COM page's list indexes.
constexpr int kSevenBits = 0;
constexpr int kEightBits = 1;
constexpr int kEven = 0;
constexpr int kOdd = 1;
constexpr int kNone = 2;
constexpr int kMark = 3;
constexpr int kSpace = 4;
constexpr int kOneStop = 0;
constexpr int kTwoStop = 1;

// The same line as code 0 of the table below.
constexpr LineFormat kFactoryLine{kEightBits, kNone, kOneStop};

// By line format code.
constexpr std::array<LineFormat, 15> kLineFormats{{
    {kEightBits, kNone, kOneStop},
    {kEightBits, kNone, kTwoStop},
    {kEightBits, kEven, kOneStop},
    {kEightBits, kOdd, kOneStop},
    {kEightBits, kMark, kOneStop},
    {kEightBits, kSpace, kOneStop},
    {kSevenBits, kNone, kTwoStop},
    {kSevenBits, kEven, kOneStop},
    {kSevenBits, kOdd, kOneStop},
    {kSevenBits, kMark, kOneStop},
    {kSevenBits, kSpace, kOneStop},
    {kSevenBits, kEven, kTwoStop},
    {kSevenBits, kOdd, kTwoStop},
    {kSevenBits, kMark, kTwoStop},
    {kSevenBits, kSpace, kTwoStop},
}};

// The dial mode is a number from 0 to 15 in the low four bits, not a set of single flags. Flags of
// 0x12, for example, give mode 2.
constexpr int kDialModeBits = 0x0F;
constexpr int kDialOff = 0;
constexpr int kDialFirstOnly = 1;
constexpr int kDialSecondAfterRetries = 2;

// "Dial Order" list indexes.
constexpr int kOrderFirstOnly = 0;
// The indexes do not follow the mode numbers: mode 1 is index 0 and mode 2 is index 2, so a mode
// cannot be used as an index directly.
constexpr int kOrderAlternate = 1;
constexpr int kOrderSecondAfterRetries = 2;

constexpr int kFactoryBaudRate = 9600;

}  // namespace

int BaudRateFromCode(int baudCode) {
    for (const BaudCodeEntry& entry : kBaudCodes) {
        if (entry.code == baudCode) {
            return entry.baudRate;
        }
    }
    // A code that is not in the table reads as 9600.
    return kFactoryBaudRate;
}

LineFormat LineFormatFromCode(int lineFormatCode) {
    // The valid codes are 0 to 14. Code 14 is seven bits, space parity and two stop bits; -1 and
    // 15 both give the factory line.
    if (lineFormatCode < 0 || lineFormatCode >= static_cast<int>(kLineFormats.size())) {
        return kFactoryLine;
    }
    return kLineFormats[static_cast<std::size_t>(lineFormatCode)];
}

// Starts from dialing enabled in alternate order and lets the switch correct that. Modes 3 to 15
// have no case of their own and keep this start.
SelfDialFlagSettings DecodeSelfDialFlags(int flags) {
    SelfDialFlagSettings settings{
        .enableSelfDial = 1,
        .dialOrder = kOrderAlternate,
        .blockUntilConnection = (flags & kBlockUntilConnectionBit) != 0 ? 1 : 0,
        .continuousConnection = (flags & kContinuousConnectionBit) != 0 ? 1 : 0,
    };
    switch (flags & kDialModeBits) {
        case kDialOff:
            settings.enableSelfDial = 0;
            // An empty order tells the caller that the record says nothing about it, which index 0
            // could not.
            settings.dialOrder.reset();
            break;
        case kDialFirstOnly:
            settings.dialOrder = kOrderFirstOnly;
            break;
        case kDialSecondAfterRetries:
            settings.dialOrder = kOrderSecondAfterRetries;
            break;
        default:
            break;
    }
    return settings;
}

// Every mode other than 0 counts as on: 1 and 3 both give 1.
int TransmitIdFromMode(int idMode) {
    return idMode != 0 ? 1 : 0;
}

}  // namespace telvar
