#pragma once

#include <filesystem>
#include <string>

#include "config/profile_document.h"
#include "pages/configuration.h"

namespace telvar {

struct Configuration;

// Loads every setting, the modem type and the description from a configuration file's content
// into configuration. A missing key takes its fixed default, an unrecognised list text or
// Boolean its fallback; the delays are raised to the pages' minimums. The self-dial firmware
// version, which no file holds, is not touched.
void ReadConfigurationValues(Configuration& configuration, const ProfileDocument& document);

// The configuration a file's content opens as: its values over the defaults, with the
// corrections the Self-Dialing page makes when it shows them. The firmware version is unknown.
Configuration OpenedConfiguration(const ProfileDocument& document);

struct OpenResult {
    bool ok = true;
    std::string error;  // one line for the user when not ok
};

// What a missing file means: a name typed in the open dialog stands for a configuration of
// defaults, while a name that arrives from elsewhere (the command line) is more likely mistyped.
enum class MissingFile { kLoadDefaults, kRefuse };

// Opens a configuration file: its configuration as Open leaves it, into configuration. A missing
// file gives every default, or is refused and reported. A file that exists but cannot be read is
// reported. A failure leaves configuration as it was.
OpenResult OpenConfiguration(Configuration& configuration, const std::filesystem::path& path,
                             MissingFile missing = MissingFile::kLoadDefaults);

}  // namespace telvar
