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

// One try of a port by the verb as a report row.
ReportRow ReportRowOf(const FleetPort& port, const PortOutcome& outcome,
                      std::chrono::system_clock::time_point started, std::string_view verb);

// Why --resume leaves the port out: its latest try in the report came from the same verb and
// succeeded with the same configuration (for a write, whatever its check proved; for an audit,
// as strictly as this one asks); nothing when the port is to be run.
std::optional<std::string> WhyLeftOut(const std::map<std::string, ReportedTry>& latest,
                                      const NamedPort& port, std::string_view digest,
                                      std::string_view verb, bool strict = false);

}  // namespace telvar::cli
