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
#include "pages/settings_table.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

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

std::string IntegerRange(int min, int max) {
    return std::to_string(min) + " to " + std::to_string(max);
}

// A delay's range in the tenths of a second the file holds, and in the page's unit.
std::string TenthsRange(int min, int max, double tenthsPerUnit, std::string_view unit) {
    const auto inUnit = [&](int tenths) {
        return FormatShortNumber(tenths / tenthsPerUnit) + " " + std::string(unit);
    };
    return IntegerRange(min, max) + " tenths of a second (" + inUnit(min) + " to " + inUnit(max) +
           ")";
}

int MinDelay() {
    return Tenths(kMinDelaySeconds, kTenthsPerSecond);
}
int MaxDelay() {
    return Tenths(kMaxDelaySeconds, kTenthsPerSecond);
}
int MinRetryDelay(const Configuration& configuration) {
    return Tenths(RetryLimitsOf(configuration).minRetryDelayMinutes, kTenthsPerMinute);
}
int MaxRetryDelay() {
    return Tenths(kMaxRetryDelayMinutes, kTenthsPerMinute);
}

}  // namespace

namespace rules {

using Value = std::string_view;
using C = Configuration;

std::optional<std::string> FromList(Value value, ValueList list) {
    if (FindListIndex(list, value, -1) >= 0) {
        return std::nullopt;
    }
    return "must be " + ListRange(list);
}

std::string ListRange(ValueList list) {
    std::vector<std::string> quoted;
    for (int index = 0; index < list.count; ++index) {
        quoted.push_back('"' + std::string(ListText(list, index)) + '"');
    }
    return Choices(quoted);
}

std::optional<std::string> CheckAnswerRings(Value v, const C&) {
    return Integer(v, 1, kMaxAnswerRings);
}
std::string AnswerRingsRange(const C&) {
    return IntegerRange(1, kMaxAnswerRings);
}

std::optional<std::string> CheckPowerSaveTime(Value v, const C&) {
    return OneOf(v, PowerSaveTimes());
}
std::string PowerSaveTimeRange(const C&) {
    return Choices(PowerSaveTimes());
}

std::optional<std::string> CheckModemSpeed(Value v, const C& a) {
    return OneOf(v, Texts(ModemSpeedItems(a.modemType)));
}
std::string ModemSpeedRange(const C& a) {
    return Choices(Texts(ModemSpeedItems(a.modemType)));
}

std::optional<std::string> CheckBaudRate(Value v, const C& a) {
    return OneOf(v, Texts(ComBaudList(a.modemType)));
}
std::string BaudRateRange(const C& a) {
    return Choices(Texts(ComBaudList(a.modemType)));
}

std::optional<std::string> CheckCountry(Value v, const C&) {
    if (v.empty() || std::find(kCountries.begin(), kCountries.end(), v) != kCountries.end()) {
        return std::nullopt;
    }
    return "must be one of the countries the wizard offers, or empty";
}
std::string CountryRange(const C&) {
    return "one of the countries the wizard offers, or empty";
}

std::optional<std::string> CheckShortText(Value v, const C&) {
    return CheckMaxChars(v, kSelfDialTextLimit);
}
std::string ShortTextRange(const C&) {
    return "up to " + std::to_string(kSelfDialTextLimit) + " characters";
}

std::optional<std::string> CheckDelay(Value v, const C&) {
    return Integer(v, MinDelay(), MaxDelay());
}
std::string DelayRange(const C&) {
    return TenthsRange(MinDelay(), MaxDelay(), kTenthsPerSecond, "s");
}

std::optional<std::string> CheckResendCount(Value v, const C&) {
    return Integer(v, kMinResendCount, kMaxResendCount);
}
std::string ResendCountRange(const C&) {
    return IntegerRange(kMinResendCount, kMaxResendCount);
}

std::optional<std::string> CheckRetryCount(Value v, const C& a) {
    return Integer(v, 0, RetryLimitsOf(a).maxRetryCount);
}
std::string RetryCountRange(const C& a) {
    return IntegerRange(0, RetryLimitsOf(a).maxRetryCount);
}

std::optional<std::string> CheckRetryDelay(Value v, const C& a) {
    return Integer(v, MinRetryDelay(a), MaxRetryDelay());
}
std::string RetryDelayRange(const C& a) {
    return TenthsRange(MinRetryDelay(a), MaxRetryDelay(), kTenthsPerMinute, "min");
}

}  // namespace rules

std::optional<std::string> CheckStoredValue(SettingId setting, std::string_view value,
                                            const Configuration& configuration) {
    const PageRule& rule = Setting(setting).rule;
    return rule.check != nullptr ? rule.check(value, configuration) : std::nullopt;
}

std::vector<CombinationProblem> CheckStoredCombinations(const Configuration& configuration) {
    std::vector<CombinationProblem> problems;
    const ComSettings& com = configuration.com;
    ComWorking line;
    line.dataBits = ListIndex(com.dataBits);
    line.parity = ListIndex(com.parity);
    line.stopBits = ListIndex(com.stopBits);
    if (const auto error = ComLineFormatError(configuration.modemType, line)) {
        problems.push_back({{SettingId::kDataBits, SettingId::kParity, SettingId::kStopBits},
                            std::string(*error)});
    }
    if (configuration.modemType == kTelvar2 && MissingFirstPhoneNumber(configuration.selfDial)) {
        problems.push_back({{SettingId::kPhoneNumber1, SettingId::kEnableSelfDial},
                            std::string(kMissingPhoneNumberMessage)});
    }
    return problems;
}

}  // namespace telvar
