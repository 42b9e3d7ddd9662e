/*
 * Audits a simulated modem against a configuration and checks the outcome, the differences and the
 * bytes sent. WriteIntoModem first fills the modem through a real write, then loads app with the
 * configuration to compare, so a test can inject a fault or a mismatched modem type in between.
 * The audit has to leave that configuration unchanged, send what a plain read sends, and report
 * through its return value instead of a message. The silent-modem test skips the write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/tvs_writer.h"
#include "fakes/simulated_kind.h"
#include "fakes/wizard_operations.h"
#include "modem/check/check_verdict.h"
#include "modem/check/modem_audit.h"
#include "modem/operation_outcome.h"
#include "modem/read/modem_reading.h"
#include "modem_run_fixture.h"

namespace telvar {
namespace {

using testing::ModemTypeOf;
using testing::Strings;

// An audit of a simulated modem that a write configured from the same file.
class ModemAuditRunTest : public testing::ModemRunTest {
protected:
    // Writes the site's configuration of the modem's own kind into it, then makes app the file
    // the audit compares with: the site's configuration for fileType.
    void WriteIntoModem(ModemKind kind, int fileType,
                        const std::function<void(SimOptions&)>& alter = {}) {
        // The faults have to be in the options before StartModem receives them, so they are
        // already in force during the write. That is how dropStore can lose the AT&W0 of the write
        // itself.
        SimOptions options = Kind(kind);
        // Rows for a faithful modem pass an empty function, and calling one would throw
        // std::bad_function_call.
        if (alter) {
            alter(options);
        }
        StartModem(options);
        // A separate app does the writing, because the modem must get a configuration of its own
        // kind while app may hold another type.
        CModemWizardApp writer;
        testing::ConfigureSite(writer, ModemTypeOf(kind));
        ASSERT_TRUE(testing::WriteFrom(writer, Seams()));
        // Taken after the write, so AuditWrites returns only what is sent from here on. Each call
        // of WriteIntoModem sets the mark anew.
        writesBefore = port->Writes().size();
        testing::ConfigureSite(app, fileType);
        // Drops what the write left behind, so that ExpectMessages sees the messages of the audit
        // alone.
        log.clear();
        messages.shown.clear();
    }

    // Returns the bytes of each port write since the mark, in order. It serves for any operation
    // run after WriteIntoModem, the plain read included.
    Strings AuditWrites() const {
        Strings writes;
        for (std::size_t i = writesBefore; i < port->Writes().size(); ++i) {
            writes.push_back(port->Writes()[i].bytes);
        }
        return writes;
    }

    std::size_t writesBefore = 0;
};

// What stays unread when the file says TELVAR-2 but the modem is a TELVAR-1. The two phone numbers
// are missing here because a TELVAR-1 lists them, so they are still compared. The order is part of
// the expectation.
const std::vector<UncheckedSetting> kSelfDialNotReported = {
    {"Baud Rate", "Baud Rate", Unread::kNotReported},
    {"Parity", "Parity", Unread::kNotReported},
    {"Data Bits", "Data Bits", Unread::kNotReported},
    {"Stop Bits", "Stop Bits", Unread::kNotReported},
    {"Enable Self-Dial", "Enable Self-Dial", Unread::kNotReported},
    {"Dial Order", "Phone Number to Use", Unread::kNotReported},
    {"Transmit ID", "Transmit an ID", Unread::kNotReported},
    {"ID Message", "ID Message", Unread::kNotReported},
    {"Send Delay", "Send ID Delay", Unread::kNotReported},
    {"ACK Message", "ACK Message", Unread::kNotReported},
    {"Resend Count", "Resend ID Count", Unread::kNotReported},
    {"Resend Delay", "Resend ID Delay", Unread::kNotReported},
    {"Retry Count", "Self-Dial Retry Count", Unread::kNotReported},
    {"Retry Delay", "Self-Dial Retry Delay", Unread::kNotReported},
    {"Continuous Connection", "Continuous Connection Option", Unread::kNotReported},
    {"Block Until Connection", "Block Com Port Until Connected", Unread::kNotReported},
};

// kind is the modem that is simulated and written, and fileType is the type in the configuration
// it is audited against. Where they differ, Modem Type is the first difference expected.
struct AuditCase {
    const char* what;
    ModemKind kind;
    int fileType;
    std::function<void(SimOptions&)> alter;
    CheckOutcome outcome;
    std::vector<CheckDifference> differences;
    std::vector<UncheckedSetting> notChecked;
};

// The stored send delay counts tenths of a second, so 99 is reported as 9.9 s against the file's 2
// s. In the row that loses AT&W0 the active settings agree, and only labels starting with "stored
// profile" appear as differences.
TEST_F(ModemAuditRunTest, ComparesWhatTheModemHoldsWithTheFile) {
    const AuditCase cases[] = {
        {"faithful TELVAR-1", ModemKind::kTelvar1, kTelvar1, {}, CheckOutcome::kChecked, {}, {}},
        {"faithful TELVAR-2", ModemKind::kTelvar2, kTelvar2, {}, CheckOutcome::kChecked, {}, {}},
        {"faithful TELVAR-3", ModemKind::kTelvar3, kTelvar3, {}, CheckOutcome::kChecked, {}, {}},
        {"a TELVAR-2 holding another send delay",
         ModemKind::kTelvar2,
         kTelvar2,
         [](SimOptions& o) { o.faults.storedSendDelay = 99; },
         CheckOutcome::kDiffers,
         {{"Send Delay", "Send ID Delay", "2 s", "9.9 s"}},
         {}},
        {"a TELVAR-3 holding no flow control",
         ModemKind::kTelvar3,
         kTelvar3,
         [](SimOptions& o) {
             // The modem stays at &K0 whatever the write sends, so the audit finds None where the
             // file asks for hardware flow control.
             o.faults.keptSetting = KeptSetting{"&K", 0};
         },
         CheckOutcome::kDiffers,
         {{"Modem Settings/Flow Control", "Flow Control", "Hardware (RTS/CTS)", "None"}},
         {}},
        {"a TELVAR-1 listing no numbers",
         ModemKind::kTelvar1,
         kTelvar1,
         [](SimOptions& o) { o.faults.unlistedNumbers = true; },
         CheckOutcome::kPartlyChecked,
         {},
         {{"Phone Number1", "First Phone #", Unread::kNotListed},
          {"Phone Number2", "Second Phone #", Unread::kNotListed}}},
        // The modem holds the write until its next power cycle only.
        {"a TELVAR-3 whose line lost the AT&W0 of its write",
         ModemKind::kTelvar3,
         kTelvar3,
         [](SimOptions& o) { o.faults.dropStore = true; },
         CheckOutcome::kDiffers,
         {{"Ignore DTR", "stored profile: Ignore DTR (assume ON)", "on", "off"},
          {"Auto-Answer", "stored profile: Enable Auto-Answer", "on", "off"},
          {"Answer Rings", "stored profile: Auto-Answer on", "1 rings", "0 rings"},
          {"Max Speed", "stored profile: Auto-detect Speed to", "9600 bit/s", "33600 bit/s"}},
         {}},
        // What the reads reached is still compared on a modem of another type.
        {"a TELVAR-1 where the file says TELVAR-2",
         ModemKind::kTelvar1,
         kTelvar2,
         {},
         CheckOutcome::kDiffers,
         {{"Modem Type", "Modem Type", "TELVAR-2 (PLC Self-Dialing Modem)",
           "TELVAR-1 (Industrial Modem)"}},
         kSelfDialNotReported},
        {"a TELVAR-2 where the file says TELVAR-3",
         ModemKind::kTelvar2,
         kTelvar3,
         [](SimOptions& o) { o.faults.storedNumber1 = "5550000"; },
         CheckOutcome::kDiffers,
         {{"Modem Type", "Modem Type", "TELVAR-3 (Modem with RS485 Port)",
           "TELVAR-2 (PLC Self-Dialing Modem)"},
          {"Phone Number1", "First Phone #", "\"5551234\"", "\"5550000\""}},
         {}},
    };
    for (const AuditCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIntoModem(c.kind, c.fileType, c.alter);
        // Serialized before the audit and compared again afterwards, which shows a change to any
        // setting that the serialized text carries.
        const std::string file = SerializeConfiguration(app.GetConfiguration());
        const OperationOutcome audit = AuditModem(app.GetConfiguration(), Seams());
        EXPECT_EQ(OutcomeOf(audit.check.value()), c.outcome);
        EXPECT_EQ(audit.check.value().check.differences, c.differences);
        EXPECT_EQ(audit.check.value().check.notChecked, c.notChecked);
        EXPECT_EQ(SerializeConfiguration(app.GetConfiguration()), file);
        ExpectMessages({});
    }
}

// The audit sends what the read sends, and nothing else.
TEST_F(ModemAuditRunTest, SendsOnlyTheReads) {
    // Each kind is written twice, once before the audit and once before the read, so both
    // operations start from a modem in the same state.
    for (const ModemKind kind : {ModemKind::kTelvar1, ModemKind::kTelvar2, ModemKind::kTelvar3}) {
        SCOPED_TRACE(ModemTypeOf(kind));
        WriteIntoModem(kind, ModemTypeOf(kind));
        AuditModem(app.GetConfiguration(), Seams());
        // Copied now because the next WriteIntoModem moves the mark that AuditWrites counts from.
        const Strings audited = AuditWrites();
        WriteIntoModem(kind, ModemTypeOf(kind));
        // The read supplies the expected bytes, so the test needs no command list of its own and
        // follows the read when that changes.
        testing::ReadInto(app, Seams());
        EXPECT_EQ(audited, AuditWrites());
    }
}

TEST_F(ModemAuditRunTest, AFailedReadIsAFailedAudit) {
    SimOptions silent = Kind(ModemKind::kTelvar1);
    // WriteIntoModem would not do here: its write needs a modem that answers, and the helper
    // asserts that the write succeeds.
    silent.faults.silent = true;
    StartModem(silent);
    testing::ConfigureSite(app, kTelvar1);
    const OperationOutcome audit = AuditModem(app.GetConfiguration(), Seams());
    // Even a failed read yields a check result, with kFailed as its outcome and the reason in
    // failure. No message is shown, so the caller has to pass the reason on.
    EXPECT_EQ(OutcomeOf(audit.check.value()), CheckOutcome::kFailed);
    EXPECT_EQ(audit.check.value().failure, "No response from a modem.");
    ExpectMessages({});
}

}  // namespace
}  // namespace telvar
