#pragma once

#include <string>

#include "config/profile_document.h"

namespace telvar {

struct Configuration;
struct SettingDescriptor;

// The text after "Key=" that a save writes for the setting.
std::string StoredText(const SettingDescriptor& setting, const Configuration& configuration);

// Stores the committed values, the modem type and the description in a configuration file's
// content: the "Modem Settings", "COM Settings" and "Self-Dial Settings" sections are deleted
// with every key in them and written again key by key, so they move to the end of the file;
// "RS422/RS485 Settings" keeps its place and its other keys. Other sections stay untouched.
void WriteConfigurationValues(const Configuration& configuration, ProfileDocument& document);

// The bytes a save into a new file leaves.
std::string SerializeConfiguration(const Configuration& configuration);

enum class SaveStatus {
    kSaved,
    kNoFileName,  // nothing was written: the caller has to ask for a name first
    kFailed,
};

struct SaveResult {
    SaveStatus status = SaveStatus::kSaved;
    std::string error;  // one line for the user when kFailed
};

// Saves configuration into the file of that name, keeping of the file's other content what
// WriteConfigurationValues keeps. Without a name nothing is written; a failure leaves the file as
// it was.
SaveResult SaveConfigurationAs(const Configuration& configuration, const std::string& fileName);

}  // namespace telvar
