#include "fleet_report.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_verb.h"
#include "modem/check_verdict.h"
#include "pages/setting_words.h"

namespace telvar::cli {
namespace {

// The check's verdict as the wizard shows it, or why the read-back failed.
std::string CheckLines(const WriteCheckResult& check) {
    return CheckVerdictOf(check).text + "\n";
}

nlohmann::ordered_json OrNull(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

double Seconds(std::chrono::milliseconds duration) {
    return static_cast<double>(duration.count()) / 1000.0;
}

// A setting as reports and scripts name it.
std::string KeyOf(std::string_view section, std::string_view key) {
    const SettingDescriptor* words = FindSetting(section, key);
    return words != nullptr ? ReportKey(*words) : std::string(key);
}

// What a read took from the modem and what it did not, with the keys of the file.
void AddReading(nlohmann::ordered_json& port, const ModemReading& reading) {
    nlohmann::ordered_json read = nlohmann::ordered_json::array();
    for (const ReadSetting& setting : reading.read) {
        read.push_back({{"key", KeyOf(setting.section, setting.key)}, {"label", setting.label}});
    }
    nlohmann::ordered_json notRead = nlohmann::ordered_json::array();
    for (const UnreadSetting& setting : reading.notRead) {
        notRead.push_back({{"key", KeyOf(setting.section, setting.key)},
                           {"label", setting.label},
                           {"reason", UnreadText(setting.why)},
                           {"modem", setting.why == Unread::kHeldOtherwise
                                         ? nlohmann::ordered_json(setting.modemValue)
                                         : nlohmann::ordered_json(nullptr)}});
    }
    port["read"] = read;
    port["notRead"] = notRead;
}

nlohmann::ordered_json PortJson(const PortOutcome& outcome) {
    nlohmann::ordered_json differences = nlohmann::ordered_json::array();
    nlohmann::ordered_json notChecked = nlohmann::ordered_json::array();
    if (outcome.check) {
        for (const CheckDifference& difference : outcome.check->check.differences) {
            differences.push_back({{"key", difference.key},
                                   {"label", difference.label},
                                   {"file", difference.configurationValue},
                                   {"modem", difference.modemValue}});
        }
        for (const UncheckedSetting& setting : outcome.check->check.notChecked) {
            notChecked.push_back({{"key", setting.key},
                                  {"label", setting.label},
                                  {"reason", UnreadText(setting.why)}});
        }
    }
    std::string message = outcome.message;
    while (message.ends_with('\n')) {
        message.pop_back();
    }
    nlohmann::ordered_json port = {{"port", outcome.port},
                                   {"device", OrNull(outcome.device)},
                                   {"modem", OrNull(outcome.facts.modem)},
                                   {"firmware", OrNull(outcome.facts.firmware)},
                                   {"microcontroller", OrNull(outcome.facts.microcontroller)},
                                   {"success", outcome.succeeded},
                                   {"outcome", OutcomeText(outcome)},
                                   {"message", message},
                                   {"differences", differences},
                                   {"notChecked", notChecked},
                                   {"seconds", Seconds(outcome.wallTime)},
                                   {"tries", outcome.tries}};
    if (outcome.reading) {
        AddReading(port, *outcome.reading);
    }
    return port;
}

}  // namespace

std::string FormatPortBlocks(std::span<const PortOutcome> outcomes) {
    const bool headed = outcomes.size() > 1;
    std::string text;
    for (const PortOutcome& outcome : outcomes) {
        if (headed) {
            text += (text.empty() ? "" : "\n") + ("==> " + outcome.port + " <==\n");
        }
        text += outcome.message;
        if (outcome.check) {
            text += CheckLines(*outcome.check);
        }
    }
    return text;
}

std::string FormatPortErrors(std::span<const PortOutcome> outcomes) {
    const bool named = outcomes.size() > 1;
    std::string text;
    for (const PortOutcome& outcome : outcomes) {
        std::istringstream lines(outcome.errors);
        for (std::string line; std::getline(lines, line);) {
            text += (named ? outcome.port + ": " : "") + line + "\n";
        }
    }
    return text;
}

std::string FormatFleetJson(std::span<const PortOutcome> outcomes,
                            std::chrono::milliseconds wallTime) {
    nlohmann::ordered_json ports = nlohmann::ordered_json::array();
    for (const PortOutcome& outcome : outcomes) {
        ports.push_back(PortJson(outcome));
    }
    const nlohmann::ordered_json document = {{"ports", ports}, {"seconds", Seconds(wallTime)}};
    return document.dump(2) + "\n";
}

int FleetExitStatus(std::span<const PortOutcome> outcomes) {
    for (const PortOutcome& outcome : outcomes) {
        if (!outcome.succeeded) {
            return kExitFailed;
        }
    }
    return kExitOk;
}

}  // namespace telvar::cli
