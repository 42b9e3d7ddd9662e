#include "provisioning/port_list.h"

#include <algorithm>
#include <map>

#include "config/byte_order_mark.h"
#include "config/file_io.h"
#include "provisioning/port_failure_hint.h"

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
std::optional<std::string> SamePort(const NamedPort& a,
                                    const std::optional<std::filesystem::path>& deviceA,
                                    const NamedPort& b,
                                    const std::optional<std::filesystem::path>& deviceB) {
    if (a.option.comIndex && a.option.comIndex == b.option.comIndex) {
        return "the port " + b.name + " is named twice";
    }
    if (deviceA && deviceA == deviceB) {
        return a.name + " and " + b.name + " are the same port (" + deviceA->string() + ")";
    }
    return std::nullopt;
}

}  // namespace

PortListResult ReadPortList(const std::filesystem::path& list) {
    // Read as a whole regular file: a FIFO or a device would block or never end.
    const FileContents file = ReadWholeFile(list);
    if (file.status != ReadStatus::kRead) {
        std::string problem = list.string() + ": cannot read the list of ports";
        if (!file.error.empty()) {
            problem += " (" + file.error + ")";
        }
        return {{}, problem};
    }
    PortListResult result;
    int number = 0;
    for (std::size_t start = ByteOrderMarkLength(file.bytes); start < file.bytes.size();) {
        const std::size_t end = std::min(file.bytes.find('\n', start), file.bytes.size());
        const std::string line = file.bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        const std::string name = Trimmed(line.substr(0, line.find('#')));
        if (name.empty()) {
            continue;
        }
        ParsedPortName parsed = ParsePortName(name);
        if (!parsed.name) {
            return {{},
                    list.string() + ":" + std::to_string(number) + ": " + parsed.problem +
                        DeviceFolderQuestion(name)};
        }
        if (result.ports.size() == kMaxListedPorts) {
            return {
                {},
                list.string() + ": names more than " + std::to_string(kMaxListedPorts) + " ports"};
        }
        result.ports.push_back({name, std::move(*parsed.name)});
    }
    return result;
}

std::string PortFileName(const NamedPort& port) {
    if (port.option.comIndex) {
        return "COM" + std::to_string(*port.option.comIndex + 1);
    }
    if (const auto& server = port.option.network) {
        std::string host = server->host;
        std::replace(host.begin(), host.end(), ':', '-');
        const bool rfc2217 = server->protocol == NetworkProtocol::kRfc2217;
        return std::string(rfc2217 ? "rfc2217-" : "tcp-") + host + "-" +
               std::to_string(server->port);
    }
    return port.option.device.filename().string();
}

std::optional<std::filesystem::path> PortDevice(const NamedPort& port,
                                                const PortResolver& resolver) {
    if (port.option.network) {
        return port.option.network->CanonicalHostAndPort();
    }
    std::optional<std::filesystem::path> device =
        port.option.comIndex ? resolver(*port.option.comIndex) : port.option.device;
    if (!device) {
        return std::nullopt;
    }
    if (const ParsedNetworkAddress mapped = ParseNetworkAddress(device->string()); mapped.address) {
        return mapped.address->CanonicalHostAndPort();
    }
    std::error_code ignored;
    const auto resolved = std::filesystem::weakly_canonical(*device, ignored);
    return resolved.empty() ? *device : resolved;
}

std::string NameWithDevice(const std::string& name, const std::optional<std::string>& device) {
    return device && *device != name ? name + " (" + *device + ")" : name;
}

bool OnDeviceServer(const NamedPort& port, const PortResolver& resolver) {
    if (port.option.network) {
        return true;
    }
    const auto mapped = port.option.comIndex ? resolver(*port.option.comIndex) : std::nullopt;
    return mapped && ParseNetworkAddress(mapped->string()).address.has_value();
}

bool NameSamePort(const NamedPort& a, const NamedPort& b, const PortResolver& resolver) {
    return SamePort(a, PortDevice(a, resolver), b, PortDevice(b, resolver)).has_value();
}

std::vector<PortClash> FindPortClashes(std::span<const NamedPort> ports,
                                       const PortResolver& resolver) {
    std::vector<std::optional<std::filesystem::path>> devices;
    devices.reserve(ports.size());
    for (const NamedPort& port : ports) {
        devices.push_back(PortDevice(port, resolver));
    }
    std::vector<PortClash> clashes;
    std::map<std::string, std::string> fileNames;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        std::optional<std::string> clash;
        for (std::size_t j = 0; j < i && !clash; ++j) {
            clash = SamePort(ports[j], devices[j], ports[i], devices[i]);
        }
        const auto [named, added] = fileNames.emplace(PortFileName(ports[i]), ports[i].name);
        if (!clash && !added) {
            clash = named->second + " and " + ports[i].name + " would share the file name '" +
                    named->first + "'";
        }
        if (clash) {
            clashes.push_back({i, std::move(*clash)});
        }
    }
    return clashes;
}

std::optional<std::string> FindClashingPorts(std::span<const NamedPort> ports,
                                             const PortResolver& resolver) {
    std::vector<PortClash> clashes = FindPortClashes(ports, resolver);
    if (clashes.empty()) {
        return std::nullopt;
    }
    return std::move(clashes.front().problem);
}

}  // namespace telvar::cli
