#include "serial/termios_open_failure.h"

#include <grp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace telvar {

std::string OpenFailureDetail(std::string_view portName, const std::filesystem::path& device,
                              int errnoValue, std::string_view owningGroup) {
    const std::string path = device.string();
    switch (errnoValue) {
        case EACCES:
        case EPERM:
            return "You have no permission to use " + path + ": add your user to the group \"" +
                   std::string(owningGroup) + "\" that owns it, then log in again.";
        case ENOENT:
        case ENODEV:
        case ENXIO:
            // A port named by its device needs no second name.
            if (portName == path) {
                return path + " does not exist.";
            }
            return std::string(portName) + " is " + path + ", which does not exist.";
        case EBUSY:
            return DeviceBusy(device).detail;
        default:
            return "Cannot open " + path + ": " + std::strerror(errnoValue) + ".";
    }
}

PortFailureKind OpenFailureKind(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return PortFailureKind::kNotFound;
        case EBUSY:
            return PortFailureKind::kBusyLocal;
        case EACCES:
        case EPERM:
            return PortFailureKind::kNoPermission;
        default:
            return PortFailureKind::kOther;
    }
}

OpenProblem NoDevice(std::string_view portName, std::uint8_t portIndex) {
    if (portIndex == kNoPortIndex) {
        return {PortFailureKind::kBadSetting,
                "The Device setting names no COM port: it is 0 for COM1 ... 8 for COM9."};
    }
    return {PortFailureKind::kNotFound,
            "No serial device is assigned to " + std::string(portName) + "."};
}

OpenProblem DeviceBusy(const std::filesystem::path& device) {
    return {PortFailureKind::kBusyLocal, "Another program is using " + device.string() + "."};
}

std::string OwningGroup(const std::filesystem::path& device) {
    struct stat info {};
    if (stat(device.c_str(), &info) == 0) {
        if (const group* owner = getgrgid(info.st_gid); owner != nullptr) {
            return owner->gr_name;
        }
    }
    return "dialout";
}

}  // namespace telvar
