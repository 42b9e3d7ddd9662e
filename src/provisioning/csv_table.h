#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telvar {

// One record of a CSV text and the line it starts on (counted from 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvProblem {
    int line = 0;
    std::string message;
};

// The records of an RFC 4180 text: quoted fields with embedded commas, quotes and line breaks,
// LF or CR LF line ends, an optional UTF-8 byte-order mark. Blanks around unquoted fields are
// dropped; lines that hold nothing but blanks, and records whose fields are all empty, are
// skipped. On malformed text the records before the fault and the fault. The text after the
// first mostRecords records is not read: a caller that takes no more than that many keeps its
// memory bounded whatever the file holds.
struct CsvTable {
    std::vector<CsvRecord> records;
    std::optional<CsvProblem> problem;
};
// The fields are separated by delimiter, a comma unless told otherwise.
CsvTable ParseCsv(std::string_view text, std::size_t mostRecords = SIZE_MAX, char delimiter = ',');

// One record as a line of CSV: every field quoted, quotes doubled, CR LF at the end.
std::string CsvLine(std::span<const std::string> fields);

}  // namespace telvar
