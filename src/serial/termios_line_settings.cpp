/*
 * Translates a port's configuration record into termios bits and compares them with what a driver
 * reports back. ApplyLineSettings runs the setters in turn, stops at the first value that cannot
 * be set, and then adds raw mode, error marks and the speed. It works only on the struct in
 * memory; handing that to the driver is the caller's step. LineSettingsMismatch and BaudMatches
 * then judge the values read back.
 */
#include "serial/termios_line_settings.h"

#include <array>
#include <utility>

namespace telvar {
namespace {

// B0 as a real speed means hang up, so needsTermios2 has to be checked before the constant is
// used.
constexpr auto kRates = std::to_array<std::pair<std::uint32_t, TermiosBaud>>({
    {300, {B300, false}},
    {1200, {B1200, false}},
    {2400, {B2400, false}},
    {4800, {B4800, false}},
    {9600, {B9600, false}},
    {14400, {B0, true}},
    {19200, {B19200, false}},
    {28800, {B0, true}},
    {33600, {B0, true}},
    {38400, {B38400, false}},
    {57600, {B57600, false}},
    {115200, {B115200, false}},
});

constexpr tcflag_t kParityBits = PARENB | PARODD | CMSPAR;
constexpr tcflag_t kSoftwareFlowBits = IXON | IXOFF | IXANY;

bool SameBits(tcflag_t wanted, tcflag_t actual, tcflag_t mask) {
    return (wanted & mask) == (actual & mask);
}

}  // namespace

std::optional<TermiosBaud> LookupBaud(std::uint32_t rate) {
    for (const auto& [known, baud] : kRates) {
        if (known == rate) {
            return baud;
        }
    }
    return std::nullopt;
}

void MakeRaw(termios& tios) {
    // Left on, these would alter or swallow received bytes: ICRNL turns 0D into 0A, and IGNCR
    // drops it. The software flow bits are not touched here because SetFlowControl decides them.
    tios.c_iflag &= ~(IGNBRK | BRKINT | ISTRIP | INLCR | IGNCR | ICRNL | IMAXBEL);
    tios.c_oflag &= ~OPOST;
    tios.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    // CLOCAL makes the line ignore carrier loss, and without CREAD nothing would be received.
    tios.c_cflag |= CLOCAL | CREAD;
    // The port is non-blocking and waits with poll; one byte makes it readable.
    tios.c_cc[VMIN] = 1;
    tios.c_cc[VTIME] = 0;
}

bool SetDataBits(termios& tios, std::uint8_t dataBits) {
    if (dataBits != 7 && dataBits != 8) {
        return false;
    }
    tios.c_cflag = (tios.c_cflag & ~CSIZE) | (dataBits == 7 ? CS7 : CS8);
    return true;
}

bool SetParity(termios& tios, std::uint8_t parity) {
    tcflag_t bits = 0;
    switch (parity) {
        case kParityNone:
            break;
        case kParityOdd:
            bits = PARENB | PARODD;
            break;
        case kParityEven:
            bits = PARENB;
            break;
        // With CMSPAR the parity bit is constant: PARODD set makes it 1 (mark), PARODD clear makes
        // it 0 (space).
        case kParityMark:
            bits = PARENB | PARODD | CMSPAR;
            break;
        case kParitySpace:
            bits = PARENB | CMSPAR;
            break;
        default:
            return false;
    }
    // All three bits are cleared first, so a change from mark to even leaves no PARODD or CMSPAR
    // behind.
    tios.c_cflag = (tios.c_cflag & ~kParityBits) | bits;
    return true;
}

bool SetStopBits(termios& tios, std::uint8_t stopBits) {
    if (stopBits != kOneStopBit && stopBits != kTwoStopBits) {
        return false;
    }
    tios.c_cflag = stopBits == kTwoStopBits ? tios.c_cflag | CSTOPB : tios.c_cflag & ~CSTOPB;
    return true;
}

bool SetFlowControl(termios& tios, std::int32_t flowControl) {
    // Both methods are switched off before one is chosen, so they never end up combined. An
    // unknown value therefore returns false with flow control already off in tios.
    tios.c_cflag &= ~CRTSCTS;
    tios.c_iflag &= ~kSoftwareFlowBits;
    switch (flowControl) {
        case kFlowNone:
            return true;
        case kFlowHardware:
            // RTS/CTS only. Linux has no DTR/DSR handshake and no data-set-ready sensitivity,
            // so DTR simply stays raised and DSR is not watched.
            tios.c_cflag |= CRTSCTS;
            return true;
        case kFlowXonXoff:
            // The XON and XOFF characters stay as the driver reports them (VSTART, VSTOP).
            tios.c_iflag |= IXON | IXOFF;
            return true;
        default:
            return false;
    }
}

void EnableErrorMarks(termios& tios) {
    tios.c_iflag |= INPCK | PARMRK;
    // IGNPAR would discard damaged bytes before they could be marked, and IGNBRK or BRKINT would
    // drop a break or turn it into a flush or signal.
    tios.c_iflag &= ~(IGNPAR | ISTRIP | IGNBRK | BRKINT);
}

// The setters write straight into tios, so after a non-empty result it may be partly changed.
std::string ApplyLineSettings(termios& tios, const COXSerialCommConfig& settings) {
    const std::optional<TermiosBaud> baud = LookupBaud(settings.baudRate);
    if (!baud) {
        return "The rate of " + std::to_string(settings.baudRate) + " bit/s is not supported.";
    }
    if (!SetDataBits(tios, settings.dataBits)) {
        return std::to_string(settings.dataBits) + " data bits are not supported.";
    }
    if (!SetParity(tios, settings.parity)) {
        return "Parity " + std::to_string(settings.parity) + " is not supported.";
    }
    if (!SetStopBits(tios, settings.stopBits)) {
        return "Stop bits " + std::to_string(settings.stopBits) + " are not supported.";
    }
    if (!SetFlowControl(tios, settings.flowControl)) {
        return "Flow control " + std::to_string(settings.flowControl) + " is not supported.";
    }
    MakeRaw(tios);
    EnableErrorMarks(tios);
    // For a termios2 rate such as 14400, tios keeps the speed it came with, and the caller must
    // set the rate separately with SetTermios2Baud.
    if (!baud->needsTermios2) {
        cfsetispeed(&tios, baud->constant);
        cfsetospeed(&tios, baud->constant);
    }
    return {};
}

std::string LineSettingsMismatch(const termios& wanted, const termios& actual,
                                 bool pseudoTerminal) {
    if (!pseudoTerminal && !SameBits(wanted.c_cflag, actual.c_cflag, CSIZE)) {
        return "data bits";
    }
    // Only PARENB is left out for a pseudo-terminal; PARODD and CMSPAR must still match.
    const tcflag_t parityMask = pseudoTerminal ? (kParityBits & ~PARENB) : kParityBits;
    if (!SameBits(wanted.c_cflag, actual.c_cflag, parityMask)) {
        return "parity";
    }
    if (!SameBits(wanted.c_cflag, actual.c_cflag, CSTOPB)) {
        return "stop bits";
    }
    if (!SameBits(wanted.c_cflag, actual.c_cflag, CRTSCTS) ||
        !SameBits(wanted.c_iflag, actual.c_iflag, kSoftwareFlowBits)) {
        return "flow control";
    }
    if (!SameBits(wanted.c_iflag, actual.c_iflag, INPCK | PARMRK | IGNPAR | ISTRIP)) {
        return "line error reporting";
    }
    return {};
}

bool BaudMatches(std::uint32_t requested, std::uint32_t actual) {
    // Subtracting the smaller from the larger keeps the unsigned result from wrapping, and 64 bits
    // leave room for the product below. For 9600 the largest accepted difference is 192, as 192 *
    // 50 = 9600, so 9408 to 9792 pass.
    const std::uint64_t difference = requested > actual ? requested - actual : actual - requested;
    return difference * 50 <= requested;
}

}  // namespace telvar
