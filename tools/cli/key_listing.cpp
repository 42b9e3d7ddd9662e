/*
 * Lists the settings a provisioning sheet can name, as text for documentation or for programs.
 * KeyRows turns the table of settings into rows of plain strings, with ranges and values worked
 * out against a default-made Configuration, and both formatters print those same rows, so a new
 * column has to be added to KeyRow, to KeyRows and to each formatter.
 */
#include "key_listing.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "config/tvs_writer.h"
#include "pages/setting_words.h"
#include "pages/settings_table.h"

namespace telvar::cli {
namespace {

// The switch has no default, so a compiler can warn of a Reporter without a case; such a value
// reads "nothing", as kNobody does.
std::string_view ReporterText(Reporter reporter) {
    switch (reporter) {
        case Reporter::kDetection:
            return "detection";
        case Reporter::kListing:
            return "AT&V listing";
        case Reporter::kSelfDialStatus:
            return "self-dial status";
        case Reporter::kNobody:
            break;
    }
    return "nothing";
}

// Holds its own strings, so a row outlives the configuration it was worked out from.
struct KeyRow {
    std::string section;
    std::string key;
    std::string label;
    std::string unit;
    std::string range;
    std::string factory;
    std::string reportedBy;
};

// The ranges that depend on other settings are those of a factory configuration.
std::vector<KeyRow> KeyRows() {
    const Configuration factory;
    std::vector<KeyRow> rows;
    for (const SettingDescriptor& setting : AllSettings()) {
        // Each row's port names its line; a sheet cannot set it.
        if (setting.id == SettingId::kDevice) {
            continue;
        }
        // The order follows KeyRow's fields, which are filled by position. A setting without a
        // range function takes any text.
        rows.push_back({std::string(setting.section), ReportKey(setting),
                        std::string(setting.label), std::string(setting.unit),
                        setting.rule.range != nullptr ? setting.rule.range(factory) : "any text",
                        StoredText(setting, factory),
                        std::string(ReporterText(setting.reportedBy))});
    }
    return rows;
}

// A cell of a Markdown table: a bar would end it.
std::string Cell(std::string_view text) {
    std::string cell;
    for (const char c : text) {
        if (c == '|') {
            cell += '\\';
        }
        cell += c;
    }
    return cell;
}

}  // namespace

std::string FormatKeyTable() {
    std::string table =
        "| Section | Key | Label | Unit | Range or list | Factory value | Reported by |\n"
        "|---|---|---|---|---|---|---|\n";
    for (const KeyRow& row : KeyRows()) {
        for (const std::string* cell : {&row.section, &row.key, &row.label, &row.unit, &row.range,
                                        &row.factory, &row.reportedBy}) {
            // Each cell brings its opening bar, so the row needs just one more to close it.
            table += "| " + Cell(*cell) + " ";
        }
        table += "|\n";
    }
    return table;
}

std::string FormatKeyJson() {
    // An ordered_json keeps the members as written below, where a plain json would sort them by
    // name; starting from an array prints [] when there are no rows.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const KeyRow& row : KeyRows()) {
        keys.push_back({{"section", row.section},
                        {"key", row.key},
                        {"label", row.label},
                        {"unit", row.unit},
                        {"range", row.range},
                        {"factory", row.factory},
                        {"reportedBy", row.reportedBy}});
    }
    return keys.dump(2) + "\n";
}

}  // namespace telvar::cli
