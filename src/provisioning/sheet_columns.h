#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/settings_table.h"

namespace telvar {

// What a column of a provisioning sheet holds.
enum class SheetColumnKind {
    kPort,     // the port a row is written to
    kFile,     // a configuration file used instead of the base for that row
    kSetting,  // a configuration file key
};

struct SheetColumn {
    SheetColumnKind kind = SheetColumnKind::kSetting;
    std::string name;                            // as the header writes it
    const SettingDescriptor* setting = nullptr;  // for kSetting
};

// A problem of one column of the header: the column's position (from 0), the name it goes by in
// messages, and the message.
struct ColumnProblem {
    std::size_t column = 0;
    std::string name;
    std::string message;
};

struct SheetHeader {
    std::vector<SheetColumn> columns;
    std::optional<std::size_t> port;  // the Port column, when there is one
    std::optional<std::size_t> file;  // the File column, when there is one
    std::vector<ColumnProblem> problems;
};

// Resolves the header's names: "Port", "File", or a key written "Section/Key" or, where only one
// section has it, as the bare key, or the label of the setting's control on its page ("First
// Phone #"); names match whatever their letter case, as in the files. Every
// unknown, ambiguous or repeated name is a problem, and so is a missing Port column unless the
// rows may do without one. A column without a name goes by "#" and its number from 1.
SheetHeader ResolveSheetHeader(const std::vector<std::string>& names, bool portRequired = true);

}  // namespace telvar
