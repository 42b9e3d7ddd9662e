/*
 * Works out the texts of a label and the names tied to it from a row's configuration, its line,
 * the time and the digest. Times are expected in the form with dashes and colons: CompactTime
 * strips them for keys and file names, while LabelOf cuts the date out of the full form.
 */
#include "provisioning/station/station_label.h"

#include <algorithm>

#include "provisioning/latin1_text.h"
#include "provisioning/station/bench_port.h"

namespace telvar {
namespace {

// "2027-01-04T08:45:01Z" as "20270104T084501Z": no colons, which file names and scanners
// handle badly.
std::string CompactTime(std::string time) {
    std::erase(time, '-');
    std::erase(time, ':');
    return time;
}

}  // namespace

std::string ModemTypeName(ModemType type) {
    switch (type) {
        case kTelvar2:
            return "TELVAR-2";
        case kTelvar3:
            return "TELVAR-3";
        default:
            return "TELVAR-1";
    }
}

std::string StationRowKey(int line, const std::string& digest, const std::string& time) {
    return std::to_string(line) + "-" + digest.substr(0, 8) + "-" + CompactTime(time);
}

std::string LabelFileStem(int line, const std::string& time) {
    return "line-" + std::to_string(line) + "-" + CompactTime(time);
}

LabelContent LabelOf(const Configuration& configuration, int line, const std::string& time,
                     const std::string& digest, const std::string& rowKey) {
    LabelContent label;
    label.title = StationName(configuration.description, configuration.selfDial.idMessage, line);
    for (const std::string& number :
         {configuration.selfDial.phoneNumber1, configuration.selfDial.phoneNumber2}) {
        if (!number.empty()) {
            label.phoneNumbers.push_back(Latin1ToUtf8(number));
        }
    }
    label.modemType = ModemTypeName(configuration.modemType);
    // The first ten characters are the date, "2027-01-04"; a compacted time would give
    // "20270104T0".
    label.date = time.substr(0, 10);
    label.digest = digest.substr(0, 8);
    label.rowKey = rowKey;
    return label;
}

}  // namespace telvar
