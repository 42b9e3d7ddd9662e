#include "gui/pages/configuration_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/file_changes.h"
#include "app/modem_wizard_app.h"
#include "config/dunmere_ini.h"
#include "config/private_profile.h"
#include "config/tvs_writer.h"
#include "gui/wizard_dialogs.h"
#include "gui/wizard_services.h"

namespace telvar::gui {
namespace {

constexpr const char* kPatternName = "*.tvs";
constexpr const char* kPattern = "/*.tvs";

std::string SaveFolderOfDunmereIni() {
    const std::optional<std::filesystem::path> ini = FindDunmereIni();
    return ini ? GetProfileText("Installation Directory", "Path", "", *ini) : std::string();
}

bool IsWritableFolder(const std::string& folder) {
    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(folder)));
    return !folder.empty() && info.isDir() && info.isWritable();
}

std::string SystemPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

std::string OpenStartPath(const CModemWizardApp& app) {
    if (!app.currentFileName.empty()) {
        return app.currentFileName;
    }
    return app.installationDirectory + "/projects" + kPattern;
}

std::string SaveAsProposal(const CModemWizardApp& app) {
    if (!app.currentFileName.empty()) {
        return app.currentFileName;
    }
    const std::string folder = SaveFolderOfDunmereIni();
    return folder.empty() ? folder : folder + kPattern;
}

std::string WritableStartPath(const std::string& proposal,
                              const std::vector<std::string>& fallbacks,
                              const FolderCheck& writable) {
    const std::filesystem::path proposed(proposal);
    if (!proposal.empty() && writable(proposed.parent_path().string())) {
        return proposal;
    }
    const std::string name =
        proposal.empty() ? std::string(kPatternName) : proposed.filename().string();
    for (const std::string& folder : fallbacks) {
        if (writable(folder)) {
            return (std::filesystem::path(folder) / name).string();
        }
    }
    return proposal;
}

std::string SaveAsStartPath(const CModemWizardApp& app) {
    const std::vector<std::string> fallbacks = {
        SystemPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
        SystemPath(QDir::homePath())};
    return WritableStartPath(SaveAsProposal(app), fallbacks, IsWritableFolder);
}

bool OpenConfigurationFile(WizardServices& services, const std::string& path, MissingFile missing) {
    Configuration opened;
    const OpenResult result = OpenConfiguration(opened, path, missing);
    if (!result.ok) {
        services.dialogs.ShowMessage(result.error, MessageIcon::kExclamation);
        return false;
    }
    TakeOpenedFile(services.app, opened, path);
    return true;
}

namespace {

// Saves to the current file and reports a failure; false when nothing was saved.
bool SaveToCurrentFile(WizardServices& services) {
    CModemWizardApp& app = services.app;
    const SaveResult result = SaveConfigurationAs(app.GetConfiguration(), app.currentFileName);
    if (result.status == SaveStatus::kFailed) {
        services.dialogs.ShowMessage(result.error, MessageIcon::kExclamation);
    }
    if (result.status != SaveStatus::kSaved) {
        return false;
    }
    MarkSaved(app);
    return true;
}

}  // namespace

void SaveConfigurationFile(WizardServices& services) {
    if (services.app.currentFileName.empty()) {
        SaveConfigurationFileAs(services);
        return;
    }
    SaveToCurrentFile(services);
}

void SaveConfigurationFileAs(WizardServices& services) {
    CModemWizardApp& app = services.app;
    const std::optional<WizardDialogs::SaveChoice> choice =
        services.dialogs.AskSaveFileName(SaveAsStartPath(app), app.description);
    // An empty name would only bring the dialog back through Save.
    if (!choice || choice->path.empty()) {
        return;
    }
    // A name that could not be saved to is not the configuration's file: a later Save goes to
    // the file it came from, or asks again. The description the user gave is kept for that.
    std::string previousFileName = std::exchange(app.currentFileName, choice->path);
    app.description = choice->description;
    if (!SaveToCurrentFile(services)) {
        app.currentFileName = std::move(previousFileName);
    }
}

}  // namespace telvar::gui
