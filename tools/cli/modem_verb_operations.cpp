#include "modem_verb_operations.h"

#include <filesystem>
#include <ostream>

#include "config/tvs_writer.h"
#include "link/verify_modem_status.h"
#include "modem/modem_audit.h"
#include "modem/modem_reading.h"
#include "modem/readback_sequence.h"
#include "modem/write_check.h"
#include "modem/write_sequence.h"
#include "provisioning/batch_report.h"

namespace telvar::cli {
namespace {

std::optional<std::string> SavePath(const ModemVerbArgs& parsed, const NamedPort& port) {
    if (parsed.saveDir) {
        return (std::filesystem::path(*parsed.saveDir) / (PortFileName(port) + ".tvs")).string();
    }
    return parsed.save;
}

// Only what was read is saved: after a failure the file would hold nothing new.
std::function<bool(Configuration&, const NamedPort&, std::ostream&)> SaveWhatWasRead(
    const ModemVerbArgs& parsed) {
    return [&parsed](Configuration& configuration, const NamedPort& port, std::ostream& err) {
        const auto path = SavePath(parsed, port);
        if (!path) {
            return true;
        }
        const SaveResult saved = SaveConfigurationAs(configuration, *path);
        if (saved.status != SaveStatus::kSaved) {
            err << "telvar-cli: " << saved.error << "\n";
            return false;
        }
        return true;
    };
}

}  // namespace

PortOperation VerifyOperation() {
    PortOperation verify;
    verify.verb = "verify";
    verify.run = [](Configuration& configuration, const ModemSeams& seams) {
        return VerifyModemStatus(configuration, seams);
    };
    return verify;
}

PortOperation WriteOperation(bool check, bool strict) {
    PortOperation write;
    write.verb = kWriteVerb;
    write.run = [](Configuration& configuration, const ModemSeams& seams) {
        const WriteOutcome outcome = WriteConfigurationToModem(configuration, seams);
        configuration.selfDialFirmwareVersion = outcome.selfDialFirmwareVersion;
        return outcome.written;
    };
    if (check) {
        write.check = RunWriteCheck;
        write.strictCheck = strict;
    }
    return write;
}

PortOperation ReadBackOperation(const ModemVerbArgs& parsed) {
    PortOperation readBack;
    readBack.verb = "readback";
    readBack.run = [](Configuration& configuration, const ModemSeams& seams) {
        ReadBackOutcome outcome = ReadBackSelfDialSettings(configuration, seams);
        configuration = std::move(outcome.configuration);
        return outcome.succeeded;
    };
    readBack.afterwards = SaveWhatWasRead(parsed);
    return readBack;
}

PortOperation ReadOperation(const ModemVerbArgs& parsed) {
    PortOperation read;
    read.verb = "read";
    read.read = [](Configuration& configuration, const ModemSeams& seams) {
        ModemReading reading = ReadModemConfiguration(configuration, seams);
        if (reading.succeeded) {
            configuration = reading.configuration;
        }
        return reading;
    };
    read.run = [read = read.read](Configuration& configuration, const ModemSeams& seams) {
        return read(configuration, seams).succeeded;
    };
    read.afterwards = SaveWhatWasRead(parsed);
    return read;
}

PortOperation CheckOperation(bool strict) {
    PortOperation check;
    check.verb = "check";
    check.audit = AuditModem;
    check.strictCheck = strict;
    return check;
}

}  // namespace telvar::cli
