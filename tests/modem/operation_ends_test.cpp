/*
 * Runs the verify, read-back, read and check operations against a simulated modem and compares the
 * OperationOutcome each returns with the ending its table row expects. A row pairs an operation
 * with the modem type the site is configured for and the modem that really answers. The loop
 * starts that modem, configures the site, empties the list of shown boxes and only then runs the
 * operation, because the outcome's notices are compared with that list. The fixture's app and
 * messages are shared by all rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "modem/check/check_verdict.h"
#include "modem/check/modem_audit.h"
#include "modem/operation_outcome.h"
#include "modem/read/modem_reading.h"
#include "modem/read/readback_sequence.h"
#include "modem/read/verify_modem_status.h"
#include "modem_run_fixture.h"

namespace telvar {
namespace {

using Operation = std::function<OperationOutcome(const Configuration&, const ModemSeams&)>;

// The chosen type and the simulated modem are set apart so that they can disagree:
// "ReadBackOfATelvar3" configures kTelvar2 while a kTelvar3 answers, and that mismatch is what
// leads to kRefused.
struct EndCase {
    std::string name;
    Operation operation;
    ModemType chosen;
    SimOptions modem;
    OutcomeKind kind;
    // Left empty, it demands that the outcome carries no refusal at all, not merely that the
    // refusal goes unchecked.
    std::optional<DetectedKind> refusedFor = std::nullopt;
    // The box that closed the run, when the run shows one.
    std::optional<std::string> closing = std::nullopt;
};

// The fault is a plain function pointer, so a row can pass Silent or a lambda without captures.
// With null the options keep their default faults.
SimOptions Modem(ModemKind kind, void (*fault)(SimFaults&) = nullptr) {
    SimOptions options;
    options.kind = kind;
    if (fault != nullptr) {
        fault(options.faults);
    }
    return options;
}

void Silent(SimFaults& faults) {
    faults.silent = true;
}

class OperationEndsTest : public testing::ModemRunTest {};

// Every operation says how it ended as data, through the simulated modem: what --retries and the
// texts go by. A read-back refuses what is no self-dialer, with what answered.
TEST_F(OperationEndsTest, EachOperationRecordsHowItEnded) {
    const EndCase cases[] = {
        {"VerifyAnswered", VerifyModemStatus, kTelvar1, Modem(ModemKind::kTelvar1),
         OutcomeKind::kDone},
        {"VerifySilent", VerifyModemStatus, kTelvar1, Modem(ModemKind::kTelvar1, Silent),
         OutcomeKind::kNoAnswer, std::nullopt, "No response from a modem."},
        {"ReadBackSelfDialer", [](auto& c, auto& s) { return ReadBackSelfDialSettings(c, s); },
         kTelvar2, Modem(ModemKind::kTelvar2), OutcomeKind::kDone},
        {"ReadBackOfATelvar3", [](auto& c, auto& s) { return ReadBackSelfDialSettings(c, s); },
         kTelvar2, Modem(ModemKind::kTelvar3), OutcomeKind::kRefused, DetectedKind::kRs485,
         "ERROR: Self-Dial settings cannot be read from a modem with an RS485 port.\nPlease check "
         "the modem type on the Read Configuration Page."},
        {"ReadBackOfATelvar1", [](auto& c, auto& s) { return ReadBackSelfDialSettings(c, s); },
         kTelvar2, Modem(ModemKind::kTelvar1), OutcomeKind::kRefused, DetectedKind::kNone},
        {"ReadBackRecordNotTakenBack",
         [](auto& c, auto& s) { return ReadBackSelfDialSettings(c, s); }, kTelvar2,
         Modem(ModemKind::kTelvar2, [](SimFaults& faults) { faults.unacknowledgedRecords = "S"; }),
         OutcomeKind::kNotAcknowledged, std::nullopt, "ERROR: Could not read back modem settings."},
        {"ReadTelvar3", ReadModemConfiguration, kTelvar3, Modem(ModemKind::kTelvar3),
         OutcomeKind::kDone},
        {"ReadSilent", ReadModemConfiguration, kTelvar1, Modem(ModemKind::kTelvar1, Silent),
         OutcomeKind::kNoAnswer, std::nullopt, "No response from a modem."},
        {"CheckSilent", CheckModemConfiguration, kTelvar1, Modem(ModemKind::kTelvar1, Silent),
         OutcomeKind::kNoAnswer, std::nullopt, "Check failed: No response from a modem."},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartModem(c.modem);
        testing::ConfigureSite(app, c.chosen);
        // Boxes left from an earlier row would otherwise make the comparison with this run's
        // notices fail.
        messages.shown.clear();
        const OperationOutcome outcome = c.operation(app.GetConfiguration(), Seams());
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.Succeeded(), c.kind == OutcomeKind::kDone);
        EXPECT_EQ(outcome.refused.has_value(), c.refusedFor.has_value());
        // The line above has already reported a refusal that is missing or unexpected; this guard
        // only keeps the dereferences below from touching an empty optional.
        if (c.refusedFor && outcome.refused) {
            EXPECT_EQ(outcome.refused->detected, *c.refusedFor);
        }
        // The outcome keeps the text of every box the run showed, in order.
        EXPECT_EQ(outcome.notices, messages.shown);
        if (c.closing) {
            // Calling back() on an empty list is undefined, so this has to be an ASSERT. It leaves
            // the whole test, and the rows after this one do not run.
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.shown.back(), *c.closing);
        }
    }
}

}  // namespace
}  // namespace telvar
