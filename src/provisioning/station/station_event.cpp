/*
 * Turns a station event into the forms in which it is given out: a JSON line for programs and a
 * plain line for a log. Both read the event without changing it and treat an empty text as a
 * missing value, which JSON shows as null and the plain line mostly leaves out.
 */
#include "provisioning/station/station_event.h"

#include <nlohmann/json.hpp>

#include "provisioning/batch_report.h"

namespace telvar {
namespace {

nlohmann::ordered_json OrNull(const std::string& text) {
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

}  // namespace

std::string EventName(StationEventKind kind) {
    switch (kind) {
        case StationEventKind::kArrived:
            return "arrived";
        case StationEventKind::kStarted:
            return "started";
        case StationEventKind::kDone:
            return "done";
        case StationEventKind::kFailed:
            return "failed";
        case StationEventKind::kLeft:
            return "left";
    }
    return "arrived";
}

std::string StationEventJson(const StationEvent& event) {
    // The ordered type keeps the keys in the order written here. Each entry must stay a pair that
    // starts with a string, or the library would build an array instead of an object.
    const nlohmann::ordered_json object = {
        {"event", EventName(event.kind)},
        {"time", Iso8601Utc(event.time)},
        {"benchPort", event.benchPort},
        {"device", OrNull(event.device)},
        {"line", event.line ? nlohmann::ordered_json(*event.line) : nlohmann::ordered_json()},
        {"station", OrNull(event.station)},
        {"outcome", OrNull(event.outcome)},
        {"reason", OrNull(event.reason)},
        {"modem", OrNull(event.modem)},
        {"label", OrNull(event.labelFile)}};
    // With -1 there is no indentation and line breaks inside texts are escaped, so the object
    // stays on one line. Bytes that are not valid UTF-8 become U+FFFD, where the default handler
    // would throw.
    return object.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string StationEventText(const StationEvent& event) {
    std::string text = event.benchPort + ": ";
    if (!event.station.empty()) {
        text += event.station + ": ";
    }
    switch (event.kind) {
        case StationEventKind::kArrived:
            return text + "modem arrived" + (event.device.empty() ? "" : " on " + event.device);
        case StationEventKind::kStarted:
            return text + "writing line " + std::to_string(event.line.value_or(0));
        case StationEventKind::kDone:
            // For example "P1: STATION 7: checked, label a.pdf - unplug"; without a label file the
            // middle part goes.
            return text + event.outcome +
                   (event.labelFile.empty() ? "" : ", label " + event.labelFile) + " - unplug";
        case StationEventKind::kFailed:
            return text + "failed: " + event.reason + " - unplug";
        case StationEventKind::kLeft:
            return text + "modem left";
    }
    return text;
}

}  // namespace telvar
