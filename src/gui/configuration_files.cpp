#include "gui/configuration_files.h"

#include <optional>

#include "app/modem_wizard_app.h"
#include "config/dunmere_ini.h"
#include "config/private_profile.h"
#include "config/tvs_writer.h"
#include "gui/wizard_dialogs.h"
#include "gui/wizard_services.h"

namespace telvar::gui {
namespace {

constexpr const char* kPattern = "/*.tvs";

std::string SaveFolderOfDunmereIni() {
    const std::optional<std::filesystem::path> ini = FindDunmereIni();
    return ini ? GetProfileText("Installation Directory", "Path", "", *ini) : std::string();
}

}  // namespace

std::string OpenStartPath(const CModemWizardApp& app) {
    if (!app.currentFileName.empty()) {
        return app.currentFileName;
    }
    return app.installationDirectory + "/projects" + kPattern;
}

std::string SaveAsStartPath(const CModemWizardApp& app) {
    if (!app.currentFileName.empty()) {
        return app.currentFileName;
    }
    const std::string folder = SaveFolderOfDunmereIni();
    return folder.empty() ? folder : folder + kPattern;
}

bool OpenConfigurationFile(WizardServices& services, const std::string& path, MissingFile missing) {
    const OpenResult result = OpenConfiguration(services.app, path, missing);
    if (!result.ok) {
        services.dialogs.ShowMessage(result.error, MessageIcon::kExclamation);
    }
    return result.ok;
}

void SaveConfigurationFile(WizardServices& services) {
    const SaveResult result = SaveConfiguration(services.app);
    switch (result.status) {
        case SaveStatus::kSaved:
            break;
        case SaveStatus::kNoFileName:
            SaveConfigurationFileAs(services);
            break;
        case SaveStatus::kFailed:
            services.dialogs.ShowMessage(result.error, MessageIcon::kExclamation);
            break;
    }
}

void SaveConfigurationFileAs(WizardServices& services) {
    CModemWizardApp& app = services.app;
    const std::optional<WizardDialogs::SaveChoice> choice =
        services.dialogs.AskSaveFileName(SaveAsStartPath(app), app.description);
    // An empty name would only bring the dialog back through Save.
    if (!choice || choice->path.empty()) {
        return;
    }
    app.currentFileName = choice->path;
    app.description = choice->description;
    SaveConfigurationFile(services);
}

}  // namespace telvar::gui
