#pragma once

#include <filesystem>

#include "app/file_changes.h"
#include "app/modem_wizard_app.h"
#include "config/tvs_reader.h"
#include "config/tvs_writer.h"

namespace telvar::test {

// Open and Save as the wizard's file commands make them: the codec reads or writes the
// configuration as a value, and the session takes what came of it.
inline OpenResult OpenInWizard(CModemWizardApp& app, const std::filesystem::path& path,
                               MissingFile missing = MissingFile::kLoadDefaults) {
    Configuration opened;
    const OpenResult result = OpenConfiguration(opened, path, missing);
    if (result.ok) {
        TakeOpenedFile(app, opened, path.string());
    }
    return result;
}

inline SaveResult SaveFromWizard(CModemWizardApp& app) {
    const SaveResult result = SaveConfigurationAs(app.GetConfiguration(), app.currentFileName);
    if (result.status == SaveStatus::kSaved) {
        MarkSaved(app);
    }
    return result;
}

}  // namespace telvar::test
