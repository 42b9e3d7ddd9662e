/*
 * Reads a provisioning sheet in CSV form and makes from each row a port name and a complete
 * configuration: a file's settings with the row's cells written over them. ParseProvisioningSheet
 * settles the text encoding and the delimiter, resolves the header, then feeds the records one by
 * one to a SheetReader, which converts the cells, loads the row's file and checks the merged
 * result. Problems are collected in the sheet instead of ending the work, so one pass can report
 * many. A row with problems still lands in rows, possibly with an empty configuration, so problems
 * must be looked at before the rows are used.
 */
#include "provisioning/provisioning_sheet.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <variant>

#include "config/file_io.h"
#include "config/private_profile.h"
#include "config/stored_text.h"
#include "config/tvs_checks.h"
#include "config/tvs_keys.h"
#include "config/tvs_reader.h"
#include "pages/configuration.h"
#include "pages/stored_value_rules.h"
#include "pages/text_entry_rules.h"
#include "pages/unit_values.h"
#include "provisioning/csv_table.h"
#include "provisioning/latin1_text.h"
#include "provisioning/sheet_columns.h"

namespace telvar {
namespace {

// A row's value for one key, as it will stand after "Key=".
struct SheetCell {
    std::size_t column = 0;
    const SettingDescriptor* setting = nullptr;
    std::string value;
};

// Why a cell cannot hold a character that the wizard's fields refuse.
std::string RefusalOf(char character) {
    if (character == '\r' || character == '\n') {
        return "the file cannot hold a line break in this key (only Description and ID Message "
               "keep "
               "them, as \\r and \\n)";
    }
    // The longest code, "U+00FF", takes six characters and the terminator, so eight bytes are
    // enough. The cast through unsigned char keeps a byte above 0x7F from turning negative and
    // printing as a long number.
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X",
                  static_cast<unsigned>(static_cast<unsigned char>(character)));
    return std::string("the wizard's fields take no control character (") + code + " here)";
}

// The configuration files the rows stand on, each read once.
class ConfigurationFiles {
public:
    using Loaded = std::variant<ProfileDocument, std::string>;  // the file, or why not

    // A failure is cached like a document, so a missing file named by many rows is looked for
    // once. The returned reference stays valid while later files are added, because a std::map
    // does not move its elements.
    const Loaded& Load(const std::filesystem::path& path) {
        auto found = files_.find(path);
        if (found == files_.end()) {
            found = files_.emplace(path, Read(path)).first;
        }
        return found->second;
    }

private:
    static Loaded Read(const std::filesystem::path& path) {
        // The overload taking an error code returns false instead of throwing, so a path that
        // cannot be examined becomes a problem of the row and the other rows are still read.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored)) {
            return path.string() + ": no such file";
        }
        std::string error;
        std::optional<ProfileDocument> document = LoadProfile(path, &error);
        if (!document) {
            return "cannot read " + path.string() + ": " + error;
        }
        return std::move(*document);
    }

    std::map<std::filesystem::path, Loaded> files_;
};

// Turns the sheet's records into rows, collecting every problem on the way.
class SheetReader {
public:
    SheetReader(const SheetHeader& header, std::filesystem::path folder,
                const std::optional<std::filesystem::path>& base, SheetPorts ports,
                ProvisioningSheet& sheet)
        : header_(header), folder_(std::move(folder)), base_(base), ports_(ports), sheet_(sheet) {}

    void Read(const CsvRecord& record) {
        // Problem takes its line number from here, so this must be set before any check of the
        // record.
        line_ = record.line;
        CheckShape(record);
        SheetRow row{record.line, {}, {}};
        std::vector<SheetCell> cells;
        std::optional<std::string> file;
        for (std::size_t column = 0; column < header_.columns.size(); ++column) {
            const std::string empty;
            // A record shorter than the header reads as if its missing cells were empty.
            const std::string& field =
                column < record.fields.size() ? record.fields[column] : empty;
            TakeField(column, field, row, cells, file);
        }
        if (header_.port && row.port.empty() && ports_ == SheetPorts::kEveryRow) {
            Problem(*header_.port, header_.columns[*header_.port].name, "no port given");
        }
        if (std::optional<ProfileDocument> configuration = ConfigurationFile(file)) {
            row.configuration = std::move(*configuration);
            WriteAndCheck(cells, row.configuration);
        }
        // The row is kept even when it had problems or no configuration could be loaded for it.
        sheet_.rows.push_back(std::move(row));
    }

    // The first row past the limit of a run, which is not read.
    void TooMany(const CsvRecord& record) {
        line_ = record.line;
        Problem(PortColumn(), "Port",
                "more than " + std::to_string(kMostPortsInARun) + " ports; a run writes at most " +
                    std::to_string(kMostPortsInARun));
    }

private:
    std::size_t PortColumn() const { return header_.port.value_or(0); }

    // Cells beyond the header's columns.
    void CheckShape(const CsvRecord& record) {
        // Extra cells give one problem however many there are. With three columns in the header
        // and five fields in the record, it is placed at position 3 and named "#4", as people
        // count columns.
        if (record.fields.size() > header_.columns.size()) {
            Problem(header_.columns.size(), "#" + std::to_string(header_.columns.size() + 1),
                    "the header has only " + std::to_string(header_.columns.size()) + " columns");
        }
    }

    void Problem(std::size_t column, std::string name, std::string message) {
        sheet_.problems.push_back({line_, column, std::move(name), std::move(message)});
    }

    void TakeField(std::size_t column, const std::string& field, SheetRow& row,
                   std::vector<SheetCell>& cells, std::optional<std::string>& file) {
        const SheetColumn& named = header_.columns[column];
        // An empty cell leaves the file's value alone, so a sheet cannot blank a setting this way.
        // Cells under a column without a name are ignored.
        if (named.name.empty() || field.empty()) {
            return;
        }
        switch (named.kind) {
            case SheetColumnKind::kPort:
                row.port = field;
                return;
            case SheetColumnKind::kFile:
                file = field;
                return;
            case SheetColumnKind::kSetting:
                // A cell that could not be converted is left out of the writes, so the later
                // checks see the file's own value for that key.
                if (auto value = FileText(column, field)) {
                    cells.push_back({column, named.setting, std::move(*value)});
                }
                return;
        }
    }

    // The cell in the file's single-byte set, line breaks escaped where the key escapes them. A
    // cell takes what the wizard's field for the key takes.
    std::optional<std::string> FileText(std::size_t column, const std::string& field) {
        const SheetColumn& named = header_.columns[column];
        auto converted = Utf8ToLatin1(field);
        if (const auto* problem = std::get_if<NotLatin1>(&converted)) {
            Problem(column, named.name, problem->reason);
            return std::nullopt;
        }
        // The unit is dealt with after the conversion to Latin-1 and before the search for refused
        // characters, so that search sees the text that will be stored.
        auto unitless = FileValueOfShown(*named.setting, std::get<std::string>(converted));
        if (const auto* problem = std::get_if<UnitProblem>(&unitless)) {
            Problem(column, named.name, problem->message);
            return std::nullopt;
        }
        std::string text = std::get<std::string>(std::move(unitless));
        const FieldLines lines =
            HoldsEscapedLineBreaks(named.setting->id) ? FieldLines::kSeveral : FieldLines::kOne;
        if (const std::optional<std::size_t> refused = FirstRefusedCharacter(text, lines)) {
            Problem(column, named.name, RefusalOf(text[*refused]));
            return std::nullopt;
        }
        // Escaping comes last, so the refused position found above points at a real character of
        // the text and not into an escape. CheckValue undoes it under the same condition; the two
        // must agree.
        return lines == FieldLines::kSeveral ? EscapeLineBreaks(text) : text;
    }

    // The file the row stands on, or nothing after saying why there is none.
    std::optional<ProfileDocument> ConfigurationFile(const std::optional<std::string>& file) {
        // Without a file column, problems with the file are placed at the port column, or at the
        // first column when there is no port column either.
        const std::size_t column = header_.file.value_or(PortColumn());
        const std::string name = header_.file ? header_.columns[column].name : "File";
        // A row's own file replaces the base for that row; the two are not merged. An absolute
        // path in the cell is used as it stands, because joining it to the folder drops the
        // folder, and the base path is not joined to the folder at all.
        if (!file && !base_) {
            Problem(column, name, "no file given, and no base file");
            return std::nullopt;
        }
        // A row's own file is named from the sheet's folder, as the sheet's author sees it.
        const std::filesystem::path path = file ? folder_ / *file : *base_;
        const auto& loaded = files_.Load(path);
        if (const auto* problem = std::get_if<std::string>(&loaded)) {
            Problem(column, name, *problem);
            return std::nullopt;
        }
        if (!HoldsConfigurationSection(std::get<ProfileDocument>(loaded))) {
            Problem(column, name, NoConfigurationMessage(path.string()));
            return std::nullopt;
        }
        fileName_ = path.string();
        WarnOfUnknownKeys(path, std::get<ProfileDocument>(loaded));
        // This returns a copy. The row's cells are written into it, and the cached document must
        // stay unchanged for other rows that name the same file.
        return std::get<ProfileDocument>(loaded);
    }

    // Once a file, however many rows name it, the base among them.
    void WarnOfUnknownKeys(const std::filesystem::path& path, const ProfileDocument& document) {
        // The insertion reports false for a path already present, which is how a second row on the
        // same file is recognised. Paths are compared as spelt, so two spellings of one file count
        // as two.
        if (!warnedOf_.insert(path).second) {
            return;
        }
        for (const UnknownKey& unknown : FindUnknownKeys(document)) {
            sheet_.fileWarnings.push_back(DescribeUnknownKey(path.string(), unknown));
        }
    }

    void WriteAndCheck(const std::vector<SheetCell>& cells, ProfileDocument& configuration) {
        std::vector<ProfileWrite> writes;
        for (const SheetCell& cell : cells) {
            writes.push_back({cell.setting->section, cell.setting->key, cell.value});
        }
        // All the cells are written before any is checked, because a value's check is given the
        // whole opened configuration and may depend on another cell of the same row.
        configuration.WriteTexts(writes);
        const Configuration opened = OpenedConfiguration(configuration);
        for (const SheetCell& cell : cells) {
            CheckValue(cell, configuration, opened);
        }
        for (const CombinationProblem& problem : CheckStoredCombinations(opened)) {
            // A bad combination is reported here only when one of its settings came from a cell of
            // this row; otherwise there is no cell to point at.
            if (const SheetCell* cell = FirstCellOf(cells, problem.settings)) {
                Problem(cell->column, header_.columns[cell->column].name, problem.message);
            }
        }
        CheckFileValues(cells, configuration);
    }

    // The values the row takes from its file, which the pages would refuse as they refuse a
    // cell's; those the row's cells concern are reported at the cells.
    void CheckFileValues(const std::vector<SheetCell>& cells,
                         const ProfileDocument& configuration) {
        const std::size_t column = header_.file.value_or(PortColumn());
        const std::string name = header_.file ? header_.columns[column].name : "File";
        for (const RefusedValue& refusal : RefusedValues(configuration)) {
            // A refusal that touches one of the row's cells is skipped, so that the same fault is
            // not reported both at the cell and at the file.
            if (FirstCellOf(cells, refusal.settings) == nullptr) {
                Problem(column, name, fileName_ + ": " + DescribeRefusal(refusal));
            }
        }
    }

    void CheckValue(const SheetCell& cell, const ProfileDocument& configuration,
                    const Configuration& opened) {
        const std::string_view name = header_.columns[cell.column].name;
        const SettingDescriptor& setting = *cell.setting;
        // The value is read back from the document instead of taken from the cell, so the checks
        // see what a reader of the file would get. The length is measured in the stored form,
        // where escaped line breaks take more room.
        const std::string_view read = configuration.Find(setting.section, setting.key).value_or("");
        if (read.size() > kProfileTextLimit) {
            Problem(cell.column, std::string(name),
                    "longer than the " + std::to_string(kProfileTextLimit) +
                        " characters a configuration file's value may have");
            // An overlong value gets this one message; checking its content as well would add a
            // second for the same cell.
            return;
        }
        const std::string value =
            HoldsEscapedLineBreaks(setting.id) ? UnescapeStoredText(read) : std::string(read);
        if (auto message = CheckStoredValue(setting.id, value, opened)) {
            Problem(cell.column, std::string(name), std::move(*message));
        }
    }

    static const SheetCell* FirstCellOf(const std::vector<SheetCell>& cells,
                                        const std::vector<SettingId>& settings) {
        // The order of the settings decides, not that of the columns: if the first setting's cell
        // is in column 4 and the second's in column 1, column 4 is returned. The pointer leads
        // into cells and is valid only as long as that vector is.
        for (const SettingId id : settings) {
            for (const SheetCell& cell : cells) {
                if (cell.setting->id == id) {
                    return &cell;
                }
            }
        }
        return nullptr;
    }

    // The header, the base and the sheet are held by reference and must outlive the reader.
    const SheetHeader& header_;
    std::filesystem::path folder_;
    ConfigurationFiles files_;
    const std::optional<std::filesystem::path>& base_;
    SheetPorts ports_;
    ProvisioningSheet& sheet_;
    std::string fileName_;  // of the row's configuration file
    std::set<std::filesystem::path> warnedOf_;
    int line_ = 0;
};

// The header's first line: a sheet that a spreadsheet saved in a locale whose decimal mark is
// the comma separates its fields by semicolons.
char FieldDelimiter(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        // When no line break is left, find returns npos and the minimum turns that into the end of
        // the text, so a last line without a break is still examined.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
            // One comma anywhere in the line rules the semicolon out: "Port;File" is split at ';',
            // but "Port;File,Note" at ','. A header of a single column has neither and gets the
            // comma.
            const bool semicolons = line.find(';') != std::string_view::npos &&
                                    line.find(',') == std::string_view::npos;
            return semicolons ? ';' : ',';
        }
        start = end + 1;
    }
    return ',';
}

void TakeHeader(const SheetHeader& header, int line, ProvisioningSheet& sheet) {
    for (const ColumnProblem& problem : header.problems) {
        sheet.problems.push_back({line, problem.column, problem.name, problem.message});
    }
    sheet.portColumn = header.port.value_or(0);
}

}  // namespace

std::vector<std::string> FormatSheetProblems(std::string_view sheetName,
                                             std::vector<SheetProblem> problems) {
    // Problems are found row by row but not column by column, since the file and combination
    // checks come after the cells. The stable sort puts them in sheet order and keeps those of one
    // cell in the order they were found.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const SheetProblem& a, const SheetProblem& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    std::vector<std::string> lines;
    for (const SheetProblem& problem : problems) {
        std::string line(sheetName);
        if (problem.line > 0) {
            line += ":" + std::to_string(problem.line);
        }
        if (!problem.columnName.empty()) {
            line += ": column " + problem.columnName;
        }
        lines.push_back(line + ": " + problem.message);
    }
    return lines;
}

ProvisioningSheet ParseProvisioningSheet(std::string_view text, const std::filesystem::path& folder,
                                         const std::optional<std::filesystem::path>& base,
                                         SheetPorts ports) {
    ProvisioningSheet sheet;
    std::string decoded;
    if (!IsUtf8(text)) {
        if (std::optional<std::string> utf8 = Windows1252ToUtf8(text)) {
            decoded = std::move(*utf8);
            // From here text is a view into decoded, which is therefore declared outside this
            // block and must not change while the text is being parsed.
            text = decoded;
            sheet.notices.push_back("the sheet is not UTF-8; read as Windows-1252");
        }
    }
    const char delimiter = FieldDelimiter(text);
    if (delimiter == ';') {
        sheet.notices.push_back("the header holds ';' and no ','; read as ';'-separated");
    }
    // The header, the rows a run takes, and one more to say the sheet has too many.
    const CsvTable table = ParseCsv(text, kMostPortsInARun + 2, delimiter);
    const int headerLine = table.records.empty() ? 1 : table.records.front().line;
    const SheetHeader header = ResolveSheetHeader(
        table.records.empty() ? std::vector<std::string>{} : table.records.front().fields,
        ports == SheetPorts::kEveryRow);
    TakeHeader(header, headerLine, sheet);
    SheetReader reader(header, folder, base, ports, sheet);
    for (std::size_t i = 1; i < table.records.size(); ++i) {
        // Record 0 is the header, so the index equals the count of rows so far: rows 1 to
        // kMostPortsInARun are read and the next one is only reported.
        if (i > kMostPortsInARun) {
            reader.TooMany(table.records[i]);
        } else {
            reader.Read(table.records[i]);
        }
    }
    // A fault in the CSV itself comes first and hides the messages about missing rows, which could
    // be no more than its consequence. Rows parsed before the fault have already been read above.
    if (table.problem) {
        sheet.problems.push_back({table.problem->line, 0, {}, table.problem->message});
    } else if (table.records.size() <= 1 && ports == SheetPorts::kOptional) {
        sheet.problems.push_back({headerLine, 0, {}, "the sheet has no rows"});
    } else if (table.records.size() <= 1 && header.port) {
        sheet.problems.push_back({headerLine, *header.port, header.columns[*header.port].name,
                                  "the sheet names no port"});
    }
    return sheet;
}

ProvisioningSheet ReadProvisioningSheet(const std::filesystem::path& sheet,
                                        const std::optional<std::filesystem::path>& base,
                                        SheetPorts ports) {
    const FileContents contents = ReadWholeFile(sheet);
    if (contents.status != ReadStatus::kRead) {
        ProvisioningSheet unread;
        const std::string reason =
            contents.status == ReadStatus::kMissing ? "no such file" : contents.error;
        unread.problems.push_back({0, 0, {}, "cannot read the sheet (" + reason + ")"});
        return unread;
    }
    // The sheet's own folder is passed on, so relative file names in its cells do not depend on
    // the directory the program was started from.
    return ParseProvisioningSheet(contents.bytes, sheet.parent_path(), base, ports);
}

}  // namespace telvar
