#include "serial/system_console.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace telvar {
namespace {

constexpr const char* kSystemConsole = "the system console";
constexpr const char* kOwnTerminal = "this program's own terminal";

// The kernel's console devices by name; "tty0" stands for whichever virtual terminal shows.
bool IsKernelConsole(const std::string& name, const std::filesystem::path& sysClassTty) {
    if (name == "console" || name == "tty0") {
        return true;
    }
    std::ifstream active(sysClassTty / "console" / "active");
    std::string listed;
    while (active >> listed) {
        if (listed == name) {
            return true;
        }
    }
    return false;
}

// Field 7 of /proc/self/stat, after the command name in parentheses, which may hold anything.
std::optional<dev_t> ProcSessionTerminal() {
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(afterName + 1));
    std::string state;
    long long parent = 0;
    long long group = 0;
    long long session = 0;
    long long terminal = 0;
    if (!(fields >> state >> parent >> group >> session >> terminal) || terminal == 0) {
        return std::nullopt;
    }
    // The kernel's own encoding of a device number, as new_encode_dev writes it.
    const auto code = static_cast<unsigned long long>(terminal);
    const unsigned major = (code >> 8) & 0xfff;
    const unsigned minor = (code & 0xff) | ((code >> 12) & 0xfff00);
    return makedev(major, minor);
}

std::optional<dev_t> StatDeviceNumber(const std::filesystem::path& device) {
    struct stat status {};
    if (stat(device.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) {
        return std::nullopt;
    }
    return status.st_rdev;
}

}  // namespace

ConsoleSources SystemConsoleSources() {
    return {"/sys/class/tty", ProcSessionTerminal, StatDeviceNumber};
}

std::optional<std::string> ConsoleRole(const std::filesystem::path& device,
                                       const ConsoleSources& sources) {
    std::error_code ignored;
    const std::filesystem::path real = std::filesystem::weakly_canonical(device, ignored);
    const std::string name = (real.empty() ? device : real).filename().string();
    if (name == "tty" && (real.empty() ? device : real).parent_path() == "/dev") {
        return kOwnTerminal;
    }
    if (IsKernelConsole(name, sources.sysClassTty)) {
        return kSystemConsole;
    }
    const std::optional<dev_t> session =
        sources.sessionTerminal ? sources.sessionTerminal() : std::nullopt;
    if (session && sources.deviceNumber && sources.deviceNumber(device) == session) {
        return kOwnTerminal;
    }
    return std::nullopt;
}

}  // namespace telvar
