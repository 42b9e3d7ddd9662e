#pragma once

#include <chrono>
#include <span>
#include <string>

#include "port_run.h"

namespace telvar::cli {

// Each port's closing messages, then what its check found, as a block headed "==> PORT <==";
// blocks are apart by a blank line. A single port's block has no heading, so that it reads as a
// run on one port always has.
std::string FormatPortBlocks(std::span<const PortOutcome> outcomes);

// What the runs wrote to standard error, each line after its port's name when there are several.
std::string FormatPortErrors(std::span<const PortOutcome> outcomes);

// The whole run as one JSON document; null where something was not read.
std::string FormatFleetJson(std::span<const PortOutcome> outcomes,
                            std::chrono::milliseconds wallTime);

// 0 when every port succeeded, else 1.
int FleetExitStatus(std::span<const PortOutcome> outcomes);

}  // namespace telvar::cli
