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
std::function<bool(CModemWizardApp&, const NamedPort&, std::ostream&)> SaveWhatWasRead(
    const ModemVerbArgs& parsed) {
    return [&parsed](CModemWizardApp& app, const NamedPort& port, std::ostream& err) {
        const auto path = SavePath(parsed, port);
        if (!path) {
            return true;
        }
        app.currentFileName = *path;
        const SaveResult saved = SaveConfiguration(app);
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
    verify.plan = VerifyPlan;
    verify.run = [](CModemWizardApp& app, const ModemSeams& seams) {
        return VerifyModemStatus(app, seams);
    };
    return verify;
}

PortOperation WriteOperation(bool check, bool strict) {
    PortOperation write;
    write.verb = kWriteVerb;
    write.plan = [check](const CModemWizardApp& app) { return WritePlan(app, check); };
    write.run = [](CModemWizardApp& app, const ModemSeams& seams) {
        return app.writeConfig.OnWriteToModem(seams);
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
    readBack.plan = ReadBackPlan;
    readBack.run = [](CModemWizardApp& app, const ModemSeams& seams) {
        return app.selfdialSetup.ReadBackSelfDial(seams);
    };
    readBack.afterwards = SaveWhatWasRead(parsed);
    return readBack;
}

PortOperation ReadOperation(const ModemVerbArgs& parsed) {
    PortOperation read;
    read.verb = "read";
    read.plan = ReadPlan;
    read.read = ReadModemConfiguration;
    read.run = [](CModemWizardApp& app, const ModemSeams& seams) {
        return ReadModemConfiguration(app, seams).succeeded;
    };
    read.afterwards = SaveWhatWasRead(parsed);
    return read;
}

PortOperation CheckOperation(bool strict) {
    PortOperation check;
    check.verb = "check";
    check.plan = ReadPlan;
    check.audit = AuditModem;
    check.strictCheck = strict;
    return check;
}

}  // namespace telvar::cli
