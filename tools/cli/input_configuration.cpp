#include "input_configuration.h"

#include <filesystem>
#include <ostream>

#include "config/tvs_reader.h"

namespace telvar::cli {
namespace {

// Only a name that is plainly absent counts as missing; one whose folder cannot be searched is
// left to the open, which reports why.
bool DoesNotExist(const std::string& file) {
    std::error_code error;
    return std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found;
}

}  // namespace

bool LoadInputConfiguration(Configuration& configuration, const std::string& file,
                            MissingInput missing, std::ostream& err, std::string_view refusal) {
    const bool absent = DoesNotExist(file);
    if (absent && missing == MissingInput::kRefuse) {
        err << "telvar-cli: " << file << ": no such file" << (refusal.empty() ? "" : "; ")
            << refusal << "\n";
        return false;
    }
    const OpenResult opened = OpenConfiguration(configuration, file);
    if (!opened.ok) {
        err << "telvar-cli: " << opened.error << "\n";
        return false;
    }
    if (absent) {
        err << "telvar-cli: " << file << " does not exist; showing the defaults\n";
    }
    return true;
}

}  // namespace telvar::cli
