#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pages/configuration.h"

namespace telvar {

// What a passed modem's label says, in UTF-8: the row's name (its Description or ID Message),
// its phone numbers, the modem type, the date, the first 8 hexadecimal digits of the
// configuration's SHA-256, and the report row's key for the QR code.
struct LabelContent {
    std::string title;
    std::vector<std::string> phoneNumbers;
    std::string modemType;
    std::string date;  // "2027-01-04"
    std::string digest;
    std::string rowKey;
    bool operator==(const LabelContent&) const = default;
};

// The label of a row: date the report row's ISO 8601 time, digest its Configuration SHA-256.
LabelContent LabelOf(const Configuration& configuration, int line, const std::string& time,
                     const std::string& digest, const std::string& rowKey);

// The key of a station's report row, which its label's QR code carries: the sheet line, the
// first 8 digits of the configuration's digest and the row's time, "7-1a2b3c4d-20270104T084501Z";
// scanned, it finds the row with a search of the report.
std::string StationRowKey(int line, const std::string& digest, const std::string& time);

// The file name a row's label is written under, without extension: "line-7-20270104T084501Z".
std::string LabelFileStem(int line, const std::string& time);

// "TELVAR-1", "TELVAR-2", "TELVAR-3"
std::string ModemTypeName(ModemType type);

}  // namespace telvar
