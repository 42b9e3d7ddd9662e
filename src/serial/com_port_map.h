#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>


namespace telvar {

// Turns a port index (0 = "COM1") into what to open: a device path, or a device server's port
// written as a port name ("rfc2217://10.1.2.3:4001", see network_address.h), which travels in
// the path as its text; nothing when the index names none.
using PortResolver = std::function<std::optional<std::filesystem::path>(int portIndex)>;

inline constexpr int kComPortCount = 9;  // "COM1" ... "COM9"

// The path or device server port configured for a key "COM1" ... "COM9", nothing when the key
// is absent or empty. The programs read it from their settings file and hand it in.
using ConfiguredPorts = std::function<std::optional<std::filesystem::path>(std::string_view key)>;

// Where the map learns its devices from. Both are injected so the map is tested without
// hardware and without an initialisation file.
struct ComPortSources {
    ConfiguredPorts configuredPath;
    // The serial devices of the machine, in the order in which they fill free COM numbers.
    std::function<std::vector<std::filesystem::path>()> detectedDevices;
    // Whether a detected device is kept out of the free COM numbers (the system console).
    std::function<bool(const std::filesystem::path&)> notOffered = {};
};

// "COM1" ... "COM9" as device paths. A configured path wins; the COM numbers left free are
// filled, lowest first, with the detected devices not configured already (the way Wine fills
// them), so a known modem keeps its name while adapters come and go.
class ComPortMap {
public:
    explicit ComPortMap(const ComPortSources& sources);

    std::optional<std::filesystem::path> Resolve(int portIndex) const;

private:
    std::array<std::optional<std::filesystem::path>, kComPortCount> devices_;
};

// The devices under devDir that a COM number may name, in fill order: ttyS* with a UART
// behind them (hasHardware), then ttyUSB*, then ttyACM*, each family by its number (ttyS2
// before ttyS10). Names without a plain number after the family are not serial ports.
std::vector<std::filesystem::path> SerialDevicesIn(
    const std::filesystem::path& devDir,
    const std::function<bool(const std::filesystem::path&)>& hasHardware);

// True when the driver reports a known UART type for device: the "type" attribute under
// sysClassTty (readable without access to the device, and without opening the port, which
// would toggle DTR under a modem), else the TIOCGSERIAL type. Every ttyS* node exists whether
// or not a UART does, which is why the type is asked.
bool HasUartHardware(const std::filesystem::path& device,
                     const std::filesystem::path& sysClassTty = "/sys/class/tty");

// Whether the running machine keeps device out of the free COM numbers: the system console and
// this program's own terminal.
bool SystemNotOffered(const std::filesystem::path& device);

// The running machine's map over the configured ports, built afresh at every call so that a USB
// adapter plugged in while the program runs is found at the next Open.
PortResolver SystemPortResolver(ConfiguredPorts configured);

}  // namespace telvar
