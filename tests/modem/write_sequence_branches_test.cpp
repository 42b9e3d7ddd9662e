/*
 * Runs whole configuration writes against simulated modems and checks what each type's branch
 * sends and when, how long it waits, what progress and messages it shows, and what the modem holds
 * afterwards. A write first detects the modem, then, for the two types with a microcontroller,
 * reads its status, sends the command block, and returns to the microcontroller to send the
 * records. Expected lines come from the same builders the write uses, so these tests are about
 * order and timing and not about the text of a line. The last two tests check the outcome a write
 * returns: the refusal, the kind of ending and the failed step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "link/modem_detection.h"
#include "link/run_record.h"
#include "modem/self_dial_record.h"
#include "modem/write/at_command_builders.h"
#include "modem/write/rs485_record.h"
#include "modem/write/text_records.h"
#include "modem/write/write_sequence.h"
#include "modem_run_fixture.h"
#include "pages/configuration.h"

namespace telvar {
namespace {

using testing::Ints;
using testing::Joined;
using testing::Strings;
using testing::Sum;

const Strings kDetectionWrites = {"0 +++", "1200 @", "1700 @", "2200 @"};
// These add up to 2700 ms, which is why the first write after detection is expected at 2700 in
// each branch.
const Ints kDetectionWaits = {1200, 500, 500, 250, 250};
const Strings kDetectionStory = {"range 3", "caption Detecting Modem Type...", "steps 4",
                                 "position 0"};

// A configuration write against the simulated modems on the virtual clock.
class WriteSequenceTest : public testing::ModemRunTest {
protected:
    // A configuration with something in every line and record.
    void Configure(ModemType modemType) {
        testing::ConfigureSite(app, modemType);
        // Added to the common site settings so that the echo option and the user's own command
        // line take part in the write.
        app.modemSetup.committed.disableEcho = 1;
        app.modemSetup.committed.userString = "ATS7=60";
        app.rs485Setup.committed = {Rs485Mode::kTwoWireRs485, 5 != 0, false};
    }

    bool Write() { return testing::WriteFrom(app, Seams()); }

    // The block's lines 5 to 9 for the modulation form the modem's "ATI3" answer gives.
    Strings BuiltLines(int form) const {
        // Reads the configuration when it is called, so a test has to make its changes to the
        // settings before asking for the expected lines.
        const Configuration b = app.GetConfiguration();
        return {BuildStoredNumberCommand(b.selfDial, 0), BuildStoredNumberCommand(b.selfDial, 1),
                BuildModemOptionsCommand(b.modem), BuildModulationCommand(b.modem, form),
                BuildUserCommand(b.modem)};
    }

    // Lines with the times they go out at, the first at startMs and each then stepMs later.
    static Strings Timed(const Strings& lines, int startMs, int stepMs) {
        Strings timed;
        for (const std::string& line : lines) {
            timed.push_back(std::to_string(startMs) + " " + line);
            startMs += stepMs;
        }
        return timed;
    }
};

TEST_F(WriteSequenceTest, GeneralPurposeModemAt9600) {
    Configure(kTelvar1);
    // Replaces the site's own rate, so that W has the value the expected times below are built on.
    app.comSetup.committed.baudRate = 9600;
    // Set to a version on purpose: this modem has no microcontroller to report one, and the write
    // must reset the field to 0.
    app.selfdialSetup.firmwareVersion = 0x0105;
    StartModem(Kind(ModemKind::kTelvar1));
    EXPECT_TRUE(Write());

    // W = 750 ms; 500 ms after "ATI3"; the factory reset's answer is followed by 750 ms and a
    // purge.
    EXPECT_EQ(TimedWrites(),
              Joined(Joined(kDetectionWrites, {"2700 +++", "3900 AT&F0&W0\r\n", "5400 ATI3\r\n"}),
                     Joined(Timed(BuiltLines(1), 5900, 750), {"9650 AT&W0\r\n"})));
    // After the 2700 ms of detection: 1200 after the escape, twice 750 after the reset, 500 after
    // "ATI3", six times 750 for the lines up to the store, and a closing 250. That is 7950 more,
    // 10650 in all.
    const Ints waits =
        Joined(kDetectionWaits, {1200, 750, 750, 500, 750, 750, 750, 750, 750, 750, 250});
    EXPECT_EQ(WaitsMs(), waits);
    EXPECT_EQ(Sum(waits), 10650);
    EXPECT_EQ(ProgressStory(), Joined(kDetectionStory, {"caption Sending Modem Commands...",
                                                        "position 0", "range 8", "steps 9"}));
    ExpectMessages({"General Purpose Modem Configuration Loaded"});
    ExpectLastMessageAfterClosing(true);
    EXPECT_TRUE(AllWritten());
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0);
    // The COM page's line, on the COM page's port.
    ASSERT_TRUE(port->Settings().has_value());
    EXPECT_EQ(port->Settings()->portIndex, 2);
    EXPECT_EQ(port->Settings()->dataBits, 7);
    EXPECT_EQ(port->Settings()->parity, kParityOdd);
    EXPECT_EQ(port->Settings()->stopBits, kTwoStopBits);
    EXPECT_EQ(port->Settings()->flowControl, kFlowXonXoff);
    EXPECT_EQ(simulator->Modem().StoredNumber(0), "5551234");
    EXPECT_EQ(simulator->Modem().StoredNumber(1), "5559876");
}

// The wait after "ATI3" is 250 ms shorter than w at each rate. The values do not simply fall as
// the rate rises: 4800 and 19200 both give 790, while 9600 in the test above gives 750.
struct RateCase {
    int baudRate;
    int w;
    int afterAti3;
};

TEST_F(WriteSequenceTest, GeneralPurposeWaitsFollowTheComRate) {
    for (const RateCase& rate :
         {RateCase{300, 1990, 1740}, RateCase{1200, 1030, 780}, RateCase{2400, 870, 620},
          RateCase{4800, 790, 540}, RateCase{19200, 790, 540}}) {
        SCOPED_TRACE(rate.baudRate);
        // A new clock for each rate, so that the waits compared below belong to this write alone.
        clock = VirtualClock{};
        Configure(kTelvar1);
        app.comSetup.committed.baudRate = rate.baudRate;
        StartModem(Kind(ModemKind::kTelvar1));
        EXPECT_TRUE(Write());
        const int w = rate.w;
        EXPECT_EQ(WaitsMs(),
                  Joined(kDetectionWaits, {1200, w, w, rate.afterAti3, w, w, w, w, w, w, 250}));
        EXPECT_EQ(port->Settings()->baudRate, static_cast<std::uint32_t>(rate.baudRate));
    }
}

TEST_F(WriteSequenceTest, Rev2FirmwareGetsTheSecondModulationForm) {
    Configure(kTelvar1);
    SimOptions options = Kind(ModemKind::kTelvar1);
    options.firmwareText = kRev2FirmwareText;
    StartModem(options);
    EXPECT_TRUE(Write());
    const std::string written = port->WrittenText();
    // Both forms are looked for, since a write that sent the two of them would pass a test for the
    // second form only.
    EXPECT_NE(written.find(BuildModulationCommand(app.modemSetup.committed, 2)), std::string::npos);
    EXPECT_EQ(written.find(BuildModulationCommand(app.modemSetup.committed, 1)), std::string::npos);
}

TEST_F(WriteSequenceTest, SelfDialingModem) {
    Configure(kTelvar2);
    StartModem(Kind(ModemKind::kTelvar2));
    // The modem holds an "S" record with "Block Until Connection" and "Continuous Connection".
    simulator->Receive("@@@" + FormatSelfDialRecord({0x14, 0x14, 0x4B0, 1, 2, 0xC1, 2, 4, 7}) + "X",
                       std::chrono::milliseconds{0});
    // Drops the answers to this preparation, which the write's detection would otherwise find
    // waiting.
    simulator->DiscardOutput();
    EXPECT_TRUE(Write());

    const Configuration b = app.GetConfiguration();
    // The "S" record goes back first with bit 6 cleared (C1 -> 81); the configuration's own
    // records follow with firmware V1.06 (0x0106), which allows both optional bits.
    EXPECT_EQ(TimedWrites(),
              Joined(Joined(Joined(kDetectionWrites,
                                   {"2700 M", "2950 S0014001404B00102810204076D", "3200 X",
                                    "5700 +++", "6900 AT&F0&W0\r\n", "7650 ATI3\r\n"}),
                            Joined(Timed(BuiltLines(1), 8150, 250), {"9400 AT&W0\r\n"})),
                     {"9900 +++", "11100 @", "11600 @", "12100 @",
                      "12600 " + BuildIdRecord(b.selfDial), "12850 " + BuildAckRecord(b.selfDial),
                      "13100 " + BuildSelfDialRecord(b.selfDial, b.com, b.selfDialFirmwareVersion),
                      "13350 X", "16850 AT&W0\r\n"}));
    const Ints waits = Joined(Joined(kDetectionWaits, {250, 250, 2500, 1200, 250, 500, 500, 250,
                                                       250, 250, 250, 250, 500}),
                              {1200, 500, 500, 250, 250, 250, 250, 250, 3500, 500, 250});
    EXPECT_EQ(WaitsMs(), waits);
    // 2700 for detection, 7200 up to the second escape at 9900, and 7700 from there to the end.
    EXPECT_EQ(Sum(waits), 17600);
    EXPECT_EQ(
        ProgressStory(),
        Joined(kDetectionStory, {"caption Reading Self-Dial Information...", "range 3", "steps 3",
                                 "caption Sending Modem Commands...", "position 0", "range 16",
                                 "steps 9", "caption Initializing Self-Dial Command Mode...",
                                 "steps 4", "caption Sending Self-Dial Commands...", "steps 4"}));
    ExpectMessages({"Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06"});
    ExpectLastMessageAfterClosing(true);
    EXPECT_TRUE(AllWritten());
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0106);

    // Opened on the microcontroller's line, then again at the COM page's rate for the last line.
    EXPECT_EQ(testing::EventsWithPrefix(log, "open "), (Strings{"9600", "19200"}));
    const COXSerialCommConfig& last = *port->Settings();
    // Port and rate come from the COM page, but the framing does not: the reopened line keeps 8
    // data bits, no parity, one stop bit and no flow control, although the page asks for 7 bits
    // with odd parity.
    EXPECT_EQ(last.portIndex, 2);
    EXPECT_EQ(last.dataBits, 8);
    EXPECT_EQ(last.parity, kParityNone);
    EXPECT_EQ(last.stopBits, kOneStopBit);
    EXPECT_EQ(last.flowControl, kFlowNone);

    // What the modem now holds.
    const auto& id = simulator->Micro()->IdRecord();
    // Byte 0 holds the length, so the text starts at byte 1 and its first six characters end
    // before byte 7.
    EXPECT_EQ(std::string(id.begin() + 1, id.begin() + 7), "PUMP 7");
    // Byte 8 is the flags byte, after three two-byte delays and two single bytes. C0 is the pair
    // of optional bits, so the 81 put back at the start has been replaced by the configuration's
    // own record.
    EXPECT_EQ(simulator->Micro()->SelfDialRecord()[8], 0xC0 | 0x03);
    EXPECT_EQ(simulator->Modem().StoredNumber(0), "5551234");
}

TEST_F(WriteSequenceTest, Rs485Modem) {
    Configure(kTelvar3);
    // A leftover version from an earlier self-dialing modem. The write reads V1.06 here as well
    // and shows it, but the field must end at 0.
    app.selfdialSetup.firmwareVersion = 0x0106;
    StartModem(Kind(ModemKind::kTelvar3));
    EXPECT_TRUE(Write());

    // No record is put back after "M", and the second escape follows the store by 250 ms, where
    // the self-dialing branch waits 500. The branch ends with "R" and sends no further "AT&W0".
    EXPECT_EQ(TimedWrites(),
              Joined(Joined(Joined(kDetectionWrites, {"2700 M", "2950 X", "5450 +++",
                                                      "6650 AT&F0&W0\r\n", "7400 ATI3\r\n"}),
                            Joined(Timed(BuiltLines(1), 7900, 250), {"9150 AT&W0\r\n"})),
                     {"9400 +++", "10600 @", "11100 @", "11600 @",
                      "12100 " + BuildRS485Record(app.rs485Setup.committed, app.comSetup.committed),
                      "12350 R"}));
    const Ints waits = Joined(
        Joined(kDetectionWaits, {250, 2500, 1200, 250, 500, 500, 250, 250, 250, 250, 250, 250}),
        {1200, 500, 500, 250, 250, 250, 2500, 250});
    EXPECT_EQ(WaitsMs(), waits);
    EXPECT_EQ(Sum(waits), 15100);
    EXPECT_EQ(
        ProgressStory(),
        Joined(kDetectionStory, {"caption Reading RS485/RS422 Information...", "range 2", "steps 2",
                                 "caption Sending Modem Commands...", "position 0", "range 14",
                                 "steps 9", "caption Initializing RS485/RS422 Command Mode...",
                                 "steps 4", "caption Sending RS485/RS422 Commands...", "steps 2"}));
    ExpectMessages({"RS485/RS422 Modem Configuration Loaded.\nMicrocontroller version: V1.06"});
    EXPECT_TRUE(AllWritten());
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0);
    // Opened only once: with no closing command at the COM page's rate, the microcontroller's line
    // serves for the whole write.
    EXPECT_EQ(testing::EventsWithPrefix(log, "open "), (Strings{"9600"}));
    EXPECT_EQ(simulator->Micro()->PortRecord()[0], PortModeCode(1));
}

// The branch reads only the version; what stands before it in the reply does not matter.
TEST_F(WriteSequenceTest, Rs485ModemWhoseStatusHoldsNoSelfDialFields) {
    Configure(kTelvar3);
    SimOptions options = Kind(ModemKind::kTelvar3);
    // Spoils the settings in the status reply but leaves the version readable, so the write must
    // go through and still show V1.06.
    options.faults.status = StatusFault::kGarbledSettings;
    StartModem(options);
    EXPECT_TRUE(Write());
    ExpectMessages({"RS485/RS422 Modem Configuration Loaded.\nMicrocontroller version: V1.06"});
    EXPECT_TRUE(AllWritten());
    EXPECT_EQ(simulator->Micro()->PortRecord()[0], PortModeCode(1));
}

TEST_F(WriteSequenceTest, SameConfigurationCanBeWrittenAgainAtOnce) {
    Configure(kTelvar2);
    StartModem(Kind(ModemKind::kTelvar2));
    // Kept as a copy, to show that neither the old record read from the modem nor the version
    // found there ends up in the committed settings.
    const SelfDialSettings before = app.selfdialSetup.committed;
    EXPECT_TRUE(Write());
    // The second write meets a modem already programmed by the first and no pause between them; it
    // must end with the same message.
    EXPECT_TRUE(Write());
    EXPECT_EQ(app.selfdialSetup.committed, before);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0], messages.shown[1]);
}

}  // namespace
}  // namespace telvar

namespace telvar {
namespace {

// An empty refused means that the write has to succeed; otherwise it holds both the type chosen
// and the kind that answered. A general-purpose modem does not answer the detection, so it appears
// as kNone.
struct RefusalCase {
    std::string name;
    ModemType chosen;
    ModemKind modem;
    std::optional<Refusal> refused;
};

// A write records that it refused the modem, with the type chosen and what answered the
// detection; a write it carries out records none.
TEST_F(WriteSequenceTest, RecordsTheRefusalWithTheTypesItSaw) {
    const RefusalCase cases[] = {
        {"Telvar2ChosenNoneAnswered", kTelvar2, ModemKind::kTelvar1,
         Refusal{kTelvar2, DetectedKind::kNone}},
        {"Telvar3ChosenNoneAnswered", kTelvar3, ModemKind::kTelvar1,
         Refusal{kTelvar3, DetectedKind::kNone}},
        {"Telvar1ChosenSelfDialerAnswered", kTelvar1, ModemKind::kTelvar2,
         Refusal{kTelvar1, DetectedKind::kSelfDialing}},
        {"Telvar2ChosenRs485Answered", kTelvar2, ModemKind::kTelvar3,
         Refusal{kTelvar2, DetectedKind::kRs485}},
        {"Telvar2Written", kTelvar2, ModemKind::kTelvar2, std::nullopt},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartModem(Kind(c.modem));
        Configure(c.chosen);
        // Called directly instead of through Write(), which gives only success or failure and not
        // the outcome's details.
        const OperationOutcome outcome = WriteConfigurationToModem(app.GetConfiguration(), Seams());
        EXPECT_EQ(outcome.Succeeded(), !c.refused);
        EXPECT_EQ(outcome.refused, c.refused);
    }
}

}  // namespace
}  // namespace telvar

namespace telvar {
namespace {

// Holds complete simulator options, since here the faults make the case and not just the kind of
// modem. In these cases failedStep is filled for a modem error or a missing answer and stays empty
// for the other endings.
struct EndCase {
    std::string name;
    ModemType chosen;
    SimOptions modem;
    OutcomeKind kind;
    std::optional<int> failedStep;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture anything; they only set
// fields of the faults they are given.
SimOptions WithFault(ModemKind kind, void (*fault)(SimFaults&)) {
    SimOptions options;
    options.kind = kind;
    fault(options.faults);
    return options;
}

// A write says how it ended as data: done, refused, a modem error with the step whose answer
// failed, no answer at all, or a record the microcontroller did not acknowledge.
TEST_F(WriteSequenceTest, RecordsHowTheRunEnded) {
    // The factory reset counts as step 1 and the final store as step 7. Refusing "AT&W0" leaves
    // the reset line alone, although that line also ends in "&W0". A silent modem fails only at
    // step 1, because silence during detection is what a general-purpose modem is expected to
    // give.
    const EndCase cases[] = {
        {"Written", kTelvar1, Kind(ModemKind::kTelvar1), OutcomeKind::kDone, std::nullopt},
        {"RefusedSelfDialer", kTelvar1, Kind(ModemKind::kTelvar2), OutcomeKind::kRefused,
         std::nullopt},
        {"FactoryResetRefused", kTelvar1,
         WithFault(ModemKind::kTelvar1, [](SimFaults& f) { f.errorOn = {"AT&F"}; }),
         OutcomeKind::kModemError, 1},
        {"StoreRefused", kTelvar1,
         WithFault(ModemKind::kTelvar1, [](SimFaults& f) { f.errorOn = {"AT&W0"}; }),
         OutcomeKind::kModemError, 7},
        {"Silent", kTelvar1, WithFault(ModemKind::kTelvar1, [](SimFaults& f) { f.silent = true; }),
         OutcomeKind::kNoAnswer, 1},
        {"RecordUnacknowledged", kTelvar2,
         WithFault(ModemKind::kTelvar2, [](SimFaults& f) { f.unacknowledgedRecords = "I"; }),
         OutcomeKind::kNotAcknowledged, std::nullopt},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartModem(c.modem);
        Configure(c.chosen);
        const OperationOutcome outcome = WriteConfigurationToModem(app.GetConfiguration(), Seams());
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.failedStep, c.failedStep);
        // Only kDone counts as success; a refusal, an error, silence and a missing acknowledgement
        // all count as failure.
        EXPECT_EQ(outcome.Succeeded(), c.kind == OutcomeKind::kDone);
    }
}

}  // namespace
}  // namespace telvar
