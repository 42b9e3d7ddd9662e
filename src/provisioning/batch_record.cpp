#include "provisioning/batch_record.h"

#include "modem/check/check_verdict.h"
#include "modem/outcome_texts.h"

namespace telvar::cli {

std::string PortIdentity(std::string_view portName, const PortResolver& resolver) {
    const ParsedPortName parsed = ParsePortName(portName);
    if (!parsed.name) {
        return std::string(portName);
    }
    const NamedPort port{std::string(portName), *parsed.name};
    if (const auto device = PortDevice(port, resolver)) {
        return device->string();
    }
    return parsed.name->comIndex ? PortFileName(port) : std::string(portName);
}

ReportRow ReportRowOf(const FleetPort& port, const PortOutcome& outcome,
                      std::chrono::system_clock::time_point started, std::string_view verb) {
    ReportRow row;
    row.verb = verb;
    row.time = started;
    row.port = port.port.name;
    row.device = port.device.value_or("");
    row.modem = outcome.detected.modem.value_or("");
    row.firmware = outcome.detected.firmware.value_or("");
    row.microcontroller = outcome.detected.microcontroller.value_or("");
    row.outcome = OutcomeText(outcome);
    row.message = ReportMessage(outcome, outcome.errors);
    row.differences = ReportDifferences(outcome);
    row.notChecked = ReportNotChecked(outcome);
    row.duration = outcome.wallTime;
    row.digest = port.digest;
    row.attempt = outcome.tries;
    return row;
}

std::optional<std::string> WhyLeftOut(const std::map<std::string, ReportedTry>& latest,
                                      const NamedPort& port, std::string_view digest,
                                      std::string_view verb, bool strict,
                                      const PortResolver& resolver) {
    const auto found = latest.find(PortIdentity(port.name, resolver));
    if (found == latest.end()) {
        return std::nullopt;
    }
    const ReportedTry& last = found->second;
    if (last.verb != verb || last.digest != digest) {
        return std::nullopt;
    }
    const std::optional<CheckOutcome> checked = OutcomeNamed(last.outcome);
    if (verb == kWriteVerb) {
        // A write that succeeded, whatever its check could prove; one that differs is written
        // again.
        if (last.outcome == kSucceededOutcome || (checked && OutcomePasses(*checked, false))) {
            return "written with this configuration at " + last.time + " (report line " +
                   std::to_string(last.line) + ")";
        }
        return std::nullopt;
    }
    if (checked && OutcomePasses(*checked, strict)) {
        return "a " + std::string(verb) + " passed with this configuration at " + last.time +
               " (report line " + std::to_string(last.line) + ")";
    }
    return std::nullopt;
}

std::optional<std::string> DeviceChangedSince(const std::map<std::string, ReportedTry>& latest,
                                              const NamedPort& port,
                                              const std::optional<std::string>& device,
                                              const PortResolver& resolver) {
    const auto found = latest.find(PortIdentity(port.name, resolver));
    if (found == latest.end() || found->second.device.empty() || !device ||
        *device == found->second.device) {
        return std::nullopt;
    }
    return "it stood for " + found->second.device + " at report line " +
           std::to_string(found->second.line) + " and now stands for " + *device;
}

}  // namespace telvar::cli
