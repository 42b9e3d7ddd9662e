#include "input_configuration.h"

#include <filesystem>
#include <ostream>

#include "config/private_profile.h"
#include "config/tvs_checks.h"
#include "config/tvs_reader.h"

namespace telvar::cli {
namespace {

// Only a name that is plainly absent counts as missing; one whose folder cannot be searched is
// left to the open, which reports why.
bool DoesNotExist(const std::string& file) {
    std::error_code error;
    return std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found;
}

// Says on err what is wrong with the file's content; false where it must not be sent.
bool ReportContent(const ProfileDocument& document, const std::string& file, InputUse use,
                   std::ostream& err) {
    if (!HoldsConfigurationSection(document)) {
        err << "telvar-cli: " << NoConfigurationMessage(file) << "\n";
        return use == InputUse::kShow;
    }
    for (const UnknownKey& unknown : FindUnknownKeys(document)) {
        err << "telvar-cli: " << DescribeUnknownKey(file, unknown) << "\n";
    }
    if (use == InputUse::kShow) {
        return true;
    }
    const std::vector<RefusedValue> refused = RefusedValues(document);
    for (const RefusedValue& refusal : refused) {
        err << "telvar-cli: " << file << ": " << DescribeRefusal(refusal) << "\n";
    }
    if (!refused.empty()) {
        err << "telvar-cli: " << file << ": nothing was sent\n";
    }
    return refused.empty();
}

}  // namespace

bool LoadInputConfiguration(Configuration& configuration, const std::string& file,
                            MissingInput missing, std::ostream& err, std::string_view refusal,
                            InputUse use) {
    const bool absent = DoesNotExist(file);
    if (absent && missing == MissingInput::kRefuse) {
        err << "telvar-cli: " << file << ": no such file" << (refusal.empty() ? "" : "; ")
            << refusal << "\n";
        return false;
    }
    std::string error;
    const std::optional<ProfileDocument> document = LoadProfile(file, &error);
    if (!document) {
        err << "telvar-cli: Could not open the configuration file " << file << ": " << error
            << "\n";
        return false;
    }
    if (absent) {
        err << "telvar-cli: " << file << " does not exist; showing the defaults\n";
    } else if (!ReportContent(*document, file, use, err)) {
        return false;
    }
    configuration = OpenedConfiguration(*document);
    return true;
}

}  // namespace telvar::cli
