// Any bytes as a configuration file, opened and then taken everywhere an opened configuration
// goes: the serialisation that show prints, the lines and records a write would send, a save into
// the same file and into a new one. Nothing may crash, overflow or hang, and a save followed by a
// reopen must give the same configuration.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/file_changes.h"
#include "app/modem_wizard_app.h"
#include "config/profile_document.h"
#include "config/tvs_reader.h"
#include "config/tvs_writer.h"
#include "fuzz_check.h"
#include "modem/write/write_commands.h"

using telvar::fuzz::Check;

namespace {

using telvar::CModemWizardApp;
using telvar::Configuration;

// Files hold no firmware version, so the comparison leaves it out.
bool SameConfiguration(Configuration a, const Configuration& b) {
    a.selfDialFirmwareVersion = b.selfDialFirmwareVersion;
    return a == b;
}

// Both modulation forms, and firmware that knows neither connection bit, one, and both.
void BuildEveryWrite(Configuration configuration) {
    for (const int firmware : {0, 0x0105, 0x0106}) {
        configuration.selfDialFirmwareVersion = firmware;
        for (const int form : {1, 2}) {
            const std::vector<std::string> lines = telvar::WriteCommands(configuration, form);
            Check(lines.size() >= 9);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const telvar::ProfileDocument document(std::string(reinterpret_cast<const char*>(data), size));
    const Configuration opened = telvar::OpenedConfiguration(document);
    const std::string shown = telvar::SerializeConfiguration(opened);
    BuildEveryWrite(opened);

    // Saved into the same file, and into a new one, it opens as it was.
    telvar::ProfileDocument saved = document;
    telvar::WriteConfigurationValues(opened, saved);
    Check(SameConfiguration(opened, telvar::OpenedConfiguration(saved)));
    Check(SameConfiguration(opened, telvar::OpenedConfiguration(telvar::ProfileDocument(shown))));

    // The wizard commits the Modem page as soon as it shows it.
    CModemWizardApp wizard;
    telvar::TakeOpenedConfiguration(wizard, opened);
    wizard.modemSetup.UpdateControls(true);
    wizard.modemSetup.CommitControls();
    BuildEveryWrite(wizard.GetConfiguration());
    return 0;
}
