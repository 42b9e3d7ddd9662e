#include "pages/stored_value_rules.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "pages/com_line_rules.h"
#include "pages/configuration.h"
#include "pages/configuration_sections.h"
#include "pages/countries.h"
#include "pages/field_validation.h"
#include "pages/modem_setup.h"
#include "pages/modem_speeds.h"
#include "pages/selfdial_setup.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

constexpr std::string_view kModem = kModemSection;
constexpr std::string_view kCom = kComSection;
constexpr std::string_view kSelfDial = kSelfDialSection;
constexpr std::string_view kRs485 = kRs485Section;

using Check = std::optional<std::string> (*)(std::string_view value,
                                             const Configuration& configuration);

struct StoredRule {
    std::string_view section;
    std::string_view key;
    Check check;
};

// "a", "b" or "c"; a long list shows its first three and its last entry.
std::string Choices(std::span<const std::string> choices) {
    constexpr std::size_t kMostShown = 10;
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const bool last = i + 1 == choices.size();
        if (choices.size() > kMostShown && i == 3) {
            text += ", ...";
            i = choices.size() - 2;
            continue;
        }
        text += (i == 0 ? "" : last ? " or " : ", ") + choices[i];
    }
    return text;
}

std::optional<std::string> FromList(std::string_view value, ValueList list) {
    if (FindListIndex(list, value, -1) >= 0) {
        return std::nullopt;
    }
    std::vector<std::string> quoted;
    for (int index = 0; index < list.count; ++index) {
        quoted.push_back('"' + std::string(ListText(list, index)) + '"');
    }
    return "must be " + Choices(quoted);
}

// An integer that the page offers as one of its list entries.
std::optional<std::string> OneOf(std::string_view value, const std::vector<std::string>& offered) {
    const std::optional<long long> number = ParseInteger(value);
    if (!number) {
        return "Please enter an integer.";
    }
    if (std::find(offered.begin(), offered.end(), std::to_string(*number)) != offered.end()) {
        return std::nullopt;
    }
    return "must be " + Choices(offered);
}

std::vector<std::string> Texts(const std::vector<std::string_view>& items) {
    return {items.begin(), items.end()};
}

std::optional<std::string> Integer(std::string_view value, int min, int max) {
    int ignored = 0;
    return CheckInteger(value, min, max, ignored);
}

int Tenths(float units, double tenthsPerUnit) {
    return static_cast<int>(std::lround(static_cast<double>(units) * tenthsPerUnit));
}

std::optional<std::string> Delay(std::string_view value) {
    return Integer(value, Tenths(kMinDelaySeconds, kTenthsPerSecond),
                   Tenths(kMaxDelaySeconds, kTenthsPerSecond));
}

// The country's limits bind once the modem retries.
RetryLimits RetryLimitsOf(const Configuration& configuration) {
    const SelfDialSettings& s = configuration.selfDial;
    return s.retryCount > 0 ? RetryLimitsWhileRetrying(s.country) : RetryLimits{};
}

std::vector<std::string> PowerSaveTimes() {
    std::vector<std::string> times;
    for (int step = 1; step <= kPowerSaveSteps; ++step) {
        times.push_back(std::to_string(step * kPowerSaveStepSeconds));
    }
    return times;
}

using Value = std::string_view;

std::optional<std::string> Boolean(Value v, const Configuration&) {
    return FromList(v, kBooleanList);
}
std::optional<std::string> FlowControl(Value v, const Configuration&) {
    return FromList(v, kFlowControlList);
}
std::optional<std::string> ShortText(Value v, const Configuration&) {
    return CheckMaxChars(v, kSelfDialTextLimit);
}

constexpr StoredRule kRules[] = {
    {kModem, "Modem Type",
     [](Value v, const Configuration&) { return FromList(v, kModemTypeList); }},
    {kModem, "Power Save", Boolean},
    {kModem, "Power Save Time",
     [](Value v, const Configuration&) { return OneOf(v, PowerSaveTimes()); }},
    {kModem, "Ignore DTR", Boolean},
    {kModem, "Auto-Answer", Boolean},
    {kModem, "Answer Rings",
     [](Value v, const Configuration&) { return Integer(v, 1, kMaxAnswerRings); }},
    {kModem, "Ignore Carrier", Boolean},
    {kModem, "Disable Correction", Boolean},
    {kModem, "Disable Echo", Boolean},
    {kModem, "Flow Control", FlowControl},
    {kModem, "Disable Compression", Boolean},
    {kModem, "Detect Speed",
     [](Value v, const Configuration&) { return FromList(v, kDetectSpeedList); }},
    {kModem, "Max Speed",
     [](Value v, const Configuration& a) { return OneOf(v, Texts(ModemSpeedItems(a.modemType))); }},
    {kModem, "Speed",
     [](Value v, const Configuration& a) { return OneOf(v, Texts(ModemSpeedItems(a.modemType))); }},
    {kCom, "Flow Control", FlowControl},
    {kCom, "Baud Rate",
     [](Value v, const Configuration& a) { return OneOf(v, Texts(ComBaudList(a.modemType))); }},
    {kCom, "Parity", [](Value v, const Configuration&) { return FromList(v, kParityList); }},
    {kCom, "Data Bits", [](Value v, const Configuration&) { return FromList(v, kDataBitsList); }},
    {kCom, "Stop Bits", [](Value v, const Configuration&) { return FromList(v, kStopBitsList); }},
    {kSelfDial, "Country",
     [](Value v, const Configuration&) -> std::optional<std::string> {
         if (v.empty() || std::find(kCountries.begin(), kCountries.end(), v) != kCountries.end()) {
             return std::nullopt;
         }
         return "must be one of the countries the wizard offers, or empty";
     }},
    {kSelfDial, "Enable Self-Dial", Boolean},
    {kSelfDial, "Phone Number1", ShortText},
    {kSelfDial, "Phone Number2", ShortText},
    {kSelfDial, "Dial Order",
     [](Value v, const Configuration&) { return FromList(v, kDialOrderList); }},
    {kSelfDial, "Transmit ID", Boolean},
    {kSelfDial, "ID Message", ShortText},
    {kSelfDial, "Send Delay", [](Value v, const Configuration&) { return Delay(v); }},
    {kSelfDial, "ACK Message", ShortText},
    {kSelfDial, "Resend Count",
     [](Value v, const Configuration&) { return Integer(v, kMinResendCount, kMaxResendCount); }},
    {kSelfDial, "Resend Delay", [](Value v, const Configuration&) { return Delay(v); }},
    {kSelfDial, "Retry", Boolean},
    {kSelfDial, "Retry Count",
     [](Value v, const Configuration& a) { return Integer(v, 0, RetryLimitsOf(a).maxRetryCount); }},
    {kSelfDial, "Retry Delay",
     [](Value v, const Configuration& a) {
         return Integer(v, Tenths(RetryLimitsOf(a).minRetryDelayMinutes, kTenthsPerMinute),
                        Tenths(kMaxRetryDelayMinutes, kTenthsPerMinute));
     }},
    {kSelfDial, "Continuous Connection", Boolean},
    {kSelfDial, "Block Until Connection", Boolean},
    {kRs485, "RS422/RS485 Mode",
     [](Value v, const Configuration&) { return FromList(v, kRs485ModeList); }},
    {kRs485, "End Station", Boolean},
    {kRs485, "Master Station", Boolean},
};

}  // namespace

std::optional<std::string> CheckStoredValue(std::string_view section, std::string_view key,
                                            std::string_view value,
                                            const Configuration& configuration) {
    for (const StoredRule& rule : kRules) {
        if (rule.section == section && rule.key == key) {
            return rule.check(value, configuration);
        }
    }
    return std::nullopt;
}

std::vector<CombinationProblem> CheckStoredCombinations(const Configuration& configuration) {
    std::vector<CombinationProblem> problems;
    const ComSettings& com = configuration.com;
    ComWorking line;
    line.dataBits = ListIndex(com.dataBits);
    line.parity = ListIndex(com.parity);
    line.stopBits = ListIndex(com.stopBits);
    if (const auto error = ComLineFormatError(configuration.modemType, line)) {
        problems.push_back(
            {{{kCom, "Data Bits"}, {kCom, "Parity"}, {kCom, "Stop Bits"}}, std::string(*error)});
    }
    if (configuration.modemType == kTelvar2 && MissingFirstPhoneNumber(configuration.selfDial)) {
        problems.push_back({{{kSelfDial, "Phone Number1"}, {kSelfDial, "Enable Self-Dial"}},
                            std::string(kMissingPhoneNumberMessage)});
    }
    return problems;
}

}  // namespace telvar
