// Any bytes as dunmere.ini: its [Serial Ports] section read into the COM port map beside detected
// devices. Nothing may crash; a COM number names its configured path when there is one, else a
// detected device or nothing; and every path a COM number names is one of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/dunmere_ini.h"
#include "config/profile_document.h"
#include "fuzz_check.h"
#include "serial/com_port_map.h"
#include "serial/network_address.h"

using telvar::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const telvar::ProfileDocument ini(std::string(reinterpret_cast<const char*>(data), size));
    const auto configured = telvar::SerialPortsIn(ini);
    const std::vector<std::filesystem::path> detected = {"/dev/ttyS0", "/dev/ttyUSB0",
                                                         "/dev/ttyACM0"};
    const telvar::ComPortMap map(
        {[&configured](std::string_view key) -> std::optional<std::filesystem::path> {
             for (int index = 0; index < telvar::kComPortCount; ++index) {
                 if (key == "COM" + std::to_string(index + 1)) {
                     return configured[static_cast<std::size_t>(index)];
                 }
             }
             return std::nullopt;
         },
         [&detected] { return detected; }});
    for (int index = 0; index < telvar::kComPortCount; ++index) {
        const auto resolved = map.Resolve(index);
        const auto& mine = configured[static_cast<std::size_t>(index)];
        if (mine) {
            Check(resolved == mine);
            if (telvar::HasNetworkScheme(mine->string())) {
                telvar::ParseNetworkAddress(mine->string());
            }
        } else if (resolved) {
            Check(std::find(detected.begin(), detected.end(), *resolved) != detected.end());
        }
    }
    Check(!map.Resolve(-1) && !map.Resolve(telvar::kComPortCount));
    return 0;
}
