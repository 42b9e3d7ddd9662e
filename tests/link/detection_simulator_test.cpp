/*
 * Runs Verify Modem Status against a simulated modem and checks the line settings, the bytes
 * written, the moment of each write and the closing message. RunVerify builds the simulator and
 * the port on it, stores the settings in the app and starts the operation, which reaches the port
 * through a forwarding factory. The simulated port and the operation share one virtual clock, so
 * write times are exact sums of the waits before them. Two tables drive the tests: one crosses
 * modem kinds with chosen modem types, the other varies the faults and versions of the simulated
 * modem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "fakes/event_log.h"
#include "fakes/forwarding_port.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/simulated_run_records.h"
#include "link/virtual_clock.h"
#include "modem/read/verify_modem_status.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::Ints;
using testing::Joined;
using testing::Strings;

// Verify Modem Status against the simulated modems, on the virtual clock.
class VerifySimulatorTest : public ::testing::Test {
protected:
    // Runs with the COM page at COM2, 2400 bit/s, 7 data bits, odd parity, 1 stop bit, XON/XOFF.
    bool RunVerify(const SimOptions& options, ModemType modemType) {
        // The simulator has to exist before the port, which is built on it. Both are made anew
        // here, so changes to port_ before this call would be lost.
        simulator_.emplace(options);
        port_.emplace(*simulator_, clock);
        app.readConfig.modemType = modemType;
        // The first value is the device number counted from zero, so 1 is COM2.
        app.comSetup.committed = {
            1, 2400, Parity::kOdd, DataBits::kSeven, StopBits::kOne, FlowControl::kSoftware};
        return VerifyModemStatus(app.GetConfiguration(),
                                 {testing::ForwardingFactory(*port_), clock, progress, messages})
            .Succeeded();
    }

    // Each write with the virtual time it was made at, as "<ms> <bytes>".
    Strings TimedWrites() const { return testing::TimedWritesOf(*port_); }

    Ints WaitsMs() const { return testing::WaitsMsOf(clock); }

    Strings CaptionsAndRanges() const {
        Strings found;
        for (const std::string& event : log) {
            if (event.starts_with("caption ") || event.starts_with("range ")) {
                found.push_back(event);
            }
        }
        return found;
    }

    // Reads port_, so a port must have been put there first, by RunVerify or by the test itself.
    void ExpectEndedWith(const std::string& message) {
        EXPECT_EQ(messages.shown, Strings{message});
        EXPECT_FALSE(port_->IsOpen());
        EXPECT_EQ(progress.OpenWindows(), 0);
    }

    CModemWizardApp app;
    VirtualClock clock;
    testing::EventLog log;
    testing::RecordingProgressFactory progress{log};
    testing::RecordingMessages messages{log};
    // Declared before port_, so that it is destroyed after the port that uses it.
    std::optional<ModemSimulator> simulator_;
    std::optional<SimulatedSerialPort> port_;
};

// The modem's own text does not include the revision; the operation adds " Rev 1" or " Rev 2" to
// it. These constants must stay above the tables that use them, because objects in one file are
// initialized in the order of their definition.
const std::string kRev1 = std::string(kRev1FirmwareText) + " Rev 1";
const std::string kSelfDialingDetected = "Self-dialing modem (TELVAR-2) Detected.\n";
const std::string kRs485Detected = "Industrial Modem Plus (TELVAR-3) Detected.\n";

// What a run against one kind of modem should produce. Times and waits are those of a 9600 bit/s
// line; the test holds the values for 2400 bit/s itself.
struct KindCase {
    std::string name;
    ModemKind kind;
    Strings timedWritesAt9600;
    Ints waitsAt9600;
    Strings captionsAndRanges;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// Each time is the sum of the waits before it: 0, then 1200, then 500 more for each further "@".
// The two waits after the last one end detection at 3200 ms, where the next write of each kind
// falls.
const Strings kDetection = {"0 +++", "1200 @", "1700 @", "2200 @"};
const Ints kDetectionWaits = {1200, 500, 500, 500, 500};

// The times follow from the waits here too. TELVAR-1: 3200 + 750 + 250 puts "ATI3" at 4200.
// TELVAR-2: "X" follows "M" by 250 at 3450, and 1000 + 1000 + 1500 later "ATI3" goes out at 6950.
// TELVAR-3 does the same, then waits 250 + 1200 and calls again at 8400, 8900 and 9400; 250 + 250
// after the last call "R" is sent at 9900. A changed wait therefore moves every later time in its
// row.
const KindCase kKinds[] = {
    {"Telvar1",
     ModemKind::kTelvar1,
     Joined(kDetection, {"3200 \r\n", "4200 ATI3\r\n"}),
     Joined(kDetectionWaits, {750, 250, 750, 250}),
     {"range 3", "caption Detecting Modem Type...", "caption Reading Version Information...",
      "range 2"},
     "General purpose modem detected.\nModem Firmware version: " + kRev1},
    {"Telvar2",
     ModemKind::kTelvar2,
     Joined(kDetection, {"3200 M", "3450 X", "6950 ATI3\r\n"}),
     Joined(kDetectionWaits, {250, 1000, 1000, 1500, 250, 250}),
     {"range 3", "caption Detecting Modem Type...", "caption Reading Version Information...",
      "range 6"},
     kSelfDialingDetected + "Modem Firmware version: " + kRev1 +
         "\nMicrocontroller version: V1.06"},
    {"Telvar3",
     ModemKind::kTelvar3,
     Joined(kDetection,
            {"3200 M", "3450 X", "6950 ATI3\r\n", "8400 @", "8900 @", "9400 @", "9900 R"}),
     Joined(kDetectionWaits, {250, 1000, 1000, 1500, 250, 1200, 500, 500, 250, 250, 1000, 250}),
     {"range 3", "caption Detecting Modem Type...", "caption Reading Version Information...",
      "range 8"},
     kRs485Detected + "Modem Firmware version: " + kRev1 + "\nMicrocontroller version: V1.06"},
};

// The modem type chosen in the wizard and the line the port should then be opened with, in the
// types the simulated port records.
struct LineCase {
    std::string name;
    ModemType modemType;
    std::uint32_t baud;
    std::uint8_t dataBits;
    std::uint8_t parity;
    std::int32_t flow;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Only a chosen TELVAR-1 keeps the line of the COM page; the other two open at 9600 bit/s with 8
// data bits, no parity and no flow control, whatever the page says.
const LineCase kLines[] = {
    {"ChosenTelvar1", kTelvar1, 2400, 7, kParityOdd, kFlowXonXoff},
    {"ChosenTelvar2", kTelvar2, 9600, 8, kParityNone, kFlowNone},
    {"ChosenTelvar3", kTelvar3, 9600, 8, kParityNone, kFlowNone},
};

// Crosses each simulated kind with each chosen type, nine runs, since detection must report the
// modem that answers and not the one that was chosen.
class VerifySimulatorKindTest
    : public VerifySimulatorTest,
      public ::testing::WithParamInterface<std::tuple<KindCase, LineCase>> {};

TEST_P(VerifySimulatorKindTest, DetectsReportsAndKeepsTheProtocolsTiming) {
    const auto& [kind, line] = GetParam();
    SimOptions options;
    options.kind = kind.kind;
    EXPECT_TRUE(RunVerify(options, line.modemType));

    const auto& settings = port_->Settings();
    // Without this stop, settings that were never recorded would be read through an empty optional
    // below.
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->portIndex, 1);
    EXPECT_EQ(settings->baudRate, line.baud);
    EXPECT_EQ(settings->dataBits, line.dataBits);
    EXPECT_EQ(settings->parity, line.parity);
    EXPECT_EQ(settings->stopBits, kOneStopBit);
    EXPECT_EQ(settings->flowControl, line.flow);

    // Exact times are compared for all kinds at 9600 bit/s and for TELVAR-1 at 2400. Settings,
    // captions and the message are compared in each combination.
    if (line.baud == 9600) {
        EXPECT_EQ(TimedWrites(), kind.timedWritesAt9600);
        EXPECT_EQ(WaitsMs(), kind.waitsAt9600);
    } else if (kind.kind == ModemKind::kTelvar1) {
        // 2400 bit/s: factor 3, so 900 ms after the line end and 930 ms after "ATI3".
        EXPECT_EQ(TimedWrites(), Joined(kDetection, {"3200 \r\n", "4350 ATI3\r\n"}));
        // The longer first wait moves the second command: 3200 + 900 + 250 gives 4350, against
        // 4200 at 9600 bit/s.
        EXPECT_EQ(WaitsMs(), Joined(kDetectionWaits, {900, 250, 930, 250}));
    }
    EXPECT_EQ(CaptionsAndRanges(), kind.captionsAndRanges);
    ExpectEndedWith(kind.message);
}

INSTANTIATE_TEST_SUITE_P(KindsAndLines, VerifySimulatorKindTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::ValuesIn(kLines)),
                         [](const auto& info) {
                             // Gives names such as "Telvar1_ChosenTelvar2". GoogleTest needs them
                             // unique and made of letters, digits and underscores.
                             return std::get<0>(info.param).name + "_" +
                                    std::get<1>(info.param).name;
                         });

// modemAnswered is the expected result of the run. It stays true when only the version could not
// be read, because the modem itself was found.
struct AnswerCase {
    std::string name;
    SimOptions options;
    std::string message;
    bool modemAnswered;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// Lets a table row build its options in one expression. The change is applied after the kind, so
// it works on otherwise default options.
SimOptions Options(ModemKind kind, auto&& change) {
    SimOptions options;
    options.kind = kind;
    change(options);
    return options;
}

// Both call answers together count as self-dialing, even from a TELVAR-3. A refused "ATI3" costs
// only the firmware text, which becomes "Unknown", while a bad status reply replaces both version
// lines with one error line. The minor version has at least two digits: 6 shows as "V1.06" and 10
// as "V1.10".
const AnswerCase kAnswers[] = {
    {"BothCallAnswersMeanSelfDialing",
     Options(ModemKind::kTelvar3, [](SimOptions& o) { o.faults.callAnswer = CallAnswer::kBoth; }),
     kSelfDialingDetected + "Modem Firmware version: " + kRev1 + "\nMicrocontroller version: V1.06",
     true},
    {"ErrorSdDetects",
     Options(ModemKind::kTelvar2, [](SimOptions& o) { o.faults.callAnswer = CallAnswer::kError; }),
     kSelfDialingDetected + "Modem Firmware version: " + kRev1 + "\nMicrocontroller version: V1.06",
     true},
    {"ErrorMpDetects",
     Options(ModemKind::kTelvar3, [](SimOptions& o) { o.faults.callAnswer = CallAnswer::kError; }),
     kRs485Detected + "Modem Firmware version: " + kRev1 + "\nMicrocontroller version: V1.06",
     true},
    {"NoModem", Options(ModemKind::kTelvar1, [](SimOptions& o) { o.faults.silent = true; }),
     "No response from a modem.", false},
    {"Rev2Firmware",
     Options(ModemKind::kTelvar1, [](SimOptions& o) { o.firmwareText = kRev2FirmwareText; }),
     "General purpose modem detected.\nModem Firmware version: " + std::string(kRev2FirmwareText) +
         " Rev 2",
     true},
    {"Rev2FirmwareWithMicrocontroller",
     Options(ModemKind::kTelvar2, [](SimOptions& o) { o.firmwareText = kRev2FirmwareText; }),
     kSelfDialingDetected + "Modem Firmware version: " + std::string(kRev2FirmwareText) +
         " Rev 2\nMicrocontroller version: V1.06",
     true},
    {"VersionOneTen", Options(ModemKind::kTelvar2, [](SimOptions& o) { o.microMinor = 10; }),
     kSelfDialingDetected + "Modem Firmware version: " + kRev1 + "\nMicrocontroller version: V1.10",
     true},
    {"NoAnswerToAti3",
     Options(ModemKind::kTelvar2, [](SimOptions& o) { o.faults.errorOn = {"ATI"}; }),
     kSelfDialingDetected + "Modem Firmware version: Unknown\nMicrocontroller version: V1.06",
     true},
    {"NoStatusReply",
     Options(ModemKind::kTelvar2, [](SimOptions& o) { o.faults.status = StatusFault::kNoReply; }),
     kSelfDialingDetected + "Error reading version information.", true},
    {"StatusWithoutMarker",
     Options(ModemKind::kTelvar3, [](SimOptions& o) { o.faults.status = StatusFault::kNoMarker; }),
     kRs485Detected + "Error reading version information.", true},
    {"ShortStatus",
     Options(ModemKind::kTelvar2, [](SimOptions& o) { o.faults.status = StatusFault::kShort; }),
     kSelfDialingDetected + "Error reading version information.", true},
    {"MalformedStatus",
     Options(ModemKind::kTelvar3, [](SimOptions& o) { o.faults.status = StatusFault::kMalformed; }),
     kRs485Detected + "Error reading version information.", true},
};

class VerifySimulatorAnswerTest : public VerifySimulatorTest,
                                  public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(VerifySimulatorAnswerTest, ReportsWhatTheModemSays) {
    // The chosen type is TELVAR-1 in each of these runs, so they go over the 2400 bit/s line
    // whatever kind answers.
    EXPECT_EQ(RunVerify(GetParam().options, kTelvar1), GetParam().modemAnswered);
    ExpectEndedWith(GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Answers, VerifySimulatorAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return info.param.name; });

TEST_F(VerifySimulatorTest, HangUpDuringDetectionEndsWithTheIoError) {
    SimOptions options;
    options.kind = ModemKind::kTelvar2;
    // The limit counts bytes, not writes: 3 + 1 are let through.
    options.faults.hangUpAfterBytes = 4;  // "+++" and the first "@"
    EXPECT_FALSE(RunVerify(options, kTelvar2));
    ExpectEndedWith("COM2:\nI/O Error !");
}

TEST_F(VerifySimulatorTest, PortThatCannotOpenEndsBeforeAnyWindow) {
    // Set up by hand because RunVerify would replace the port and with it the open failure. The
    // app keeps its default settings, hence COM1 in the message.
    simulator_.emplace(SimOptions{});
    port_.emplace(*simulator_, clock);
    port_->SetOpenFails(true);
    EXPECT_FALSE(VerifyModemStatus(app.GetConfiguration(),
                                   {testing::ForwardingFactory(*port_), clock, progress, messages})
                     .Succeeded());
    ExpectEndedWith(
        "COM1:\nThe selected COM port is either not supported\nor is being used by another "
        "application.\nPlease select another port.");
    // IndexOf gives -1 for an event that was never logged.
    EXPECT_EQ(testing::IndexOf(log, "show"), -1);
    EXPECT_TRUE(port_->Writes().empty());
}

}  // namespace
}  // namespace telvar
