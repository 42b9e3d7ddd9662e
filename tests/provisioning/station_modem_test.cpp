/*
 * Checks how JudgeOutcome turns a port's outcome and its report row into a verdict: passed or not,
 * an outcome word, a reason and the modem found. A table of cases covers the read-back results and
 * the runs that never got as far as a check. A separate test shows that a line error outweighs a
 * check that would pass by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "provisioning/station/station_modem.h"

namespace telvar::cli {
namespace {

// Builds a read-back result. The message is filled only when the read failed, and that text
// reappears in the expected reason "check failed: Read back failed."
WriteCheckResult Check(bool read, std::vector<std::string> checked,
                       std::vector<CheckDifference> differences = {},
                       std::vector<UncheckedSetting> notChecked = {}) {
    return {read,
            read ? "" : "Read back failed.",
            {std::move(checked), std::move(differences), std::move(notChecked)}};
}

// What the station makes of a modem's run: whether the row is proven, and the reason it shows
// on the bench port when not.
TEST(StationModemTest, JudgesEachRunAsTheRowsProof) {
    // Beside a checked setting this one makes the row "partly checked"; with nothing checked it
    // makes it "not checked", which fails even when not strict.
    const UncheckedSetting unlisted{"User String", "User String", Unread::kUsersOwnCommand};
    const CheckDifference number{"Phone Number1", "First Phone #", "5550001", "999"};
    struct Case {
        const char* name;
        // Empty when the run ended before any read-back, as with a wrong or silent modem.
        std::optional<WriteCheckResult> check;
        std::string modem;
        std::string message;
        std::string differences;
        // Turns a partly checked row from a pass into a failure; the outcome word stays the same
        // and also becomes the reason.
        bool strict;
        bool passed;
        std::string outcome;
        std::string reason;
    };
    // In "differs" the row text lists two differences but the reason carries only the first. In
    // "another type" the reason is worded from the two modem types, not from the message, while
    // "no answer" passes the message on without its trailing newline. With no message at all the
    // reason falls back to "failed".
    const Case cases[] = {
        {"checked", Check(true, {"E"}), "TELVAR-2", "", "", false, true, "checked", ""},
        {"partly checked", Check(true, {"E"}, {}, {unlisted}), "TELVAR-2", "", "", false, true,
         "partly checked", ""},
        {"partly checked, strict", Check(true, {"E"}, {}, {unlisted}), "TELVAR-2", "", "", true,
         false, "partly checked", "partly checked"},
        {"nothing could be read", Check(true, {}, {}, {unlisted}), "TELVAR-2", "", "", false, false,
         "not checked", "not checked"},
        {"differs", Check(true, {"E"}, {number}), "TELVAR-2", "",
         "First Phone # [Phone Number1]: configuration 5550001, modem 999; ID Message [ID "
         "Message]: configuration A, modem B",
         false, false, "differs",
         "differs: First Phone # [Phone Number1]: configuration 5550001, modem 999"},
        {"the read-back failed", Check(false, {}), "TELVAR-2",
         "Self-Dialing Modem Configuration Loaded.\nRead back failed.", "", false, false, "failed",
         "check failed: Read back failed."},
        {"another type", std::nullopt, "TELVAR-1", "\nERROR: wrong modem type\n", "", false, false,
         "failed", "a TELVAR-1 for a TELVAR-2 row, nothing written"},
        {"no answer", std::nullopt, "", "ERROR: Could not write to modem.\n", "", false, false,
         "failed", "ERROR: Could not write to modem."},
        {"nothing said", std::nullopt, "", "", "", false, false, "failed", "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortOutcome outcome;
        outcome.check = c.check;
        // A failed read-back still counts as succeeded here, so that case can fail only through
        // the check itself.
        outcome.succeeded = c.check.has_value();
        if (!c.modem.empty()) {
            outcome.detected.modem = c.modem;
        }
        // The refusal hangs on this name, so renaming the case in the table would drop it. The
        // string_view makes this a comparison of text instead of pointers.
        if (std::string_view(c.name) == "another type") {
            outcome.kind = OutcomeKind::kRefused;
        }
        ReportRow row;
        row.message = c.message;
        row.differences = c.differences;
        const ModemResult result = JudgeOutcome(outcome, row, kTelvar2, c.strict);
        EXPECT_EQ(result.passed, c.passed);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(result.modem, c.modem);
    }
}

// A line garbled by errors fails the run whatever its check proved.
TEST(StationModemTest, ALineErrorFailsACheckedRun) {
    PortOutcome outcome;
    outcome.succeeded = false;
    // Without the line error this is the table's first case, which passes as "checked".
    outcome.check = Check(true, {"E"});
    outcome.failedOnLineError = true;
    outcome.line.lineError = COXSerialCommException(kCauseFrame, "COM2");
    ReportRow row;
    row.message = "Self-Dialing Modem Configuration Loaded.\nErrors on the line.";
    const ModemResult result = JudgeOutcome(outcome, row, kTelvar2, false);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.outcome, "failed");
    // The reason comes from the line error with its port name, not from the row's message.
    EXPECT_EQ(result.reason, "COM2: Frame Error !");
}

}  // namespace
}  // namespace telvar::cli
