#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace telvar {

// The second line under the "cannot open" message, which says why the device could not be
// opened in terms the user can act on. errnoValue is what open() reported. A portName that is
// the device's own path (a port named by its device) is not repeated.
std::string OpenFailureDetail(std::string_view portName, const std::filesystem::path& device,
                              int errnoValue, std::string_view owningGroup);

// The line for a port name that no device is assigned to.
std::string NoDeviceDetail(std::string_view portName);

// The line for a device that another program holds.
std::string DeviceBusyDetail(const std::filesystem::path& device);
// Whether a failure's line says that: the one failure to open that passes once the other
// program lets go.
bool IsDeviceBusyDetail(std::string_view detail);

// The group that owns device, "dialout" (Debian's) when it cannot be found out.
std::string OwningGroup(const std::filesystem::path& device);

}  // namespace telvar
