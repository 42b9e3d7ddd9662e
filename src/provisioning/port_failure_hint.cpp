#include "provisioning/port_failure_hint.h"

#include <filesystem>

#include "provisioning/port_list.h"
#include "serial/termios_open_failure.h"

namespace telvar::cli {
namespace {

constexpr const char* kListPorts = "telvar-cli ports lists this machine's serial ports";

std::string Named(const FailedPort& port) {
    return NameWithDevice(port.name, port.device);
}

std::string DeviceOf(const FailedPort& port) {
    if (!port.option.device.empty()) {
        return port.option.device.string();
    }
    return port.device.value_or(port.name);
}

std::string LocalHint(PortFailureKind kind, const FailedPort& port) {
    switch (kind) {
        case PortFailureKind::kNotFound:
            if (port.option.comIndex && !port.device) {
                return "no serial device is assigned to " + port.name + "; " + kListPorts +
                       " and the COM names they have";
            }
            return Named(port) + " does not exist; " + kListPorts;
        case PortFailureKind::kBusyLocal:
            return Named(port) + " is in use by another program (a terminal, ModemManager); " +
                   "close it and try again (fuser -v " + DeviceOf(port) + " shows which)";
        case PortFailureKind::kNoPermission: {
            const std::string group = OwningGroup(DeviceOf(port));
            return "you may not use " + Named(port) + "; add yourself to the group " + group +
                   " (sudo usermod -aG " + group + " $USER), then log in again";
        }
        case PortFailureKind::kBadSetting:
            return Named(port) + " does not take the line settings asked for; check the COM " +
                   "settings of the configuration file";
        case PortFailureKind::kNoAnswer:
        case PortFailureKind::kHangUp:
            return Named(port) + " did not respond; check that its adapter is plugged in, then " +
                   "try again";
        default:
            return Named(port) + " cannot be used as a serial port; " + kListPorts;
    }
}

// What is said of a device server, after its name.
std::string ServerHint(PortFailureKind kind) {
    switch (kind) {
        case PortFailureKind::kNotFound:
            return "cannot be found; check its host name or address";
        case PortFailureKind::kRefused:
            return "refused the connection; check the TCP port and that the server has that port "
                   "enabled";
        case PortFailureKind::kNoAnswer:
            return "did not answer; check that it is powered and reachable from this machine "
                   "(ping its host)";
        case PortFailureKind::kBusyServer:
            return "is serving another client; end that session, or try again later (--retries "
                   "N)";
        case PortFailureKind::kBadSetting:
            return "does not take the line settings or the protocol asked for; check its port's "
                   "mode (raw TCP or RFC 2217)";
        case PortFailureKind::kHangUp:
            return "closed the connection; check its port's settings and try again";
        default:
            return "cannot be used; the message below says why";
    }
}

}  // namespace

std::optional<std::string> OpenFailureHint(const COXSerialCommException& failure,
                                           const FailedPort& port) {
    if (failure.cause != kCauseCannotOpen) {
        return std::nullopt;
    }
    const std::string hint = port.option.network || port.deviceServer
                                 ? "the device server " +
                                       (port.option.network ? port.name : Named(port)) + " " +
                                       ServerHint(failure.kind)
                                 : LocalHint(failure.kind, port);
    return "telvar-cli: " + hint + ".";
}

std::string DeviceFolderQuestion(const std::string& portText) {
    // Only a word that reads as a device's own name: no folder, no address, no COM name, and
    // a serial device's name or one that /dev holds.
    if (portText.empty() || portText.find_first_of("/:") != std::string::npos ||
        ParsePortName(portText).name) {
        return {};
    }
    const std::string device = "/dev/" + portText;
    std::error_code ignored;
    if (!portText.starts_with("tty") && !std::filesystem::exists(device, ignored)) {
        return {};
    }
    return "; did you mean " + device + "?";
}

std::string PortOptionProblem(const std::string& portText, const std::string& problem) {
    return "--port " + problem + DeviceFolderQuestion(portText);
}

}  // namespace telvar::cli
