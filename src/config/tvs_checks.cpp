/*
 * Examines a configuration file's content without changing it, and puts what it finds into words
 * for the user. Whether a configuration section is present, and which keys no setting has, is
 * answered by walking the raw lines, since looking up the known keys would not bring strangers to
 * light. Which values the pages refuse is answered the other way round: the table of settings is
 * gone through, each key is looked up, and its text is checked against the configuration the same
 * content opens as.
 */
#include "config/tvs_checks.h"

#include <algorithm>

#include "config/profile_syntax.h"
#include "config/stored_text.h"
#include "config/tvs_reader.h"
#include "pages/configuration_sections.h"
#include "pages/settings_table.h"
#include "pages/stored_value_rules.h"

namespace telvar {
namespace {

// NoConfigurationMessage spells these sections out by hand, so a change here needs one there.
constexpr std::string_view kSections[] = {kModemSection, kComSection, kSelfDialSection,
                                          kRs485Section};

bool IsConfigurationSection(std::string_view name) {
    return std::any_of(std::begin(kSections), std::end(kSections),
                       [&](std::string_view known) { return NamesEqual(known, name); });
}

// Both names must match the same setting: a modem key placed under the COM section is unknown
// there, unless that section has a key of the same name.
bool IsKnownKey(std::string_view section, std::string_view key) {
    const auto settings = AllSettings();
    return std::any_of(settings.begin(), settings.end(), [&](const SettingDescriptor& setting) {
        return NamesEqual(setting.section, section) && NamesEqual(setting.key, key);
    });
}

// Calls take(line number, parsed line) for every line of the content.
template <class Take>
void ForEachLine(const std::string& bytes, Take take) {
    // Blank lines and comments count as well, so this is the number of the physical line. A take
    // that returns false ends the walk.
    int number = 1;
    for (std::size_t begin = 0; begin < bytes.size(); ++number) {
        const LineSpan span = LineAt(bytes, begin);
        const std::string_view text(bytes.data() + span.begin, span.contentEnd - span.begin);
        if (!take(number, ParseLine(text))) {
            return;
        }
        // While a byte is left, LineAt's next lies beyond begin. The other arm would end the loop
        // rather than read the same line forever.
        begin = span.next > begin ? span.next : bytes.size();
    }
}

// The value as the pages read it: the escaped texts with their line breaks back.
std::string PageText(const SettingDescriptor& setting, std::string_view stored) {
    return setting.codec == FileCodec::kEscapedText ? UnescapeStoredText(stored)
                                                    : std::string(stored);
}

std::string StoredText(const ProfileDocument& document, SettingId id) {
    const SettingDescriptor& setting = Setting(id);
    return std::string(document.Find(setting.section, setting.key).value_or(""));
}

// A setting counts where its page takes part for the modem type: a TELVAR-1's file keeps the
// self-dial values the wizard never showed, and the write leaves them out.
bool Counts(SettingId setting, const Configuration& configuration) {
    const std::string_view section = Setting(setting).section;
    if (section == kSelfDialSection) {
        return configuration.modemType == kTelvar2;
    }
    return section != kRs485Section || configuration.modemType == kTelvar3;
}

// One setting that does not count is enough to drop a whole combination.
bool AllCount(const std::vector<SettingId>& settings, const Configuration& configuration) {
    return std::all_of(settings.begin(), settings.end(),
                       [&](SettingId setting) { return Counts(setting, configuration); });
}

}  // namespace

bool HoldsConfigurationSection(const ProfileDocument& document) {
    bool found = false;
    ForEachLine(document.Bytes(), [&](int, const ProfileLine& line) {
        // A plain assignment is enough: the walk stops at the first match, so no later line can
        // set this back to false.
        found = line.kind == LineKind::kSection && IsConfigurationSection(line.name);
        return !found;
    });
    return found;
}

std::string NoConfigurationMessage(std::string_view fileName) {
    return std::string(fileName) +
           " holds no TELVAR configuration (no [Modem Settings], [COM Settings], [Self-Dial "
           "Settings] or [RS422/RS485 Settings])";
}

std::string DescribeUnknownKey(std::string_view fileName, const UnknownKey& unknown) {
    return std::string(fileName) + ":" + std::to_string(unknown.line) + ": unknown key \"" +
           unknown.key + "\" in [" + unknown.section + "] is ignored";
}

std::vector<UnknownKey> FindUnknownKeys(const ProfileDocument& document) {
    std::vector<UnknownKey> unknown;
    // A view into the bytes being walked, of use only during the walk; the result gets copies.
    std::string_view section;
    // False until the first header, so keys above it are passed over like those of foreign
    // sections.
    bool known = false;
    ForEachLine(document.Bytes(), [&](int number, const ProfileLine& line) {
        if (line.kind == LineKind::kSection) {
            section = line.name;
            known = IsConfigurationSection(section);
        } else if (line.kind == LineKind::kKey && known && !IsKnownKey(section, line.name)) {
            unknown.push_back({number, std::string(section), std::string(line.name)});
        }
        return true;
    });
    return unknown;
}

std::vector<RefusedValue> RefusedValues(const ProfileDocument& document) {
    const Configuration opened = OpenedConfiguration(document);
    std::vector<RefusedValue> refused;
    for (const SettingDescriptor& setting : AllSettings()) {
        const std::optional<std::string_view> stored = document.Find(setting.section, setting.key);
        if (setting.rule.check == nullptr || !stored || !Counts(setting.id, opened) ||
            (stored->empty() && setting.codec == FileCodec::kInteger)) {
            continue;
        }
        // The text checked is the file's own, with the opened configuration only as its
        // surroundings: a send delay stored as 4 is raised to 10 on opening, yet the 4 is what is
        // checked.
        if (auto message = CheckStoredValue(setting.id, PageText(setting, *stored), opened)) {
            refused.push_back({{setting.id},
                               std::string(*stored),
                               std::move(*message),
                               setting.rule.range(opened)});
        }
    }
    // Combinations are judged on the opened values instead, so a missing key takes part with its
    // default.
    for (CombinationProblem& problem : CheckStoredCombinations(opened)) {
        if (!AllCount(problem.settings, opened)) {
            continue;
        }
        // Taken before the list is moved from: the braces are evaluated left to right, so the
        // settings are already gone when the stored text is looked up.
        const SettingId first = problem.settings.front();
        refused.push_back({std::move(problem.settings),
                           StoredText(document, first),
                           std::move(problem.message),
                           {}});
    }
    return refused;
}

std::string DescribeRefusal(const RefusedValue& refusal) {
    constexpr std::size_t kMostShown = 60;
    std::string value = refusal.value.substr(0, kMostShown);
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there, count as
    // below 0x20 and turn into '?'.
    std::replace_if(
        value.begin(), value.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    // Measured on the whole value: 60 bytes are shown in full, while of 61 the first 60 appear,
    // followed by the dots.
    if (refusal.value.size() > kMostShown) {
        value += "...";
    }
    std::string text =
        std::string(Setting(refusal.settings.front()).key) + "=" + value + ": " + refusal.message;
    if (!refusal.allowed.empty()) {
        text += " (allowed: " + refusal.allowed + ")";
    }
    return text;
}

}  // namespace telvar
