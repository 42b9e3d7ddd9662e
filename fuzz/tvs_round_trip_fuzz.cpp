// Any bytes as a configuration file, opened and then taken everywhere an opened configuration
// goes: the serialisation that show prints, the lines and records a write would send, a save into
// the same file and into a new one. Nothing may crash, overflow or hang, and a save followed by a
// reopen must give the same configuration.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "config/profile_document.h"
#include "config/tvs_reader.h"
#include "config/tvs_writer.h"
#include "fuzz_check.h"
#include "modem/write_commands.h"

using telvar::fuzz::Check;

namespace {

using telvar::CModemWizardApp;

bool SameConfiguration(const CModemWizardApp& a, const CModemWizardApp& b) {
    return a.description == b.description && a.ModemType() == b.ModemType() &&
           a.comSetup.committed == b.comSetup.committed &&
           a.modemSetup.committed == b.modemSetup.committed &&
           a.selfdialSetup.committed == b.selfdialSetup.committed &&
           a.rs485Setup.committed == b.rs485Setup.committed;
}

// Both modulation forms, and firmware that knows neither connection bit, one, and both.
void BuildEveryWrite(CModemWizardApp& app) {
    for (const int firmware : {0, 0x0105, 0x0106}) {
        app.selfdialSetup.firmwareVersion = firmware;
        for (const int form : {1, 2}) {
            const std::vector<std::string> lines = telvar::WriteCommands(app, form);
            Check(lines.size() >= 9);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const telvar::ProfileDocument document(std::string(reinterpret_cast<const char*>(data), size));
    CModemWizardApp opened;
    telvar::LoadConfiguration(opened, document);
    const std::string shown = telvar::SerializeConfiguration(opened);
    BuildEveryWrite(opened);

    // Saved into the same file, and into a new one, it opens as it was.
    telvar::ProfileDocument saved = document;
    telvar::WriteConfigurationValues(opened, saved);
    CModemWizardApp reopened;
    telvar::LoadConfiguration(reopened, saved);
    Check(SameConfiguration(opened, reopened));
    CModemWizardApp fresh;
    telvar::LoadConfiguration(fresh, telvar::ProfileDocument(shown));
    Check(SameConfiguration(opened, fresh));

    // The wizard commits the Modem page as soon as it shows it.
    opened.modemSetup.UpdateControls(true);
    opened.modemSetup.CommitControls();
    BuildEveryWrite(opened);
    return 0;
}
