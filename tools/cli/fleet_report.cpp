#include "fleet_report.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_verb.h"
#include "json_text.h"
#include "modem/check/check_verdict.h"
#include "modem/outcome_texts.h"
#include "pages/setting_words.h"
#include "provisioning/batch_report.h"
#include "provisioning/latin1_text.h"

namespace telvar::cli {
namespace {

// A text from the modem or a configuration, which are bytes: any byte is a Latin-1 character.
nlohmann::ordered_json Text(std::string_view bytes) {
    return Latin1ToUtf8(bytes);
}

nlohmann::ordered_json OrNull(const std::optional<std::string>& value) {
    return value ? Text(*value) : nlohmann::ordered_json(nullptr);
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
        notRead.push_back(
            {{"key", KeyOf(setting.section, setting.key)},
             {"label", setting.label},
             {"reason", UnreadText(setting.why)},
             {"modem", setting.why == Unread::kHeldOtherwise ? Text(setting.modemValue)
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
                                   {"file", Text(difference.configurationValue)},
                                   {"modem", Text(difference.modemValue)}});
        }
        for (const UncheckedSetting& setting : outcome.check->check.notChecked) {
            notChecked.push_back({{"key", setting.key},
                                  {"label", setting.label},
                                  {"reason", UnreadText(setting.why)}});
        }
    }
    const std::string message = JsonMessage(outcome);
    // The port and the device are the user's names, UTF-8 or not; they go out as they are.
    nlohmann::ordered_json port = {
        {"port", outcome.port},
        {"device", outcome.device ? nlohmann::ordered_json(*outcome.device)
                                  : nlohmann::ordered_json(nullptr)},
        {"modem", OrNull(outcome.detected.modem)},
        {"firmware", OrNull(outcome.detected.firmware)},
        {"microcontroller", OrNull(outcome.detected.microcontroller)},
        {"success", outcome.succeeded},
        {"outcome", OutcomeText(outcome)},
        {"message", Text(message)},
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

std::string FormatPortBlocks(std::span<const PortOutcome> outcomes, bool headed) {
    std::string text;
    for (const PortOutcome& outcome : outcomes) {
        if (headed) {
            text += (text.empty() ? "" : "\n") + ("==> " + outcome.port + " <==\n");
        }
        text += ClosingBlock(outcome);
    }
    return text;
}

std::string FormatPortErrors(std::span<const PortOutcome> outcomes, bool named) {
    std::string text;
    for (const PortOutcome& outcome : outcomes) {
        std::istringstream lines(outcome.errors);
        for (std::string line; std::getline(lines, line);) {
            text += (named ? outcome.port + ": " : "") + line + "\n";
        }
    }
    return text;
}

std::string FormatRunSummary(std::span<const PortOutcome> outcomes, std::size_t leftOut,
                             std::string_view doneWord) {
    std::size_t done = 0;
    std::string failed;
    for (const PortOutcome& outcome : outcomes) {
        if (outcome.succeeded) {
            ++done;
            continue;
        }
        failed += (failed.empty() ? "" : ", ") + outcome.port;
        if (const std::string word = OutcomeText(outcome); word != kFailedOutcome) {
            failed += " (" + word + ")";
        }
    }
    std::string text = std::to_string(outcomes.size() + leftOut) + " ports: ";
    if (leftOut > 0) {
        text += std::to_string(leftOut) + " left out, ";
    }
    text += std::to_string(done) + " " + std::string(doneWord) + ", " +
            std::to_string(outcomes.size() - done) + " failed";
    return text + (failed.empty() ? "" : ": " + failed) + "\n";
}

std::string FormatFleetJson(std::span<const PortOutcome> outcomes,
                            std::chrono::milliseconds wallTime) {
    nlohmann::ordered_json ports = nlohmann::ordered_json::array();
    for (const PortOutcome& outcome : outcomes) {
        ports.push_back(PortJson(outcome));
    }
    const nlohmann::ordered_json document = {{"ports", ports}, {"seconds", Seconds(wallTime)}};
    return JsonText(document);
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
