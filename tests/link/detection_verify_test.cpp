/*
 * Checks the whole conversation of Verify Modem Status with a scripted modem: what it writes, how
 * long it waits, when it purges, what the window shows and how the replies turn into the final
 * message. The answer to the escape picks the path, and later replies fill in or spoil the
 * versions. One table crosses that answer with the chosen modem type, which sets the line; another
 * goes through unusual replies on the default settings. The tests script the modem first, run the
 * operation once per case and compare the fixture's records afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "detection_fixture.h"
#include "modem/read/verify_modem_status.h"

namespace telvar {
namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;
using testing::StatusReply;

// The firmware text starts at the first "V" or "P" and runs to the line end, which skips the
// echoed command and the closing "OK" and leaves "V1.2.3-US". With no "P" in the answer it counts
// as revision 1.
const std::string kAti3Answer = "ATI3\r\nV1.2.3-US\r\n\r\nOK\r\n";
const std::string kFirmware = "V1.2.3-US Rev 1";

enum class Kind { kNone, kSelfDialing, kRs485 };

// The answer to the escape and all that should follow from it. Waits are listed for both line
// speeds, because the general-purpose path waits longer at 2400 bit/s.
struct KindCase {
    std::string name;
    Kind kind;
    std::string escapeAnswer;
    Strings writes;
    // With the COM page at 2400 bit/s, which only a TELVAR-1 run opens with.
    Ints waitsAt2400;
    Ints waitsAt9600;
    Strings captionsAndRanges;
    std::string message;
};

// GoogleTest picks this up by argument-dependent lookup, so that failures show the row's name and
// not the bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

const Strings kDetectionWrites = {"+++", "@", "@", "@"};
// Five waits for four writes: 1200 ms after "+++", 500 after each "@" and one more 500 before the
// next command, 3200 ms in all.
const Ints kDetectionWaits = {1200, 500, 500, 500, 500};

// Takes the first list by value and extends that copy, so the shared constants stay as they are.
// The type of the first argument also chooses between the two overloads when the second is a
// braced list.
Strings Concat(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Ints Concat(Ints a, const Ints& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 250 ms after "M", then 1000 + 1000 + 1500 after "X", then 250 after "ATI3". Both kinds with a
// microcontroller share this part. It must stay above the lists built from it, as these are
// initialized in order of definition.
const Ints kMicrocontrollerWaits = {250, 1000, 1000, 1500, 250};
// The added part is the second call and the reset: 1200 before the first "@", 500 after each of
// the first two, 250 + 250 after the third, and 1000 + 250 after "R".
const Ints kRs485Waits = Concat(kMicrocontrollerWaits, {1200, 500, 500, 250, 250, 1000, 250});

// Only the general-purpose row has different waits for the two speeds: 900 and 930 ms at 2400
// bit/s where 9600 has 750 twice. The microcontroller rows repeat one list, so their waits must
// not depend on the line.
const KindCase kKindCases[] = {
    {"GeneralPurpose",
     Kind::kNone,
     "",
     Concat(kDetectionWrites, {"\r\n", "ATI3\r\n"}),
     Concat(kDetectionWaits, {900, 250, 930, 250}),
     Concat(kDetectionWaits, {750, 250, 750, 250}),
     {"range 3", "caption Detecting Modem Type...", "caption Reading Version Information...",
      "range 2"},
     "General purpose modem detected.\nModem Firmware version: " + kFirmware},
    {"SelfDialing",
     Kind::kSelfDialing,
     "\r\nOKSD\r\n",
     Concat(kDetectionWrites, {"M", "X", "ATI3\r\n"}),
     Concat(kDetectionWaits, Concat(kMicrocontrollerWaits, {250})),
     Concat(kDetectionWaits, Concat(kMicrocontrollerWaits, {250})),
     {"range 3", "caption Detecting Modem Type...", "caption Reading Version Information...",
      "range 6"},
     "Self-dialing modem (TELVAR-2) Detected.\nModem Firmware version: " + kFirmware +
         "\nMicrocontroller version: V1.06"},
    {"Rs485",
     Kind::kRs485,
     "OKMP\r\n",
     Concat(kDetectionWrites, {"M", "X", "ATI3\r\n", "@", "@", "@", "R"}),
     Concat(kDetectionWaits, kRs485Waits),
     Concat(kDetectionWaits, kRs485Waits),
     {"range 3", "caption Detecting Modem Type...", "caption Reading Version Information...",
      "range 8"},
     "Industrial Modem Plus (TELVAR-3) Detected.\nModem Firmware version: " + kFirmware +
         "\nMicrocontroller version: V1.06"},
};

// A chosen modem type with the event its opening should log. TELVAR-1 takes the line from the COM
// page, the others a fixed one at 9600 bit/s; the port number comes from the page in all three.
struct LineCase {
    std::string name;
    ModemType modemType;
    std::string openEvent;  // the line the port is opened with
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// COM page: COM4, 2400 bit/s, even parity, 7 data bits, 2 stop bits, hardware flow control.
const LineCase kLineCases[] = {
    {"Telvar1", kTelvar1, "open COM4 2400 7 2 2 1"},
    {"Telvar2", kTelvar2, "open COM4 9600 8 0 0 0"},
    {"Telvar3", kTelvar3, "open COM4 9600 8 0 0 0"},
};

// The chosen type and the kind that answers vary independently, so a wrong choice in the wizard
// must change the line but not the writes or the message.
class VerifyKindTest : public testing::DetectionFixture,
                       public ::testing::WithParamInterface<std::tuple<KindCase, LineCase>> {};

TEST_P(VerifyKindTest, SendsWaitsShowsAndReportsAsTheKindAndLineDemand) {
    const auto& [kind, line] = GetParam();
    app.readConfig.modemType = line.modemType;
    // The device number counts from zero: 3 is COM4.
    app.comSetup.committed = {
        3, 2400, Parity::kEven, DataBits::kSeven, StopBits::kTwo, FlowControl::kHardware};
    modem.escapeAnswer = kind.escapeAnswer;
    modem.statusReply = StatusReply(1, 6);
    modem.ati3Answer = kAti3Answer;
    modem.lineEndAnswer = "\r\nOK\r\n";
    modem.exitAnswer = "OK\r\n";
    modem.resetAnswer = "OK\r\n";

    EXPECT_TRUE(VerifyModemStatus(app.GetConfiguration(), Seams()).Succeeded());

    // The port, window and message recorders share one log, so this also proves that the port is
    // opened before the window is shown.
    EXPECT_EQ(log.front(), line.openEvent);
    EXPECT_EQ(port.writes, kind.writes);
    // The chosen type decides which list applies, as it alone sets the speed; the kind that
    // answers does not.
    EXPECT_EQ(WaitsMs(), line.modemType == kTelvar1 ? kind.waitsAt2400 : kind.waitsAt9600);
    EXPECT_EQ(CaptionsAndRanges(), kind.captionsAndRanges);
    ExpectEndedWith(kind.message);
}

INSTANTIATE_TEST_SUITE_P(KindsAndLines, VerifyKindTest,
                         ::testing::Combine(::testing::ValuesIn(kKindCases),
                                            ::testing::ValuesIn(kLineCases)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" +
                                    std::get<1>(info.param).name;
                         });

// Purges: before the escape and before each reply the protocol wants fresh; the RS422/485 kind
// reads what "X" left behind without purging it first.
using VerifyPurgeTest = testing::DetectionFixture;

// Both kinds purge twice in all, so the count cannot tell them apart. The test therefore looks at
// the stretch between "X" and "ATI3".
TEST_F(VerifyPurgeTest, SelfDialingPurgesBeforeReadingWhatExitLeftButRs485DoesNot) {
    for (const std::string answer : {"OKSD", "OKMP"}) {
        log.clear();
        // Assigns to the existing modem, so the port's responder, which reaches it through the
        // fixture, stays valid. Port and clock keep their records from the first round, which is
        // why only the cleared log is examined.
        modem = {};
        modem.escapeAnswer = answer;
        // The reply must be whole: after a bad one neither "X" nor "ATI3" is sent, and the
        // positions below would be -1.
        modem.statusReply = StatusReply(1, 6);
        modem.ati3Answer = kAti3Answer;
        VerifyModemStatus(app.GetConfiguration(), Seams());
        const Strings purges = testing::EventsWithPrefix(log, "purge");
        EXPECT_EQ(purges.size(), 2u) << answer;
        const int exitAt = testing::IndexOf(log, "write X");
        // The log writes line ends as visible escapes, hence the doubled backslashes.
        const int ati3At = testing::IndexOf(log, "write ATI3\\r\\n");
        // std::find returns the end of its range when nothing matches, here the position of
        // "ATI3", so any other result means a purge in between.
        const bool purgedBetween = std::find(log.begin() + exitAt, log.begin() + ati3At,
                                             "purge rx") != log.begin() + ati3At;
        EXPECT_EQ(purgedBetween, answer == "OKSD") << answer;
    }
}

struct MessageCase {
    std::string name;
    std::string escapeAnswer;
    // Read as "M=", 160 digits, then two hex digits each for the major and minor version. Bytes
    // 0x1F and 0x63 show in decimal, as "V31.99".
    std::string statusReply;
    // A "P" anywhere means revision 2, even on a later line than the version. A zero byte ends the
    // text, so a version behind it is not found.
    std::string ati3Answer;
    std::string message;
    // True once the escape's answer names a kind or the "ATI3" answer holds firmware text; an
    // unreadable status reply does not change that.
    bool modemAnswered;
    Strings writes;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kSd = "Self-dialing modem (TELVAR-2) Detected.\n";
const std::string kMp = "Industrial Modem Plus (TELVAR-3) Detected.\n";
const Strings kSdWrites = Concat(kDetectionWrites, {"M", "X", "ATI3\r\n"});
const Strings kMpWrites = Concat(kDetectionWrites, {"M", "X", "ATI3\r\n", "@", "@", "@", "R"});
// Also the writes of a run without any modem: silence after the escape looks like a
// general-purpose modem until the answer to "ATI3" decides.
const Strings kGpWrites = Concat(kDetectionWrites, {"\r\n", "ATI3\r\n"});

// Rows that hold a zero byte give the length explicitly, since a plain literal would end there.
// "01\0" and "6" are separate literals because "\06" would be read as a single octal escape. A bad
// status reply ends a self-dialing run right after "M", with no "X" and no "ATI3". In "M\r\nxx"
// the lone "M" is not the marker, so the search has to go on to the "M=" behind it.
const MessageCase kMessageCases[] = {
    {"BothAnswersMeanSelfDialingHere", "OKMP\r\nOKSD\r\n", StatusReply(1, 6), kAti3Answer,
     kSd + "Modem Firmware version: " + kFirmware + "\nMicrocontroller version: V1.06", true,
     kSdWrites},
    {"ErrorSdCounts", "ERRORSD\r\n", StatusReply(1, 6), kAti3Answer,
     kSd + "Modem Firmware version: " + kFirmware + "\nMicrocontroller version: V1.06", true,
     kSdWrites},
    {"ErrorMpCounts", "ERRORMP\r\n", StatusReply(1, 6), kAti3Answer,
     kMp + "Modem Firmware version: " + kFirmware + "\nMicrocontroller version: V1.06", true,
     kMpWrites},
    {"LowerCaseIsNoAnswer", "oksd\r\n", "", kAti3Answer,
     "General purpose modem detected.\nModem Firmware version: " + kFirmware, true, kGpWrites},
    {"NoModem", "", "", "", "No response from a modem.", false, kGpWrites},
    {"GeneralPurposeAnswerWithoutFirmwareLetters", "", "", "OK\r\n", "No response from a modem.",
     false, kGpWrites},
    {"NoAnswerToAti3AfterTheMicrocontroller", "OKSD", StatusReply(1, 6), "",
     kSd + "Modem Firmware version: Unknown\nMicrocontroller version: V1.06", true, kSdWrites},
    {"Rs485NoAnswerToAti3", "OKMP", StatusReply(2, 0), "",
     kMp + "Modem Firmware version: Unknown\nMicrocontroller version: V2.00", true, kMpWrites},
    {"Revision2Firmware", "", "", "\r\nP2.02-EU\r\nOK\r\n",
     "General purpose modem detected.\nModem Firmware version: P2.02-EU Rev 2", true, kGpWrites},
    {"PAnywhereMeansRevision2", "", "", "V1.40\r\nPlus\r\n",
     "General purpose modem detected.\nModem Firmware version: V1.40 Rev 2", true, kGpWrites},
    {"FirmwareStartsAtTheFirstLetterEitherWay", "", "", "xxP1 V2\n",
     "General purpose modem detected.\nModem Firmware version: P1 V2 Rev 2", true, kGpWrites},
    {"FirmwareRunsToTheEndWithoutLineEnd", "", "", "OK V1.1",
     "General purpose modem detected.\nModem Firmware version: V1.1 Rev 1", true, kGpWrites},
    {"TextAfterAZeroByteDoesNotCount", "", "", std::string("OK\0V1.1\r\n", 9),
     "No response from a modem.", false, kGpWrites},
    {"MinorTenShowsTwoDigits", "OKSD", StatusReply(1, 0x0A), kAti3Answer,
     kSd + "Modem Firmware version: " + kFirmware + "\nMicrocontroller version: V1.10", true,
     kSdWrites},
    {"MajorShowsInDecimal", "OKSD", StatusReply(0x1F, 0x63), kAti3Answer,
     kSd + "Modem Firmware version: " + kFirmware + "\nMicrocontroller version: V31.99", true,
     kSdWrites},
    {"MarkerAfterOtherText", "OKSD", StatusReply(1, 6, "M\r\nxx"), kAti3Answer,
     kSd + "Modem Firmware version: " + kFirmware + "\nMicrocontroller version: V1.06", true,
     kSdWrites},
    {"NoStatusReplyEndsAfterM", "OKSD", "", kAti3Answer, kSd + "Error reading version information.",
     true, Concat(kDetectionWrites, {"M"})},
    {"StatusWithoutMarker", "OKSD", "=" + std::string(170, '0'), kAti3Answer,
     kSd + "Error reading version information.", true, Concat(kDetectionWrites, {"M"})},
    {"StatusCutBeforeMinor", "OKSD", StatusReply(1, 6).substr(0, 165), kAti3Answer,
     kSd + "Error reading version information.", true, Concat(kDetectionWrites, {"M"})},
    {"StatusDigitsNotHex", "OKSD", "M=" + std::string(160, '0') + "0G06", kAti3Answer,
     kSd + "Error reading version information.", true, Concat(kDetectionWrites, {"M"})},
    {"StatusCutByZeroByte", "OKSD",
     "M=" + std::string(160, '0') +
         std::string("01\0"
                     "6",
                     4),
     kAti3Answer, kSd + "Error reading version information.", true,
     Concat(kDetectionWrites, {"M"})},
    // The RS422/485 microcontroller is called once more and reset whatever the query found.
    {"Rs485StatusErrorStillResets", "OKMP", "", kAti3Answer,
     kMp + "Error reading version information.", true,
     Concat(kDetectionWrites, {"M", "@", "@", "@", "R"})},
};

class VerifyMessageTest : public testing::DetectionFixture,
                          public ::testing::WithParamInterface<MessageCase> {};

TEST_P(VerifyMessageTest, ReportsWhatTheRepliesSay) {
    const MessageCase& c = GetParam();
    modem.escapeAnswer = c.escapeAnswer;
    modem.statusReply = c.statusReply;
    modem.ati3Answer = c.ati3Answer;
    EXPECT_EQ(VerifyModemStatus(app.GetConfiguration(), Seams()).Succeeded(), c.modemAnswered);
    // Compares the complete list, so a command sent after the run should have stopped fails the
    // test as much as a missing one.
    EXPECT_EQ(port.writes, c.writes);
    ExpectEndedWith(c.message);
}

// The row names become test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Replies, VerifyMessageTest, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace telvar
