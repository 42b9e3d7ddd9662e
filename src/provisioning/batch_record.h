#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "provisioning/batch_report.h"
#include "provisioning/fleet_run.h"

namespace telvar::cli {

// What a port is, whatever name it was given, so that --resume knows it again: the device or
// device server it stands for (a COM name through resolver, "COM5" and the rfc2217:// address
// dunmere.ini gives it being one port), else its name, COM names in one spelling.
std::string PortIdentity(std::string_view portName, const PortResolver& resolver);

// One try of a port by the verb as a report row.
ReportRow ReportRowOf(const FleetPort& port, const PortOutcome& outcome,
                      std::chrono::system_clock::time_point started, std::string_view verb);

// Why --resume leaves the port out: its latest try in the report came from the same verb and
// succeeded with the same configuration (for a write, whatever its check proved; for an audit,
// as strictly as this one asks); nothing when the port is to be run. latest is keyed by
// PortIdentity.
std::optional<std::string> WhyLeftOut(const std::map<std::string, ReportedTry>& latest,
                                      const NamedPort& port, std::string_view digest,
                                      std::string_view verb, bool strict,
                                      const PortResolver& resolver);

// Why the port's latest try in the report does not count for it now: the report's Device column
// names another device than the one the port stands for (dunmere.ini changed, or a USB adapter
// came back under another number); nothing when it is the same or either is not known.
std::optional<std::string> DeviceChangedSince(const std::map<std::string, ReportedTry>& latest,
                                              const NamedPort& port,
                                              const std::optional<std::string>& device,
                                              const PortResolver& resolver);

}  // namespace telvar::cli
