#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "serial/serial_comm_config.h"
#include "serial/serial_comm_exception.h"

namespace telvar {

// Why a device could not be opened: the kind of failure and the line under the "cannot open"
// message.
struct OpenProblem {
    PortFailureKind kind = PortFailureKind::kNone;
    std::string detail = {};
};

// The second line under the "cannot open" message, which says why the device could not be
// opened in terms the user can act on. errnoValue is what open() reported. A portName that is
// the device's own path (a port named by its device) is not repeated.
std::string OpenFailureDetail(std::string_view portName, const std::filesystem::path& device,
                              int errnoValue, std::string_view owningGroup);

// The kind of failure open() reported as errnoValue.
PortFailureKind OpenFailureKind(int errnoValue);

// A port name that no device is assigned to.
OpenProblem NoDevice(std::string_view portName, std::uint8_t portIndex);

// A device that another program holds.
OpenProblem DeviceBusy(const std::filesystem::path& device);

// The group that owns device, "dialout" (Debian's) when it cannot be found out.
std::string OwningGroup(const std::filesystem::path& device);

}  // namespace telvar
