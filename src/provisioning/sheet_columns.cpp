#include "provisioning/sheet_columns.h"

#include <algorithm>
#include <variant>

#include "config/profile_syntax.h"

namespace telvar {
namespace {

constexpr std::string_view kSections[] = {kModemSection, kComSection, kSelfDialSection,
                                          kRs485Section};

// The sections that hold the key.
std::vector<const SettingDescriptor*> KeysNamed(std::string_view key) {
    std::vector<const SettingDescriptor*> found;
    for (const SettingDescriptor& known : AllSettings()) {
        if (NamesEqual(known.key, key)) {
            found.push_back(&known);
        }
    }
    return found;
}

const SettingDescriptor* KeyInSection(std::string_view section, std::string_view key) {
    for (const SettingDescriptor& known : AllSettings()) {
        if (known.section == section && NamesEqual(known.key, key)) {
            return &known;
        }
    }
    return nullptr;
}

// The setting whose page labels its control so; the labels are unique.
const SettingDescriptor* SettingLabelled(std::string_view label) {
    for (const SettingDescriptor& known : AllSettings()) {
        if (NamesEqual(known.label, label)) {
            return &known;
        }
    }
    return nullptr;
}

// "Section/Key": the section is one of the file's, so that a key holding "/" reads right.
std::optional<std::pair<std::string_view, std::string_view>> SplitSection(std::string_view name) {
    for (std::string_view section : kSections) {
        if (name.size() > section.size() && name[section.size()] == '/' &&
            NamesEqual(name.substr(0, section.size()), section)) {
            return std::make_pair(section, name.substr(section.size() + 1));
        }
    }
    return std::nullopt;
}

std::string Ambiguity(const std::vector<const SettingDescriptor*>& keys) {
    std::string text = "the key stands in more than one section; write";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        text += (i == 0 ? " \"" : " or \"") + std::string(keys[i]->section) + "/" +
                std::string(keys[i]->key) + "\"";
    }
    return text;
}

// The setting a name stands for, or why it stands for none.
std::variant<const SettingDescriptor*, std::string> SettingNamed(std::string_view name) {
    if (const auto split = SplitSection(name)) {
        if (const SettingDescriptor* key = KeyInSection(split->first, split->second)) {
            return key;
        }
        return "the section \"" + std::string(split->first) + "\" has no key \"" +
               std::string(split->second) + "\"";
    }
    const std::vector<const SettingDescriptor*> keys = KeysNamed(name);
    if (keys.size() > 1) {
        return Ambiguity(keys);
    }
    if (keys.empty()) {
        if (const SettingDescriptor* labelled = SettingLabelled(name)) {
            return labelled;
        }
        return std::string(
            "unknown column: a column is Port, File, or a configuration key written "
            "\"Section/Key\" or as the bare key, or the label of its page; telvar-cli keys "
            "lists them");
    }
    return keys.front();
}

bool SameColumn(const SheetColumn& a, const SheetColumn& b) {
    return a.kind == b.kind && (a.kind != SheetColumnKind::kSetting || a.setting == b.setting);
}

void AddColumn(SheetHeader& header, std::size_t index, SheetColumn column) {
    for (std::size_t earlier = 0; earlier < header.columns.size(); ++earlier) {
        if (!header.columns[earlier].name.empty() && SameColumn(header.columns[earlier], column)) {
            header.problems.push_back({index, column.name,
                                       "the same column as column " + std::to_string(earlier + 1) +
                                           " (" + header.columns[earlier].name + ")"});
            header.columns.push_back({column.kind, {}, nullptr});
            return;
        }
    }
    if (column.kind == SheetColumnKind::kPort) {
        header.port = index;
    } else if (column.kind == SheetColumnKind::kFile) {
        header.file = index;
    }
    header.columns.push_back(std::move(column));
}

}  // namespace

SheetHeader ResolveSheetHeader(const std::vector<std::string>& names, bool portRequired) {
    SheetHeader header;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& name = names[index];
        if (NamesEqual(name, "Port")) {
            AddColumn(header, index, {SheetColumnKind::kPort, name, nullptr});
            continue;
        }
        if (NamesEqual(name, "File")) {
            AddColumn(header, index, {SheetColumnKind::kFile, name, nullptr});
            continue;
        }
        const auto setting = SettingNamed(name);
        if (const auto* problem = std::get_if<std::string>(&setting)) {
            if (name.empty()) {
                header.problems.push_back(
                    {index, "#" + std::to_string(index + 1), "the column has no name"});
            } else {
                header.problems.push_back({index, name, *problem});
            }
            header.columns.push_back({SheetColumnKind::kSetting, {}, nullptr});
            continue;
        }
        const SettingDescriptor* key = std::get<const SettingDescriptor*>(setting);
        if (key->id == SettingId::kDevice) {
            header.problems.push_back(
                {index, name, "the Port column names each row's port; a Device column cannot"});
            header.columns.push_back({SheetColumnKind::kSetting, {}, nullptr});
            continue;
        }
        AddColumn(header, index, {SheetColumnKind::kSetting, name, key});
    }
    if (!header.port && portRequired) {
        header.problems.push_back({names.size(), "Port", "missing from the header"});
    }
    std::stable_sort(
        header.problems.begin(), header.problems.end(),
        [](const ColumnProblem& a, const ColumnProblem& b) { return a.column < b.column; });
    return header;
}

}  // namespace telvar
