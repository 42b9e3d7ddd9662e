#include "provisioning/port_operation.h"

#include <filesystem>
#include <ostream>

#include "config/tvs_writer.h"
#include "link/line_error_watch.h"
#include "link/line_settings.h"
#include "link/operation_line_settings.h"
#include "link/verify_modem_status.h"
#include "modem/check/check_verdict.h"
#include "modem/check/modem_audit.h"
#include "modem/check/write_check.h"
#include "modem/read/modem_reading.h"
#include "modem/read/readback_sequence.h"
#include "modem/write/write_sequence.h"
#include "provisioning/batch_report.h"

namespace telvar::cli {
namespace {

template <class... Verbs>
struct Overloaded : Verbs... {
    using Verbs::operator()...;
};
// Spelt out for compilers without deduction from an aggregate's bases (clang before 17).
template <class... Verbs>
Overloaded(Verbs...) -> Overloaded<Verbs...>;

std::optional<std::string> SavePath(const SaveTarget& save, const NamedPort& port) {
    if (save.folder) {
        return (std::filesystem::path(*save.folder) / (PortFileName(port) + ".tvs")).string();
    }
    return save.file;
}

// Only what was read is saved: after a failure the file would hold nothing new.
bool SaveWhatWasRead(const SaveTarget& save, const Configuration& configuration,
                     const NamedPort& port, std::ostream& err) {
    if (save.stream != nullptr) {
        if (!(*save.stream << SerializeConfiguration(configuration) << std::flush)) {
            err << "telvar-cli: cannot write the configuration to standard output\n";
            return false;
        }
        return true;
    }
    const auto path = SavePath(save, port);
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

PortResult Failed() {
    return {.succeeded = false, .operationFailed = true};
}

// The check's verdict decides the port: a partly checked one passes unless strict.
PortResult Checked(const WriteCheckResult& check, bool strict) {
    return {.succeeded = OutcomePasses(OutcomeOf(check), strict), .check = check};
}

// A write or a check that met an error in the data the modem sent back has proved nothing: its
// replies were read as no answer.
PortResult FailedOnLineError(PortResult result, const LineErrorWatch& watch) {
    if (const auto& lineError = watch.LineError()) {
        result.succeeded = false;
        result.operationFailed = true;
        result.lineError = lineError->GetMessageText();
    }
    return result;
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
                        const NamedPort& port, const ModemSeams& watched, std::ostream& err) {
    const LineErrorWatch watch(watched);
    const ModemSeams& seams = watch.Seams();
    const auto verify = [&](const VerifyVerb&) {
        return VerifyModemStatus(configuration, seams) ? PortResult{.succeeded = true} : Failed();
    };
    const auto write = [&](const WriteVerb& verb) {
        const WriteOutcome outcome = WriteConfigurationToModem(configuration, seams);
        configuration.selfDialFirmwareVersion = outcome.selfDialFirmwareVersion;
        // A write the line garbled is not checked: the port has failed already.
        if (!outcome.written || watch.LineError()) {
            return FailedOnLineError(Failed(), watch);
        }
        if (!verb.check) {
            return PortResult{.succeeded = true};
        }
        return FailedOnLineError(Checked(RunWriteCheck(configuration, seams), verb.strict), watch);
    };
    const auto readBack = [&](const ReadBackVerb& verb) {
        ReadBackOutcome outcome = ReadBackSelfDialSettings(configuration, seams);
        configuration = std::move(outcome.configuration);
        if (!outcome.succeeded) {
            return Failed();
        }
        return PortResult{.succeeded = SaveWhatWasRead(verb.save, configuration, port, err)};
    };
    const auto read = [&](const ReadVerb& verb) {
        PortResult result{.reading = ReadModemConfiguration(configuration, seams)};
        if (!result.reading->succeeded) {
            result.operationFailed = true;
            return result;
        }
        configuration = result.reading->configuration;
        result.succeeded = SaveWhatWasRead(verb.save, configuration, port, err);
        return result;
    };
    const auto check = [&](const CheckVerb& verb) {
        const ModemAudit audit = AuditModem(configuration, seams);
        // How the modem named itself heads the verdict, as Verify Modem Status words it.
        if (!audit.identification.empty()) {
            seams.messages.ShowMessage(audit.identification, MessageIcon::kNone);
        }
        PortResult result =
            audit.result.readBackSucceeded ? Checked(audit.result, verb.strict) : Failed();
        result.check = audit.result;
        return FailedOnLineError(std::move(result), watch);
    };
    return std::visit(Overloaded{verify, write, readBack, read, check}, operation);
}

}  // namespace telvar::cli
