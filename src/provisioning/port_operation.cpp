/*
 * Turns the chosen verb, held as a variant, into what a run on one port needs: its names, its
 * first line settings, its waits and the run itself. Each function tells the verbs apart on its
 * own, so the answers for one verb must be kept in step across them. RunOperation hands the work
 * to the modem sequences and then judges the port by the outcome alone, by the check's verdict, or
 * by the outcome and the save together. What the run learnt goes back into the caller's
 * configuration, which a later try on the same port starts from.
 */
#include "provisioning/port_operation.h"

#include <filesystem>
#include <ostream>

#include "config/tvs_writer.h"
#include "link/line_settings.h"
#include "link/operation_line_settings.h"
#include "modem/check/check_verdict.h"
#include "modem/check/modem_audit.h"
#include "modem/check/write_check.h"
#include "modem/operation_outcome.h"
#include "modem/read/modem_reading.h"
#include "modem/read/readback_sequence.h"
#include "modem/read/verify_modem_status.h"
#include "modem/write/write_sequence.h"
#include "modem/write_then_check.h"
#include "provisioning/batch_report.h"

namespace telvar::cli {
namespace {

// Joins several lambdas into one visitor by inheriting each one's call operator. A visitor without
// a catch-all lambda stops compiling when PortOperation gains a verb, whereas one with a const
// auto& lambda takes the new verb silently.
template <class... Verbs>
struct Overloaded : Verbs... {
    using Verbs::operator()...;
};
// Spelt out for compilers without deduction from an aggregate's bases (clang before 17).
template <class... Verbs>
Overloaded(Verbs...) -> Overloaded<Verbs...>;

// A folder wins over a file when both are set: folder "out" and port "COM2" give "out/COM2.tvs".
// With neither set the result is empty, which SaveWhatWasRead takes as nothing to save.
std::optional<std::string> SavePath(const SaveTarget& save, const NamedPort& port) {
    if (save.folder) {
        return (std::filesystem::path(*save.folder) / (PortFileName(port) + ".tvs")).string();
    }
    return save.file;
}

// Only what was read is saved: after a failure the file would hold nothing new.
bool SaveWhatWasRead(const SaveTarget& save, const Configuration& configuration,
                     const NamedPort& port, std::ostream& err) {
    // A stream wins over both file and folder. The flush belongs to the condition, so that a
    // failure which only shows when buffered text is written out still fails the port.
    if (save.stream != nullptr) {
        if (!(*save.stream << SerializeConfiguration(configuration) << std::flush)) {
            err << "telvar-cli: cannot write the configuration to standard output\n";
            return false;
        }
        return true;
    }
    const auto path = SavePath(save, port);
    // Having nowhere to save counts as success, or a read without a save target would fail its
    // port.
    if (!path) {
        return true;
    }
    const SaveResult saved = SaveConfigurationAs(configuration, *path);
    if (saved.status != SaveStatus::kSaved) {
        err << "telvar-cli: " << saved.error << "\n";
        return false;
    }
    return true;
}

// The check's verdict decides a port whose run succeeded: a partly checked one passes unless
// strict.
PortResult Checked(OperationOutcome outcome, bool strict) {
    // The verdict is worked out before the outcome is moved into the result, as it reads the
    // outcome's check. A run that succeeded but carries no check does not pass.
    const bool passes =
        outcome.Succeeded() && outcome.check && OutcomePasses(OutcomeOf(*outcome.check), strict);
    return {std::move(outcome), passes};
}

}  // namespace

std::string_view VerbName(const PortOperation& operation) {
    return std::visit(Overloaded{[](const VerifyVerb&) { return std::string_view("verify"); },
                                 [](const WriteVerb&) { return kWriteVerb; },
                                 [](const ReadBackVerb&) { return std::string_view("readback"); },
                                 [](const ReadVerb&) { return std::string_view("read"); },
                                 [](const CheckVerb&) { return std::string_view("check"); }},
                      operation);
}

std::string_view DoneWord(const PortOperation& operation) {
    return std::visit(Overloaded{[](const VerifyVerb&) { return std::string_view("verified"); },
                                 [](const WriteVerb&) { return std::string_view("written"); },
                                 [](const ReadBackVerb&) { return std::string_view("read back"); },
                                 [](const ReadVerb&) { return std::string_view("read"); },
                                 [](const CheckVerb&) { return std::string_view("checked"); }},
                      operation);
}

bool StrictCheck(const PortOperation& operation) {
    // The write's flag is returned whether or not its check is on; RunOperation uses it only when
    // a check follows the write.
    return std::visit(Overloaded{[](const WriteVerb& write) { return write.strict; },
                                 [](const CheckVerb& check) { return check.strict; },
                                 [](const auto&) { return false; }},
                      operation);
}

COXSerialCommConfig FirstLineSettings(const PortOperation& operation,
                                      const Configuration& configuration) {
    // Verify and write open with the COM page's line for a TELVAR-1; the verbs that read start
    // on the microcontroller's line.
    const bool comLine = std::holds_alternative<VerifyVerb>(operation) ||
                         std::holds_alternative<WriteVerb>(operation);
    return comLine ? OperationLineSettings(configuration, LineRule::kComSettingsForTelvar1)
                   : MicrocontrollerLine(configuration.com.device);
}

RunPlan PlanOf(const PortOperation& operation, const Configuration& configuration) {
    // The last lambda serves both ReadVerb and CheckVerb, so a check is planned with the same
    // waits as a read. The lambdas naming a verb are preferred over it because they are not
    // templates.
    return std::visit(
        Overloaded{[&configuration](const VerifyVerb&) { return VerifyPlan(configuration); },
                   [&configuration](const WriteVerb& write) {
                       return WritePlan(configuration, write.check);
                   },
                   [&configuration](const ReadBackVerb&) { return ReadBackPlan(configuration); },
                   [&configuration](const auto&) { return ReadPlan(configuration); }},
        operation);
}

PortResult RunOperation(const PortOperation& operation, Configuration& configuration,
                        const NamedPort& port, const ModemSeams& seams, std::ostream& err) {
    const auto verify = [&](const VerifyVerb&) {
        OperationOutcome outcome = VerifyModemStatus(configuration, seams);
        const bool passed = outcome.Succeeded();
        return PortResult{std::move(outcome), passed};
    };
    const auto write = [&](const WriteVerb& verb) {
        if (!verb.check) {
            OperationOutcome outcome = WriteConfigurationToModem(configuration, seams);
            // Only the firmware version is copied back, even after a failed write; the settings to
            // be written stay as the caller gave them, ready for another try. The copy must come
            // before the outcome is moved away.
            configuration.selfDialFirmwareVersion = outcome.configuration.selfDialFirmwareVersion;
            const bool passed = outcome.Succeeded();
            return PortResult{std::move(outcome), passed};
        }
        OperationOutcome outcome = WriteThenCheck(configuration, seams);
        configuration.selfDialFirmwareVersion = outcome.configuration.selfDialFirmwareVersion;
        return Checked(std::move(outcome), verb.strict);
    };
    // Only what was read is saved: after a failure the file would hold nothing new.
    const auto readAndSave = [&](OperationOutcome outcome, const SaveTarget& save) {
        // The caller's configuration is replaced before the save, which writes from it. A failed
        // read-back replaces it too, but the && then keeps SaveWhatWasRead from running.
        configuration = outcome.configuration;
        const bool passed = outcome.Succeeded() && SaveWhatWasRead(save, configuration, port, err);
        return PortResult{std::move(outcome), passed};
    };
    const auto readBack = [&](const ReadBackVerb& verb) {
        return readAndSave(ReadBackSelfDialSettings(configuration, seams), verb.save);
    };
    const auto read = [&](const ReadVerb& verb) {
        OperationOutcome outcome = ReadModemConfiguration(configuration, seams);
        // A failed read returns before readAndSave, so the caller's configuration keeps its
        // earlier contents instead of taking those of an incomplete read.
        if (!outcome.Succeeded()) {
            return PortResult{std::move(outcome), false};
        }
        return readAndSave(std::move(outcome), verb.save);
    };
    const auto check = [&](const CheckVerb& verb) {
        return Checked(AuditModem(configuration, seams), verb.strict);
    };
    return std::visit(Overloaded{verify, write, readBack, read, check}, operation);
}

}  // namespace telvar::cli
