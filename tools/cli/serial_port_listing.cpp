#include "serial_port_listing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "config/dunmere_ini.h"
#include "json_text.h"
#include "serial/mapped_serial_port.h"
#include "serial/network_address.h"
#include "serial/system_console.h"
#include "serial/termios_open_failure.h"

namespace telvar::cli {
namespace {

std::string FamilyOf(const std::filesystem::path& device) {
    const std::string name = device.filename().string();
    if (name.starts_with("ttyUSB")) {
        return "USB";
    }
    if (name.starts_with("ttyACM")) {
        return "ACM";
    }
    return "serial UART";
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

std::optional<std::filesystem::path> StableName(const std::filesystem::path& device,
                                                const std::filesystem::path& byIdDir) {
    if (device.parent_path() == byIdDir) {
        return device;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(byIdDir, error)) {
        if (SameFile(entry.path(), device)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// Connecting would be a modem operation of its own; the name alone is checked.
ListedPort DescribeDeviceServer(ListedPort port) {
    port.deviceServer = true;
    const ParsedNetworkAddress parsed = ParseNetworkAddress(port.device.string());
    port.usable = parsed.address.has_value();
    if (!port.usable) {
        port.problem = port.name + " is " + parsed.problem + ".";
    }
    return port;
}

ListedPort Describe(int index, const std::filesystem::path& device, bool configured,
                    const PortListingSources& sources) {
    ListedPort port;
    port.name = "COM" + std::to_string(index + 1);
    port.device = device;
    port.foundBy = configured ? "dunmere.ini" : FamilyOf(device);
    if (HasNetworkScheme(device.string())) {
        return DescribeDeviceServer(std::move(port));
    }
    if (device.is_relative()) {
        port.problem = RelativePathProblem(port.name, device);
        return port;
    }
    port.byId = StableName(device, sources.byIdDir);
    if (const std::optional<std::string> role =
            sources.consoleRole ? sources.consoleRole(device) : std::nullopt) {
        port.problem = *role + ", not offered";
        return port;
    }
    const int error = sources.accessError(device);
    if (error != 0) {
        port.problem = OpenFailureDetail(port.name, device, error, OwningGroup(device));
    } else if (sources.isTerminal && !sources.isTerminal(device)) {
        port.problem = device.string() + " is not a serial device.";
    } else {
        port.usable = true;
    }
    return port;
}

// A device the console rule keeps out of the COM numbers, listed so the user sees why.
ListedPort DescribeNotOffered(const std::filesystem::path& device,
                              const PortListingSources& sources) {
    ListedPort port;
    port.device = device;
    port.foundBy = FamilyOf(device);
    port.byId = StableName(device, sources.byIdDir);
    port.problem = sources.consoleRole(device).value_or("kept out") + ", not offered";
    return port;
}

// A serial port or a pseudo-terminal: every tty the kernel lists in /sys/class/tty, and the
// pseudo-terminals, which it does not list.
bool IsTerminalDevice(const std::filesystem::path& device) {
    struct stat status {};
    if (stat(device.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(device, error);
    return !error && (real.parent_path() == "/dev/pts" ||
                      std::filesystem::exists("/sys/class/tty" / real.filename(), error));
}

}  // namespace

PortListingSources SystemPortListingSources() {
    PortListingSources sources;
    sources.map.configuredPath = IniConfiguredPaths(FindDunmereIni);
    sources.map.detectedDevices = [] {
        return SerialDevicesIn(
            "/dev", [](const std::filesystem::path& device) { return HasUartHardware(device); });
    };
    sources.accessError = [](const std::filesystem::path& device) {
        return ::access(device.c_str(), R_OK | W_OK) == 0 ? 0 : errno;
    };
    sources.consoleRole = [](const std::filesystem::path& device) {
        return ConsoleRole(device, SystemConsoleSources());
    };
    sources.map.notOffered = SystemNotOffered;
    sources.isTerminal = IsTerminalDevice;
    return sources;
}

std::vector<ListedPort> ListSerialPorts(const PortListingSources& sources) {
    const ComPortMap map(sources.map);
    std::vector<ListedPort> ports;
    for (int index = 0; index < kComPortCount; ++index) {
        const std::optional<std::filesystem::path> device = map.Resolve(index);
        if (!device) {
            continue;
        }
        const bool configured =
            sources.map.configuredPath &&
            sources.map.configuredPath("COM" + std::to_string(index + 1)).has_value();
        ports.push_back(Describe(index, *device, configured, sources));
    }
    if (sources.map.detectedDevices && sources.map.notOffered && sources.consoleRole) {
        for (const std::filesystem::path& device : sources.map.detectedDevices()) {
            if (sources.map.notOffered(device)) {
                ports.push_back(DescribeNotOffered(device, sources));
            }
        }
    }
    return ports;
}

std::string FormatPortLines(const std::vector<ListedPort>& ports) {
    if (ports.empty()) {
        return "No serial ports: COM1 ... COM9 name no device on this machine.\n";
    }
    std::string text;
    for (const ListedPort& port : ports) {
        text += (port.name.empty() ? "" : port.name + ": ") + port.device.string() + " (" +
                port.foundBy;
        if (port.byId && *port.byId != port.device) {
            text += ", " + port.byId->string();
        }
        text += ") ";
        if (!port.usable) {
            text += port.problem;
        } else if (port.deviceServer) {
            text += "device server, connected to when a modem operation uses it";
        } else {
            text += "can be opened";
        }
        text += "\n";
    }
    return text;
}

std::string FormatPortJson(const std::vector<ListedPort>& ports) {
    nlohmann::json list = nlohmann::json::array();
    for (const ListedPort& port : ports) {
        list.push_back({{"name", port.name},
                        {"device", port.device.string()},
                        {"foundBy", port.foundBy},
                        {"byId", port.byId ? nlohmann::json(port.byId->string()) : nullptr},
                        {"deviceServer", port.deviceServer},
                        {"usable", port.usable},
                        {"problem", port.usable ? nullptr : nlohmann::json(port.problem)}});
    }
    return JsonText(nlohmann::json{{"ports", list}});
}

}  // namespace telvar::cli
