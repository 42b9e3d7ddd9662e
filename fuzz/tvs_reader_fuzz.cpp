// Any bytes as a configuration file: reading must not crash or hang, and what was read must
// survive being written back into the same bytes and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/modem_wizard_app.h"
#include "config/profile_document.h"
#include "config/tvs_reader.h"
#include "config/tvs_writer.h"

namespace {

using telvar::CModemWizardApp;

bool SameConfiguration(const CModemWizardApp& a, const CModemWizardApp& b) {
    return a.description == b.description && a.ModemType() == b.ModemType() &&
           a.comSetup.committed == b.comSetup.committed &&
           a.modemSetup.committed == b.modemSetup.committed &&
           a.selfdialSetup.committed == b.selfdialSetup.committed &&
           a.rs485Setup.committed == b.rs485Setup.committed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    telvar::ProfileDocument document(std::string(reinterpret_cast<const char*>(data), size));
    CModemWizardApp first;
    telvar::ReadConfigurationValues(first, document);

    telvar::WriteConfigurationValues(first, document);
    CModemWizardApp second;
    telvar::ReadConfigurationValues(second, document);
    if (!SameConfiguration(first, second)) {
        std::abort();
    }

    CModemWizardApp fresh;
    telvar::ReadConfigurationValues(fresh,
                                    telvar::ProfileDocument(telvar::SerializeConfiguration(first)));
    if (!SameConfiguration(first, fresh)) {
        std::abort();
    }
    return 0;
}
