#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "fleet_report.h"
#include "link/modem_detection.h"
#include "link/port_failure_text.h"
#include "link/virtual_clock.h"
#include "modem/outcome_texts.h"
#include "provisioning/batch_record.h"
#include "provisioning/port_run.h"

namespace telvar::cli {
namespace {

const std::string kNoMicrocontroller =
    "\nNo microcontroller answered on COM2: the modem is a TELVAR-1, or it is not connected or "
    "not powered. Verify Modem Status tells which.";
const std::string kCannotOpen =
    "COM2:\nThe selected COM port is either not supported\nor is being used by another "
    "application.\nPlease select another port.";
// The failure's own message, whatever it is, is the box of a run it ended.
const std::string kHungUp = PortFailureText(
    COXSerialCommException(kCauseUnexpectedQuit, "COM2", {}, PortFailureKind::kHangUp));

RunRecord Ended(OutcomeKind kind, ModemFacts facts = {}) {
    RunRecord run;
    run.kind = kind;
    run.detected = std::move(facts);
    run.line.heard = kind != OutcomeKind::kNoAnswer;
    return run;
}

RunRecord WithStep(OutcomeKind kind, int step) {
    RunRecord run = Ended(kind);
    run.failedStep = step;
    return run;
}

RunRecord RefusedRun(ModemType chosen, DetectedKind detected) {
    RunRecord run = Ended(OutcomeKind::kRefused);
    run.refused = Refusal{chosen, detected};
    return run;
}

RunRecord OpenFailed() {
    RunRecord run = Ended(OutcomeKind::kPortFailure);
    run.openFailure =
        COXSerialCommException(kCauseCannotOpen, "COM2", {}, PortFailureKind::kBusyLocal);
    return run;
}

RunRecord HungUp() {
    RunRecord run = Ended(OutcomeKind::kPortFailure);
    run.endedBy =
        COXSerialCommException(kCauseUnexpectedQuit, "COM2", {}, PortFailureKind::kHangUp);
    return run;
}

struct ClosingCase {
    std::string name;
    RunRecord run;
    std::string write;                    // the write's closing box
    std::optional<std::string> readBack;  // the read-back's, where a read-back can end so
};

// Every way a run can end gives the write and the read-back their closing box, each said from
// the outcome alone.
TEST(OutcomeClosingBoxTest, EachKindOfEndHasItsBox) {
    const ClosingCase cases[] = {
        {"DoneTelvar1", Ended(OutcomeKind::kDone, {"TELVAR-1", "V3.21 Rev 1", std::nullopt}),
         "General Purpose Modem Configuration Loaded", std::nullopt},
        {"DoneTelvar2", Ended(OutcomeKind::kDone, {"TELVAR-2", std::nullopt, "V1.06"}),
         "Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06",
         "Self-Dialing Modem Readback Successful.\nMicrocontroller version: V1.06"},
        {"DoneTelvar3", Ended(OutcomeKind::kDone, {"TELVAR-3", std::nullopt, "V1.10"}),
         "RS485/RS422 Modem Configuration Loaded.\nMicrocontroller version: V1.10", std::nullopt},
        {"RefusedSelfDialerAsTelvar1", RefusedRun(kTelvar1, DetectedKind::kSelfDialing),
         "ERROR: Self-Dial Modem Detected. Please check the modem type on the Read Configuration "
         "Page.",
         "ERROR: Self-Dial Modem was not detected."},
        {"RefusedRs485AsTelvar2", RefusedRun(kTelvar2, DetectedKind::kRs485),
         "ERROR: Self-Dial settings cannot be written to a modem with an RS485/RS422 port.\nPlease "
         "check the modem type on the Read Configuration Page.",
         "ERROR: Self-Dial settings cannot be read from a modem with an RS485 port.\nPlease check "
         "the modem type on the Read Configuration Page."},
        {"RefusedNoneAnsweredTelvar2", RefusedRun(kTelvar2, DetectedKind::kNone),
         "ERROR: Cannot configure this Self-Dialing modem as a General Purpose Modem.\nPlease "
         "check the modem type on the Read Configuration Page." +
             kNoMicrocontroller,
         "ERROR: Self-Dial Modem was not detected." + kNoMicrocontroller},
        {"RefusedNoneAnsweredTelvar3", RefusedRun(kTelvar3, DetectedKind::kNone),
         "ERROR: Cannot configure this modem with an RS485/RS422 port as a General Purpose "
         "Modem.\nPlease check the modem type on the Read Configuration Page." +
             kNoMicrocontroller,
         "ERROR: Self-Dial Modem was not detected." + kNoMicrocontroller},
        {"ModemErrorAtStep3", WithStep(OutcomeKind::kModemError, 3),
         "ERROR(3): Modem configuration was unsuccessful.",
         "ERROR: Modem readback was unsuccessful."},
        {"NoAnswerToTheFactoryReset", WithStep(OutcomeKind::kNoAnswer, 1),
         "ERROR(1): Modem configuration was unsuccessful.",
         "ERROR: Modem readback was unsuccessful."},
        {"ModemErrorWithoutStep", Ended(OutcomeKind::kModemError),
         "ERROR: Modem configuration was unsuccessful.", "ERROR: Modem readback was unsuccessful."},
        {"NotAcknowledged", Ended(OutcomeKind::kNotAcknowledged),
         "ERROR: Modem configuration was unsuccessful.",
         "ERROR: Could not read back modem settings."},
        {"PortWouldNotOpen", OpenFailed(), kCannotOpen, kCannotOpen},
        {"PortFailureEndedTheRun", HungUp(), kHungUp, kHungUp},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteClosingMessage(c.run, "COM2"), c.write);
        if (c.readBack) {
            EXPECT_EQ(ReadBackClosingMessage(c.run, "COM2"), *c.readBack);
        }
    }
}

struct IdentificationCase {
    std::string name;
    ModemFacts facts;
    std::string text;
};

// How the modem named itself comes from what the run learnt of it, in Verify Modem Status's
// words, for every kind of modem and every part that may be missing.
TEST(OutcomeIdentificationTest, NamesTheModemFromItsFacts) {
    const IdentificationCase cases[] = {
        {"NothingAnswered", {}, "No response from a modem."},
        {"GeneralPurpose",
         {"TELVAR-1", "V3.21 Rev 1", std::nullopt},
         "General purpose modem detected.\nModem Firmware version: V3.21 Rev 1"},
        {"SelfDialer",
         {"TELVAR-2", "V3.21 Rev 1", "V1.06"},
         "Self-dialing modem (TELVAR-2) Detected.\nModem Firmware version: V3.21 Rev "
         "1\nMicrocontroller "
         "version: V1.06"},
        {"Rs485WithoutFirmware",
         {"TELVAR-3", std::nullopt, "V1.10"},
         "Industrial Modem Plus (TELVAR-3) Detected.\nModem Firmware version: "
         "Unknown\nMicrocontroller version: "
         "V1.10"},
        {"MicrocontrollerVersionUnread",
         {"TELVAR-2", std::nullopt, std::nullopt},
         "Self-dialing modem (TELVAR-2) Detected.\nError reading version information."},
    };
    for (const IdentificationCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IdentificationText(c.facts), c.text);
    }
    EXPECT_EQ(SelfDialerIdentificationText({"TELVAR-2", std::nullopt, "V1.06"}),
              "Self-dialing modem (TELVAR-2) Detected.\nMicrocontroller version: V1.06");
}

WriteCheckResult Differing() {
    WriteCheckResult check;
    check.readBackSucceeded = true;
    check.check.checked = {"Rings"};
    check.check.differences = {{"Send ID Delay", "Send ID Delay", "3 s", "2.5 s"}};
    check.check.notChecked = {{"First Phone #", "First Phone #", Unread::kNotListed}};
    return check;
}

WriteCheckResult ReadFailed() {
    WriteCheckResult check;
    check.failure = "No response from a modem.";
    return check;
}

WriteCheckResult Proven() {
    WriteCheckResult check;
    check.readBackSucceeded = true;
    check.check.checked = {"Rings"};
    return check;
}

PortOutcome Port(OutcomeKind kind, std::vector<std::string> notices, bool passed) {
    PortOutcome outcome;
    outcome.port = "COM2";
    outcome.kind = kind;
    outcome.notices = std::move(notices);
    outcome.succeeded = passed;
    return outcome;
}

PortOutcome Written() {
    PortOutcome outcome =
        Port(OutcomeKind::kDone,
             {"Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06"}, true);
    outcome.detected = {"TELVAR-2", std::nullopt, "V1.06"};
    return outcome;
}

PortOutcome WrittenOverNoise() {
    PortOutcome outcome = Written();
    outcome.line.lineError =
        COXSerialCommException(kCauseParity, "COM2", {}, PortFailureKind::kLineError);
    FailOnLineError(outcome);
    outcome.succeeded = false;
    return outcome;
}

PortOutcome WrittenAndChecked(WriteCheckResult check, bool passed) {
    PortOutcome outcome = Written();
    outcome.check = std::move(check);
    outcome.succeeded = passed;
    return outcome;
}

// A check that proved everything over a line that garbled the modem's data proves nothing.
PortOutcome CheckedOverNoise() {
    PortOutcome outcome = WrittenAndChecked(Proven(), false);
    outcome.line.lineError =
        COXSerialCommException(kCauseParity, "COM2", {}, PortFailureKind::kLineError);
    FailOnLineError(outcome);
    return outcome;
}

PortOutcome Audited(WriteCheckResult check, bool passed) {
    const bool read = check.readBackSucceeded;
    PortOutcome outcome = Port(read ? OutcomeKind::kDone : OutcomeKind::kNoAnswer, {}, passed);
    if (read) {
        outcome.identification = "General purpose modem detected.\nModem Firmware version: V3.21";
    }
    outcome.check = std::move(check);
    return outcome;
}

PortOutcome OpenFailedPort() {
    PortOutcome outcome = Port(OutcomeKind::kPortFailure, {kCannotOpen}, false);
    outcome.openFailure =
        COXSerialCommException(kCauseCannotOpen, "COM2", {}, PortFailureKind::kBusyLocal);
    return outcome;
}

struct PortTextCase {
    std::string name;
    PortOutcome outcome;
    std::string block;          // what the port says at the end of a run
    std::string outcomeWord;    // the report's and --json's "outcome"
    std::string reportMessage;  // the report's message
    std::string jsonMessage;    // --json's message
    std::string differences;    // the report's differences
    std::string notChecked;     // the report's settings not checked
};

const std::string kLoaded =
    "Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06";
const std::string kDiffers =
    "Differs: the modem does not hold this configuration.\nSend ID Delay: configuration 3 s, "
    "modem 2.5 s\nNot checked: First Phone # (not listed)";
const std::string kIdentified = "General purpose modem detected.\nModem Firmware version: V3.21";

// The CLI's closing block, the report's fields and --json's fields of a port, for every kind of
// end, all from its outcome.
TEST(OutcomePortTextTest, EachKindOfEndHasItsFields) {
    const PortTextCase cases[] = {
        {"Written", Written(), kLoaded + "\n", "succeeded", kLoaded + "\n", kLoaded, "", ""},
        {"WrittenOverNoise", WrittenOverNoise(), kLoaded + "\nCOM2:\nParity Error !\n", "failed",
         kLoaded + "\n\nCOM2:\nParity Error !", kLoaded + "\nCOM2:\nParity Error !", "", ""},
        {"WrittenAndProven", WrittenAndChecked(Proven(), true),
         kLoaded + "\nChecked: the modem holds this configuration.\n", "checked",
         kLoaded + "\n\nChecked: the modem holds this configuration.", kLoaded, "", ""},
        {"ProvenOverNoise", CheckedOverNoise(),
         kLoaded + "\nChecked: the modem holds this configuration.\nCOM2:\nParity Error !\n",
         "failed",
         kLoaded + "\n\nChecked: the modem holds this configuration.\nCOM2:\nParity Error !",
         kLoaded + "\nCOM2:\nParity Error !", "", ""},
        {"WrittenAndDiffers", WrittenAndChecked(Differing(), false),
         kLoaded + "\n" + kDiffers + "\n", "differs",
         kLoaded + "\n\nDiffers: the modem does not hold this configuration.", kLoaded,
         "Send ID Delay [Send ID Delay]: configuration 3 s, modem 2.5 s",
         "First Phone # (not listed)"},
        {"AuditDiffers", Audited(Differing(), false), kIdentified + "\n" + kDiffers + "\n",
         "differs", kIdentified + "\n\nDiffers: the modem does not hold this configuration.",
         kIdentified, "Send ID Delay [Send ID Delay]: configuration 3 s, modem 2.5 s",
         "First Phone # (not listed)"},
        {"AuditReadFailed", Audited(ReadFailed(), false),
         "Check failed: No response from a modem.\n", "failed",
         "telvar-cli: kept error\n\nCheck failed: No response from a modem.", "", "", ""},
        {"Refused",
         Port(OutcomeKind::kRefused,
              {"ERROR: Self-Dial Modem Detected. Please check the modem type on the Read "
               "Configuration Page."},
              false),
         "ERROR: Self-Dial Modem Detected. Please check the modem type on the Read Configuration "
         "Page.\n",
         "failed",
         "ERROR: Self-Dial Modem Detected. Please check the modem type on the Read Configuration "
         "Page.\n",
         "ERROR: Self-Dial Modem Detected. Please check the modem type on the Read Configuration "
         "Page.",
         "", ""},
        {"ModemErrorWithTheReplyBox",
         Port(OutcomeKind::kModemError,
              {"ERROR(1): Modem configuration was unsuccessful.", "No response."}, false),
         "ERROR(1): Modem configuration was unsuccessful.\nNo response.\n", "failed",
         "ERROR(1): Modem configuration was unsuccessful.\nNo response.\n",
         "ERROR(1): Modem configuration was unsuccessful.\nNo response.", "", ""},
        {"PortWouldNotOpen", OpenFailedPort(), kCannotOpen + "\n", "failed", kCannotOpen + "\n",
         kCannotOpen, "", ""},
    };
    VirtualClock clock;
    for (PortTextCase c : cases) {
        SCOPED_TRACE(c.name);
        c.outcome.errors = "telvar-cli: kept error\n";
        EXPECT_EQ(FormatPortBlocks(std::span(&c.outcome, 1), false), c.block);
        EXPECT_EQ(OutcomeText(c.outcome), c.outcomeWord);

        const ReportRow row =
            ReportRowOf(FleetPort{{"COM2", {}}, {}, {nullptr, clock}}, c.outcome, {}, "write");
        EXPECT_EQ(row.outcome, c.outcomeWord);
        EXPECT_EQ(row.message, c.reportMessage);
        EXPECT_EQ(row.differences, c.differences);
        EXPECT_EQ(row.notChecked, c.notChecked);
        EXPECT_EQ(row.modem, c.outcome.detected.modem.value_or(""));
        EXPECT_EQ(row.microcontroller, c.outcome.detected.microcontroller.value_or(""));

        const auto json = nlohmann::json::parse(FormatFleetJson(std::span(&c.outcome, 1), {}));
        const auto& port = json["ports"][0];
        EXPECT_EQ(port["outcome"], c.outcomeWord);
        EXPECT_EQ(port["success"], c.outcome.succeeded);
        EXPECT_EQ(port["message"], c.jsonMessage);
        EXPECT_EQ(port["differences"].size(), c.differences.empty() ? 0U : 1U);
    }
}

}  // namespace
}  // namespace telvar::cli
