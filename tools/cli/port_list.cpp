#include "port_list.h"

#include <fstream>
#include <map>

namespace telvar::cli {
namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Two names of one port: the same COM number, or the same device.
std::optional<std::string> SamePort(const NamedPort& a, const NamedPort& b,
                                    const PortResolver& resolver) {
    if (a.option.comIndex && a.option.comIndex == b.option.comIndex) {
        return "the port " + b.name + " is named twice";
    }
    const auto deviceA = PortDevice(a, resolver);
    const auto deviceB = PortDevice(b, resolver);
    if (deviceA && deviceA == deviceB) {
        return a.name + " and " + b.name + " are the same port (" + deviceA->string() + ")";
    }
    return std::nullopt;
}

}  // namespace

PortListResult ReadPortList(const std::filesystem::path& list) {
    std::ifstream file(list);
    if (!file) {
        return {{}, list.string() + ": cannot read the list of ports"};
    }
    PortListResult result;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        const std::string name = Trimmed(line.substr(0, line.find('#')));
        if (name.empty()) {
            continue;
        }
        const auto option = ParsePortOption(name);
        if (!option) {
            return {{},
                    list.string() + ":" + std::to_string(number) +
                        ": must be COM1 ... COM9 or a device path, not '" + name + "'"};
        }
        result.ports.push_back({name, *option});
    }
    return result;
}

std::string PortFileName(const NamedPort& port) {
    if (port.option.comIndex) {
        return "COM" + std::to_string(*port.option.comIndex + 1);
    }
    return port.option.device.filename().string();
}

std::optional<std::filesystem::path> PortDevice(const NamedPort& port,
                                                const PortResolver& resolver) {
    std::optional<std::filesystem::path> device =
        port.option.comIndex ? resolver(*port.option.comIndex) : port.option.device;
    if (!device) {
        return std::nullopt;
    }
    std::error_code ignored;
    const auto resolved = std::filesystem::weakly_canonical(*device, ignored);
    return resolved.empty() ? *device : resolved;
}

std::optional<std::string> FindClashingPorts(std::span<const NamedPort> ports,
                                             const PortResolver& resolver) {
    std::map<std::string, std::string> fileNames;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (auto same = SamePort(ports[j], ports[i], resolver)) {
                return same;
            }
        }
        const auto [named, added] = fileNames.emplace(PortFileName(ports[i]), ports[i].name);
        if (!added) {
            return named->second + " and " + ports[i].name + " would share the file name '" +
                   named->first + "'";
        }
    }
    return std::nullopt;
}

}  // namespace telvar::cli
