/*
 * Keeps the state of one bench port through a modem's visit and words the lines shown for it.
 * Arrived, Started, Ended and Left store the new state and build their events through Event, which
 * copies the members as they stand, so what an event must tell is set before that call and cleared
 * after it. Apart from Left on a waiting port, none of them checks the phase it starts from, so
 * the caller keeps the order. StatusLine only reads the state.
 */
#include "provisioning/station/bench_port.h"

#include "provisioning/latin1_text.h"

namespace telvar {

std::string StationName(const std::string& description, const std::string& idMessage, int line) {
    if (!description.empty()) {
        return Latin1ToUtf8(description);
    }
    // The file keeps an ID Message's line breaks as \r and \n.
    const std::string firstLine = idMessage.substr(0, idMessage.find_first_of("\\\r\n"));
    // The cut falls at the first backslash or at a real CR or LF, so "STATION 7\r\nNORTH" gives
    // "STATION 7". A message that is empty or starts with a break leaves nothing here, and the
    // sheet line names the row.
    if (!firstLine.empty()) {
        return Latin1ToUtf8(firstLine);
    }
    return "line " + std::to_string(line);
}

StationEvent BenchPort::Event(StationEventKind kind,
                              std::chrono::system_clock::time_point at) const {
    StationEvent event;
    event.kind = kind;
    event.time = at;
    event.benchPort = name_;
    event.device = device_;
    event.line = line_;
    event.station = station_;
    return event;
}

StationEvent BenchPort::Arrived(std::string device, std::chrono::system_clock::time_point at) {
    phase_ = BenchPhase::kArrived;
    device_ = std::move(device);
    // The row and result of the modem before are dropped, so that this event carries no line or
    // station.
    line_.reset();
    station_.clear();
    outcome_.clear();
    reason_.clear();
    return Event(StationEventKind::kArrived, at);
}

StationEvent BenchPort::Started(int line, std::string station, std::chrono::milliseconds expected,
                                std::chrono::steady_clock::time_point now,
                                std::chrono::system_clock::time_point at) {
    phase_ = BenchPhase::kWriting;
    line_ = line;
    station_ = std::move(station);
    // The due time is on the steady clock, so setting the system clock does not disturb the
    // countdown.
    due_ = now + expected;
    return Event(StationEventKind::kStarted, at);
}

StationEvent BenchPort::Ended(bool passed, std::string outcome, std::string reason,
                              std::string modem, std::string labelFile,
                              std::chrono::system_clock::time_point at) {
    phase_ = passed ? BenchPhase::kChecked : BenchPhase::kFailed;
    outcome_ = std::move(outcome);
    reason_ = std::move(reason);
    StationEvent event = Event(passed ? StationEventKind::kDone : StationEventKind::kFailed, at);
    // The parameters have been moved from by now, so the event takes its texts from the members,
    // which StatusLine goes on showing until the modem leaves.
    event.outcome = outcome_;
    event.reason = reason_;
    event.modem = std::move(modem);
    event.labelFile = std::move(labelFile);
    return event;
}

std::optional<StationEvent> BenchPort::Left(std::chrono::system_clock::time_point at) {
    if (phase_ == BenchPhase::kWaiting) {
        return std::nullopt;
    }
    // Made before the members are cleared, so that it still names the device and row that left.
    StationEvent event = Event(StationEventKind::kLeft, at);
    phase_ = BenchPhase::kWaiting;
    device_.clear();
    line_.reset();
    station_.clear();
    return event;
}

std::string BenchPort::StatusLine(std::chrono::steady_clock::time_point now) const {
    const std::string prefix = name_ + ": ";
    const std::string station = station_.empty() ? "" : station_ + ": ";
    switch (phase_) {
        case BenchPhase::kWaiting:
            return prefix + "waiting for a modem";
        case BenchPhase::kArrived:
            return prefix + "modem arrived";
        case BenchPhase::kWriting: {
            // Rounded up: 11.2 s left shows as 12, and 0 appears only once the planned time is
            // used up. An overdue write stays at 0 instead of going negative.
            const auto left = std::chrono::ceil<std::chrono::seconds>(due_ - now);
            const long seconds = left.count() > 0 ? static_cast<long>(left.count()) : 0;
            return prefix + station + "writing\u2026 " + std::to_string(seconds) + " s left";
        }
        case BenchPhase::kChecked:
            return prefix + station + outcome_ + " \u2014 unplug";
        case BenchPhase::kFailed:
            return prefix + station + "failed: " + reason_ + " \u2014 unplug";
        case BenchPhase::kNoRow:
            return prefix + "no row left for this port \u2014 unplug";
    }
    return prefix;
}

std::string BatchLine(std::size_t done, std::size_t left, std::size_t failures) {
    return std::to_string(done) + " done, " + std::to_string(left) + " left, " +
           std::to_string(failures) + (failures == 1 ? " failure" : " failures");
}

}  // namespace telvar
