#pragma once

#include <string>

#include "pages/configuration.h"

namespace telvar {

class CModemWizardApp;

// What the wizard takes from a configuration file once the file codec has read or written it.
// The codec works on values; these put the outcome into the application object.

// A configuration opened from a file: it becomes the committed values, every setting page's
// working values are brought up to date (the Self-Dialing corrections included) and the
// configuration counts as saved and not written. The self-dial firmware version, which no file
// holds, stays as the wizard knew it. The current file name is not touched.
void TakeOpenedConfiguration(CModemWizardApp& app, const Configuration& opened);

// The same for the file at path, whose name becomes the current file name.
void TakeOpenedFile(CModemWizardApp& app, const Configuration& opened, const std::string& path);

// The committed values reached the current file: every setting page saved.
void MarkSaved(CModemWizardApp& app);

}  // namespace telvar
