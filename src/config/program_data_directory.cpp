#include <system_error>

#include "config/dunmere_ini.h"

namespace telvar {

std::filesystem::path ProgramDataDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / "share" / "telvar-wizard";
        if (std::filesystem::is_directory(installed, error)) {
            return installed;
        }
    }
    return TELVAR_SOURCE_DATA_DIR;
}

}  // namespace telvar
