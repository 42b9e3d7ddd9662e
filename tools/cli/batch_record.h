#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fleet_run.h"
#include "provisioning/batch_report.h"

namespace telvar::cli {

// The key a port goes by in a report: COM names in one spelling ("com2" is "COM2"), other names
// as written.
std::string PortReportKey(std::string_view portName);

// One try of a port as a report row.
ReportRow ReportRowOf(const FleetPort& port, const PortOutcome& outcome,
                      std::chrono::system_clock::time_point started);

// Why --resume leaves the port out: its latest try in the report succeeded with the same
// configuration; nothing when it is to be written.
std::optional<std::string> WhyLeftOut(const std::map<std::string, ReportedTry>& latest,
                                      const NamedPort& port, std::string_view digest);

}  // namespace telvar::cli
