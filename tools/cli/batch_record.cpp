#include "batch_record.h"

namespace telvar::cli {
namespace {

template <class Items, class Text>
std::string Joined(const Items& items, Text text) {
    std::string joined;
    for (const auto& item : items) {
        joined += (joined.empty() ? "" : "; ") + text(item);
    }
    return joined;
}

// The closing messages, or what went to standard error when the run showed none, and what a
// check that could not read the modem said.
std::string MessageOf(const PortOutcome& outcome) {
    std::string message = outcome.message.empty() ? outcome.errors : outcome.message;
    if (outcome.check && !outcome.check->readBackSucceeded) {
        message += "\nCheck failed: " + outcome.check->failure;
    }
    return message;
}

}  // namespace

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
                      std::chrono::system_clock::time_point started) {
    ReportRow row;
    row.time = started;
    row.port = port.port.name;
    row.device = port.device.value_or("");
    row.modem = outcome.facts.modem.value_or("");
    row.firmware = outcome.facts.firmware.value_or("");
    row.microcontroller = outcome.facts.microcontroller.value_or("");
    row.succeeded = outcome.succeeded;
    row.message = MessageOf(outcome);
    if (outcome.check) {
        row.differences = Joined(outcome.check->differences,
                                 [](const Difference& difference) { return difference.text; });
        row.notChecked =
            Joined(outcome.check->notChecked, [](const std::string& key) { return key; });
    }
    row.duration = outcome.wallTime;
    row.digest = port.digest;
    row.attempt = outcome.tries;
    return row;
}

std::optional<std::string> WhyLeftOut(const std::map<std::string, ReportedTry>& latest,
                                      const NamedPort& port, std::string_view digest,
                                      const PortResolver& resolver) {
    const auto found = latest.find(PortIdentity(port.name, resolver));
    if (found == latest.end()) {
        return std::nullopt;
    }
    const ReportedTry& last = found->second;
    if (last.outcome != kSucceededOutcome || last.digest != digest) {
        return std::nullopt;
    }
    return "written with this configuration at " + last.time + " (report line " +
           std::to_string(last.line) + ")";
}

}  // namespace telvar::cli
