/*
 * Checks the translation of a serial settings record into termios flags, and the comparison of the
 * flags asked for with those a driver kept. ApplyLineSettings changes a termios in memory and
 * returns an empty string, or the reason for a refusal. LineSettingsMismatch then takes the wanted
 * and the actual termios and names the first setting that was lost. Everything runs on plain
 * values, so no terminal is needed. Rates follow a path of their own: LookupBaud tells whether a
 * rate has a termios constant or has to go through termios2.
 */
#include "serial/termios_line_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace telvar {
namespace {

// A value with every flag set and one with none, so that a setter that forgets to clear a bit
// or to set one shows on one of the two.
termios AllSet() {
    termios tios{};
    tios.c_iflag = ~tcflag_t{0};
    tios.c_oflag = ~tcflag_t{0};
    tios.c_cflag = ~tcflag_t{0};
    tios.c_lflag = ~tcflag_t{0};
    // Both differ from the zero of a fresh termios, so the raw mode test can tell whether they
    // were overwritten.
    tios.c_cc[VSTART] = 0x11;
    tios.c_cc[VSTOP] = 0x13;
    return tios;
}

termios NoneSet() {
    return termios{};
}

// Selects which of the two flag words a case looks at, since flow control is spread over both:
// RTS/CTS is in c_cflag and XON/XOFF in c_iflag.
enum class Field { kCflag, kIflag };

struct BitsCase {
    const char* label;
    COXSerialCommConfig settings;
    Field field;
    tcflag_t mask;
    tcflag_t expected;
};

void PrintTo(const BitsCase& c, std::ostream* os) {
    *os << c.label;
}

// The baud rate keeps the record's default, which has to be a supported rate, or every case built
// with this would be refused.
COXSerialCommConfig Line(std::uint8_t dataBits, std::uint8_t parity, std::uint8_t stopBits,
                         std::int32_t flow) {
    COXSerialCommConfig settings;
    settings.dataBits = dataBits;
    settings.parity = parity;
    settings.stopBits = stopBits;
    settings.flowControl = flow;
    return settings;
}

class RecordToTermiosTest : public testing::TestWithParam<BitsCase> {};

TEST_P(RecordToTermiosTest, SetsExactlyTheseBits) {
    const BitsCase& c = GetParam();
    // Each case runs from both extremes. An expected 0 proves something when starting from AllSet,
    // an expected bit when starting from NoneSet.
    for (termios tios : {AllSet(), NoneSet()}) {
        ASSERT_EQ(ApplyLineSettings(tios, c.settings), "");
        const tcflag_t flags = c.field == Field::kCflag ? tios.c_cflag : tios.c_iflag;
        EXPECT_EQ(flags & c.mask, c.expected);
    }
}

// The three bits are checked together because they only have meaning as a set: with CMSPAR, PARODD
// selects mark and its absence space; without CMSPAR the same bit selects odd or even.
constexpr tcflag_t kParityMask = PARENB | PARODD | CMSPAR;
constexpr tcflag_t kSoftwareFlow = IXON | IXOFF | IXANY;

// ErrorsMarkedNotDropped matters to the error decoding: PARMRK makes the driver put 0xFF 0x00
// before a bad byte and deliver a break as 0xFF 0x00 0x00. IGNPAR or IGNBRK would drop these,
// BRKINT would turn a break into a flush or a signal, and ISTRIP would cut the eighth bit off the
// data.
INSTANTIATE_TEST_SUITE_P(
    Mapping, RecordToTermiosTest,
    testing::Values(
        BitsCase{"SevenBits", Line(7, 0, 0, 0), Field::kCflag, CSIZE, CS7},
        BitsCase{"EightBits", Line(8, 0, 0, 0), Field::kCflag, CSIZE, CS8},
        BitsCase{"NoParity", Line(8, kParityNone, 0, 0), Field::kCflag, kParityMask, 0},
        BitsCase{"OddParity", Line(8, kParityOdd, 0, 0), Field::kCflag, kParityMask,
                 PARENB | PARODD},
        BitsCase{"EvenParity", Line(8, kParityEven, 0, 0), Field::kCflag, kParityMask, PARENB},
        BitsCase{"MarkParity", Line(8, kParityMark, 0, 0), Field::kCflag, kParityMask,
                 PARENB | PARODD | CMSPAR},
        BitsCase{"SpaceParity", Line(8, kParitySpace, 0, 0), Field::kCflag, kParityMask,
                 PARENB | CMSPAR},
        BitsCase{"OneStopBit", Line(8, 0, kOneStopBit, 0), Field::kCflag, CSTOPB, 0},
        BitsCase{"TwoStopBits", Line(8, 0, kTwoStopBits, 0), Field::kCflag, CSTOPB, CSTOPB},
        BitsCase{"NoFlowNoRtsCts", Line(8, 0, 0, kFlowNone), Field::kCflag, CRTSCTS, 0},
        BitsCase{"NoFlowNoXonXoff", Line(8, 0, 0, kFlowNone), Field::kIflag, kSoftwareFlow, 0},
        BitsCase{"HardwareFlow", Line(8, 0, 0, kFlowHardware), Field::kCflag, CRTSCTS, CRTSCTS},
        BitsCase{"HardwareFlowNoXonXoff", Line(8, 0, 0, kFlowHardware), Field::kIflag,
                 kSoftwareFlow, 0},
        BitsCase{"XonXoffBothWays", Line(8, 0, 0, kFlowXonXoff), Field::kIflag, kSoftwareFlow,
                 IXON | IXOFF},
        BitsCase{"XonXoffNoRtsCts", Line(8, 0, 0, kFlowXonXoff), Field::kCflag, CRTSCTS, 0},
        BitsCase{"LocalLineReceiverOn", Line(8, 0, 0, 0), Field::kCflag, CLOCAL | CREAD,
                 CLOCAL | CREAD},
        BitsCase{"ErrorsMarkedNotDropped", Line(8, kParityEven, 0, 0), Field::kIflag,
                 INPCK | PARMRK | IGNPAR | ISTRIP | IGNBRK | BRKINT, INPCK | PARMRK},
        BitsCase{"NoInputTranslation", Line(8, 0, 0, 0), Field::kIflag, INLCR | IGNCR | ICRNL, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// Starts from AllSet so that each of these flags has to be cleared actively. VMIN 1 with VTIME 0
// makes a blocking read wait for at least one byte, with no timer in the driver.
TEST(RawModeTest, NoEchoNoCanonicalNoSignalsNoOutputProcessing) {
    termios tios = AllSet();
    ASSERT_EQ(ApplyLineSettings(tios, COXSerialCommConfig{}), "");
    EXPECT_EQ(tios.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tios.c_oflag & OPOST, 0u);
    EXPECT_EQ(tios.c_cc[VMIN], 1);
    EXPECT_EQ(tios.c_cc[VTIME], 0);
    // The driver's XON and XOFF characters are kept.
    EXPECT_EQ(tios.c_cc[VSTART], 0x11);
    EXPECT_EQ(tios.c_cc[VSTOP], 0x13);
}

struct BaudCase {
    std::uint32_t rate;
    speed_t constant;  // B0: set through termios2
};

void PrintTo(const BaudCase& c, std::ostream* os) {
    *os << c.rate;
}

class BaudTest : public testing::TestWithParam<BaudCase> {};

TEST_P(BaudTest, UsesTheConstantOrTermios2) {
    const BaudCase& c = GetParam();
    const std::optional<TermiosBaud> baud = LookupBaud(c.rate);
    ASSERT_TRUE(baud.has_value());
    EXPECT_EQ(baud->needsTermios2, c.constant == B0);
    termios tios = NoneSet();
    // B50 is used by none of the cases, so it works as a marker. After 9600 the speed has to read
    // B9600; after 14400, which has no constant, it has to read B50 still, because that rate is
    // left for termios2 to set.
    cfsetospeed(&tios, B50);
    COXSerialCommConfig settings;
    settings.baudRate = c.rate;
    ASSERT_EQ(ApplyLineSettings(tios, settings), "");
    EXPECT_EQ(cfgetospeed(&tios), c.constant == B0 ? B50 : c.constant);
}

INSTANTIATE_TEST_SUITE_P(Rates, BaudTest,
                         testing::Values(BaudCase{300, B300}, BaudCase{1200, B1200},
                                         BaudCase{2400, B2400}, BaudCase{4800, B4800},
                                         BaudCase{9600, B9600}, BaudCase{14400, B0},
                                         BaudCase{19200, B19200}, BaudCase{28800, B0},
                                         BaudCase{33600, B0}, BaudCase{38400, B38400},
                                         BaudCase{57600, B57600}, BaudCase{115200, B115200}),
                         [](const auto& info) { return std::to_string(info.param.rate); });

struct RefusedCase {
    const char* label;
    COXSerialCommConfig settings;
    const char* reasonPart;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.label;
}

// The other fields keep their defaults, so the rate is what gets refused.
COXSerialCommConfig WithBaud(std::uint32_t rate) {
    COXSerialCommConfig settings;
    settings.baudRate = rate;
    return settings;
}

class RefusedRecordTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecordTest, SaysWhatCannotBeSet) {
    termios tios = NoneSet();
    const std::string reason = ApplyLineSettings(tios, GetParam().settings);
    // An empty reason means the record was accepted; it fails here as well, since no expected part
    // is empty.
    EXPECT_NE(reason.find(GetParam().reasonPart), std::string::npos) << reason;
}

// Rates have to match exactly: 9601 is refused although it is very close to 9600. Stop bits are a
// code and not a count, so the value 1 is refused while kOneStopBit is accepted.
INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedRecordTest,
    testing::Values(RefusedCase{"RateWithoutEntry", WithBaud(12345), "12345 bit/s"},
                    RefusedCase{"RateZero", WithBaud(0), "0 bit/s"},
                    RefusedCase{"CloseToAKnownRate", WithBaud(9601), "9601 bit/s"},
                    RefusedCase{"SixDataBits", Line(6, 0, 0, 0), "data bits"},
                    RefusedCase{"ParityFive", Line(8, 5, 0, 0), "Parity"},
                    RefusedCase{"OneAndAHalfStopBits", Line(8, 0, 1, 0), "Stop bits"},
                    RefusedCase{"FlowThree", Line(8, 0, 0, 3), "Flow control"}),
    [](const auto& info) { return std::string(info.param.label); });

// The dropped flags are taken out of the wanted settings to imitate a driver that accepts a
// request but does not keep all of it.
struct ReadBackCase {
    const char* label;
    tcflag_t droppedCflag;
    tcflag_t droppedIflag;
    bool pseudoTerminal;
    const char* expected;
};

void PrintTo(const ReadBackCase& c, std::ostream* os) {
    *os << c.label;
}

class ReadBackTest : public testing::TestWithParam<ReadBackCase> {};

TEST_P(ReadBackTest, NamesTheFirstSettingNotKept) {
    const ReadBackCase& c = GetParam();
    termios wanted = NoneSet();
    // Seven bits, even parity, two stop bits and RTS/CTS each need bits that can be taken away
    // again; with 8N1 and no flow control there would be little to lose.
    ASSERT_EQ(ApplyLineSettings(wanted, Line(7, kParityEven, kTwoStopBits, kFlowHardware)), "");
    termios actual = wanted;
    actual.c_cflag &= ~c.droppedCflag;
    actual.c_iflag &= ~c.droppedIflag;
    // CSIZE is a field of several bits and not a flag. Clearing it alone would select five data
    // bits, so the size a driver falls back to is put in.
    if ((c.droppedCflag & CSIZE) != 0) {
        actual.c_cflag |= CS8;
    }
    EXPECT_EQ(LineSettingsMismatch(wanted, actual, c.pseudoTerminal), c.expected);
}

// A pseudo-terminal is excused for losing data bits and parity, which it cannot keep, but not for
// losing stop bits or flow control.
INSTANTIATE_TEST_SUITE_P(
    Drivers, ReadBackTest,
    testing::Values(ReadBackCase{"AllKept", 0, 0, false, ""},
                    ReadBackCase{"DataBitsForcedToEight", CSIZE, 0, false, "data bits"},
                    ReadBackCase{"ParityDropped", PARENB, 0, false, "parity"},
                    ReadBackCase{"PtyForcesEightNoParity", CSIZE | PARENB, 0, true, ""},
                    ReadBackCase{"PtyKeepsStopBits", CSTOPB, 0, true, "stop bits"},
                    ReadBackCase{"RtsCtsDropped", CRTSCTS, 0, true, "flow control"},
                    ReadBackCase{"MarksDropped", 0, PARMRK, false, "line error reporting"}),
    [](const auto& info) { return std::string(info.param.label); });

// For 115200 two percent is 2304. A rate of 117000 is off by 1800 and passes; 117647 is off by
// 2447 and fails. A reported rate of 0 is no match.
TEST(BaudMatchesTest, AllowsTwoPercent) {
    EXPECT_TRUE(BaudMatches(9600, 9600));
    EXPECT_TRUE(BaudMatches(14400, 14401));
    EXPECT_TRUE(BaudMatches(115200, 117000));
    EXPECT_FALSE(BaudMatches(115200, 117647));
    // An 8250 with a 1.8432 MHz clock gets 38400 when asked for 33600.
    EXPECT_FALSE(BaudMatches(33600, 38400));
    EXPECT_FALSE(BaudMatches(9600, 0));
}

}  // namespace
}  // namespace telvar
