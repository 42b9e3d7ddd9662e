#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace telvar {

enum class StationEventKind { kArrived, kStarted, kDone, kFailed, kLeft };

// Something that happened on a bench port, for the technician's lines and a jig's --json: a
// modem arrived, its row's write started, it passed (done) or failed, it left. What a kind does
// not have stays empty.
struct StationEvent {
    StationEventKind kind = StationEventKind::kArrived;
    std::chrono::system_clock::time_point time;
    std::string benchPort;
    std::string device;
    std::optional<int> line;  // the sheet line given to the modem
    std::string station;      // how the row is called: its Description or ID Message
    std::string outcome;      // done, failed: the report's word
    std::string reason;       // failed: why, in one line
    std::string modem;        // the modem type that answered, when known
    std::string labelFile;    // done: the label written, when labels are asked for
    bool operator==(const StationEvent&) const = default;
};

// "arrived", "started", "done", "failed", "left"
std::string EventName(StationEventKind kind);

// One JSON object on one line: {"event", "time", "benchPort", "device", "line", "station",
// "outcome", "reason", "modem", "label"}, null for what the event does not have; ASCII, every
// other character escaped.
std::string StationEventJson(const StationEvent& event);

// The event as one plain line for a log: "usb-FTDI...-port0: STATION 7: checked".
std::string StationEventText(const StationEvent& event);

}  // namespace telvar
