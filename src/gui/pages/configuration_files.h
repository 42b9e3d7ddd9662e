#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/tvs_reader.h"

namespace telvar {
class CModemWizardApp;
}

namespace telvar::gui {

struct WizardServices;

// Where the open dialog starts: the current file, else the installation's projects folder.
std::string OpenStartPath(const CModemWizardApp& app);
// What the save dialog proposes: the current file, else the folder dunmere.ini names under
// "Path", else nothing in particular.
std::string SaveAsProposal(const CModemWizardApp& app);
// Where the save dialog starts: the proposal when its folder takes new files, else the same name
// (or the pattern, without one) in the first of the fallback folders that does. Without any, the
// proposal stands. Installed example projects are read-only, and a dialog that starts there
// could save nothing.
using FolderCheck = std::function<bool(const std::string& folder)>;
std::string WritableStartPath(const std::string& proposal,
                              const std::vector<std::string>& fallbacks,
                              const FolderCheck& writable);
// The proposal, or the same name in the user's documents folder, else in the home folder.
std::string SaveAsStartPath(const CModemWizardApp& app);

// Loads the configuration file at path, as "Open Configuration File" does with the file chosen in
// its dialog, and reports a failure with a warning. True when the file was loaded, so that the
// caller shows the new values.
bool OpenConfigurationFile(WizardServices& services, const std::string& path,
                           MissingFile missing = MissingFile::kLoadDefaults);
// "Save Configuration File": writes to the current file, or asks for a name first.
void SaveConfigurationFile(WizardServices& services);
// "Save Configuration File As": asks for a name and a description, then saves. Cancelling
// changes nothing.
void SaveConfigurationFileAs(WizardServices& services);

}  // namespace telvar::gui
