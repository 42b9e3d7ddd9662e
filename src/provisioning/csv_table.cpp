/*
 * Reads CSV text into records through libcsv and writes a record back as a quoted line. ParseCsv
 * hands the parser one physical line at a time; libcsv answers through OnField and OnRecordEnd,
 * which gather fields and then whole records in a CsvCollector. ParseCsv sets the collector's line
 * numbers before each feed, so that a record or problem carries the right one.
 */
#include "provisioning/csv_table.h"

#include <csv.h>

#include <algorithm>

#include "config/byte_order_mark.h"

namespace telvar {
namespace {

// What libcsv's callbacks build up.
struct CsvCollector {
    CsvTable table;
    CsvRecord current;
    bool awaitingRecord = true;
    int line = 1;
    int recordStart = 1;

    void Field(const char* bytes, std::size_t size) {
        current.fields.emplace_back(bytes == nullptr ? "" : std::string(bytes, size));
    }
    void EndRecord() {
        // A line such as ,, gives three empty fields and is dropped here.
        const bool empty = std::all_of(current.fields.begin(), current.fields.end(),
                                       [](const std::string& field) { return field.empty(); });
        if (!empty) {
            current.line = recordStart;
            table.records.push_back(std::move(current));
        }
        current = {};
        awaitingRecord = true;
    }
};

void OnField(void* bytes, std::size_t size, void* collector) {
    static_cast<CsvCollector*>(collector)->Field(static_cast<const char*>(bytes), size);
}

void OnRecordEnd(int, void* collector) {
    static_cast<CsvCollector*>(collector)->EndRecord();
}

bool HoldsContent(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

// The parser with its state, released on every path.
class CsvParser {
public:
    explicit CsvParser(char delimiter) {
        // Strict mode makes csv_parse stop at a misplaced quote; the second flag makes csv_fini
        // fail on a quoted field still open at the end, which it would otherwise accept.
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
    }
    ~CsvParser() { csv_free(&parser_); }
    CsvParser(const CsvParser&) = delete;
    CsvParser& operator=(const CsvParser&) = delete;

    bool Feed(std::string_view bytes, CsvCollector& collector) {
        return csv_parse(&parser_, bytes.data(), bytes.size(), OnField, OnRecordEnd, &collector) ==
               bytes.size();
    }
    bool Finish(CsvCollector& collector) {
        return csv_fini(&parser_, OnField, OnRecordEnd, &collector) == 0;
    }

private:
    csv_parser parser_{};
};

}  // namespace

CsvTable ParseCsv(std::string_view text, std::size_t mostRecords, char delimiter) {
    text = WithoutByteOrderMark(text);
    CsvCollector collector;
    CsvParser parser(delimiter);
    // Line by line, so that every record knows the line it starts on and a fault its line.
    for (std::size_t start = 0; start < text.size(); ++collector.line) {
        // When no line end is left, find gives npos and the minimum takes the rest: in the
        // three-byte text a, LF, b the second line ends at min(npos, 2) + 1 = 3.
        const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        const std::string_view line = text.substr(start, end - start);
        start = end;
        if (collector.awaitingRecord && HoldsContent(line)) {
            collector.recordStart = collector.line;
            collector.awaitingRecord = false;
        }
        if (!parser.Feed(line, collector)) {
            collector.table.problem = CsvProblem{collector.line,
                                                 "malformed CSV: a quote stands "
                                                 "inside a field that is not "
                                                 "quoted, or after a quoted one"};
            return std::move(collector.table);
        }
        if (collector.table.records.size() >= mostRecords) {
            // One line can complete several records, since libcsv also ends a record at a lone CR.
            collector.table.records.resize(mostRecords);
            return std::move(collector.table);
        }
    }
    // Also completes a last record that has no line end.
    if (!parser.Finish(collector)) {
        collector.table.problem =
            CsvProblem{collector.recordStart, "malformed CSV: a quoted field is not closed"};
    }
    return std::move(collector.table);
}

std::string CsvLine(std::span<const std::string> fields) {
    std::string line;
    for (const std::string& field : fields) {
        // Even an empty field is written as two quotes, so line is empty only before the first
        // field.
        if (!line.empty()) {
            line += ',';
        }
        // Each quote doubles and the field gains two: at most twice its size and two more.
        std::string quoted(field.size() * 2 + 2, '\0');
        quoted.resize(csv_write(quoted.data(), quoted.size(), field.data(), field.size()));
        line += quoted;
    }
    return line + "\r\n";
}

}  // namespace telvar
