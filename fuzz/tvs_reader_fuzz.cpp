// Any bytes as a configuration file, through what opening one does: the reader, and every page's
// update and corrections of what it read. Nothing may crash, overflow or hang. Kept to the open
// alone, so that it runs fast enough to reach deep into the reader; what a saved or written
// configuration makes of it is the round-trip target's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/file_changes.h"
#include "app/modem_wizard_app.h"
#include "config/profile_document.h"
#include "config/tvs_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const telvar::ProfileDocument document(std::string(reinterpret_cast<const char*>(data), size));
    telvar::CModemWizardApp opened;
    telvar::TakeOpenedConfiguration(opened, telvar::OpenedConfiguration(document));
    return 0;
}
