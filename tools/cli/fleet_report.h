#pragma once

#include <chrono>
#include <span>
#include <string>

#include "provisioning/port_run.h"

namespace telvar::cli {

// Each port's closing messages, then what its check found, as a block headed "==> PORT <==";
// blocks are apart by a blank line. A run given a single port has no heading, so that it reads as
// a run on one port always has; a run given several has them even when one port is left to run.
std::string FormatPortBlocks(std::span<const PortOutcome> outcomes, bool headed);

// What the runs wrote to standard error, each line after its port's name when named.
std::string FormatPortErrors(std::span<const PortOutcome> outcomes, bool named);

// The line that ends a run on several ports: "16 ports: 15 written, 1 failed: COM7", with the
// ports left out first and, after a failed port's name, what its check found when that says
// more than "failed".
std::string FormatRunSummary(std::span<const PortOutcome> outcomes, std::size_t leftOut,
                             std::string_view doneWord);

// The whole run as one JSON document; null where something was not read.
std::string FormatFleetJson(std::span<const PortOutcome> outcomes,
                            std::chrono::milliseconds wallTime);

// 0 when every port succeeded, else 1.
int FleetExitStatus(std::span<const PortOutcome> outcomes);

}  // namespace telvar::cli
