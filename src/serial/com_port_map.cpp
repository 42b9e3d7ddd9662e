#include "serial/com_port_map.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include "serial/system_console.h"

namespace telvar {
namespace {

constexpr std::array<std::string_view, 3> kFamilies{"ttyS", "ttyUSB", "ttyACM"};

struct FoundDevice {
    std::size_t family;
    unsigned number;
    std::filesystem::path path;
};

std::optional<FoundDevice> ClassifyDevice(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    for (std::size_t family = 0; family < kFamilies.size(); ++family) {
        const std::string_view prefix = kFamilies[family];
        if (!name.starts_with(prefix) || name.size() == prefix.size()) {
            continue;
        }
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        unsigned number = 0;
        const auto [end, error] = std::from_chars(first, last, number);
        if (error == std::errc{} && end == last) {
            return FoundDevice{family, number, path};
        }
    }
    return std::nullopt;
}

bool SameDevice(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ignored;
    return a.lexically_normal() == b.lexically_normal() ||
           std::filesystem::weakly_canonical(a, ignored) ==
               std::filesystem::weakly_canonical(b, ignored);
}

std::optional<int> SysfsUartType(const std::filesystem::path& typeFile) {
    std::ifstream in(typeFile);
    int type = 0;
    if (in >> type) {
        return type;
    }
    return std::nullopt;
}

std::optional<int> IoctlUartType(const std::filesystem::path& device) {
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    serial_struct info{};
    const bool known = ioctl(fd, TIOCGSERIAL, &info) == 0;
    close(fd);
    return known ? std::optional<int>(info.type) : std::nullopt;
}

std::string ComKey(int index) {
    return "COM" + std::to_string(index + 1);
}

}  // namespace

ComPortMap::ComPortMap(const ComPortSources& sources) {
    for (int index = 0; index < kComPortCount; ++index) {
        if (sources.configuredPath) {
            devices_[index] = sources.configuredPath(ComKey(index));
        }
    }
    std::vector<std::filesystem::path> detected;
    if (sources.detectedDevices) {
        detected = sources.detectedDevices();
    }
    if (sources.notOffered) {
        std::erase_if(detected, sources.notOffered);
    }
    auto next = detected.begin();
    for (auto& slot : devices_) {
        if (slot) {
            continue;
        }
        next = std::find_if(next, detected.end(), [this](const std::filesystem::path& device) {
            return std::none_of(devices_.begin(), devices_.end(), [&](const auto& taken) {
                return taken && SameDevice(*taken, device);
            });
        });
        if (next == detected.end()) {
            break;
        }
        slot = *next++;
    }
}

std::optional<std::filesystem::path> ComPortMap::Resolve(int portIndex) const {
    if (portIndex < 0 || portIndex >= kComPortCount) {
        return std::nullopt;
    }
    return devices_[static_cast<std::size_t>(portIndex)];
}

std::vector<std::filesystem::path> SerialDevicesIn(
    const std::filesystem::path& devDir,
    const std::function<bool(const std::filesystem::path&)>& hasHardware) {
    std::vector<FoundDevice> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(devDir, error)) {
        std::optional<FoundDevice> device = ClassifyDevice(entry.path());
        if (device && (device->family != 0 || hasHardware(device->path))) {
            found.push_back(std::move(*device));
        }
    }
    std::sort(found.begin(), found.end(), [](const FoundDevice& a, const FoundDevice& b) {
        return std::tie(a.family, a.number) < std::tie(b.family, b.number);
    });
    std::vector<std::filesystem::path> paths;
    for (FoundDevice& device : found) {
        paths.push_back(std::move(device.path));
    }
    return paths;
}

bool HasUartHardware(const std::filesystem::path& device,
                     const std::filesystem::path& sysClassTty) {
    std::optional<int> type = SysfsUartType(sysClassTty / device.filename() / "type");
    if (!type) {
        type = IoctlUartType(device);
    }
    return type.has_value() && *type != PORT_UNKNOWN;
}

bool SystemNotOffered(const std::filesystem::path& device) {
    return ConsoleRole(device, SystemConsoleSources()).has_value();
}

PortResolver SystemPortResolver(ConfiguredPorts configured) {
    return [configured = std::move(configured)](int portIndex) {
        const ComPortSources sources{configured,
                                     [] {
                                         return SerialDevicesIn(
                                             "/dev", [](const std::filesystem::path& device) {
                                                 return HasUartHardware(device);
                                             });
                                     },
                                     SystemNotOffered};
        return ComPortMap(sources).Resolve(portIndex);
    };
}

}  // namespace telvar
