#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "provisioning/station/station_event.h"

namespace telvar {

// Where a bench port is: waiting for a modem; one arrived; its row being written and checked;
// passed or failed, waiting to be unplugged; with no row left for it.
enum class BenchPhase { kWaiting, kArrived, kWriting, kChecked, kFailed, kNoRow };

// What a row is called on the bench: its Description, else the first line of its ID Message,
// else "line N". Texts from the configuration are Latin-1 bytes; this is UTF-8.
std::string StationName(const std::string& description, const std::string& idMessage, int line);

// One bench port's state: arrived, writing, checked or failed, unplugged, and again. Every
// change gives the event that tells of it; times come from the caller, so that the status line
// is a function of the state and the moment.
class BenchPort {
public:
    explicit BenchPort(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    BenchPhase Phase() const { return phase_; }
    // Whether a modem is on the port (from its arrival to its leaving).
    bool Occupied() const { return phase_ != BenchPhase::kWaiting; }

    StationEvent Arrived(std::string device, std::chrono::system_clock::time_point at);
    // The row given to the modem, and how long its write and check are planned to take from
    // now (a steady time, for the time left).
    StationEvent Started(int line, std::string station, std::chrono::milliseconds expected,
                         std::chrono::steady_clock::time_point now,
                         std::chrono::system_clock::time_point at);
    // No row is left that this port may have.
    void NothingToDo() { phase_ = BenchPhase::kNoRow; }
    // passed: the check found nothing different; outcome the report's word; reason why it
    // failed; modem what answered.
    StationEvent Ended(bool passed, std::string outcome, std::string reason, std::string modem,
                       std::string labelFile, std::chrono::system_clock::time_point at);
    // Nothing when no modem was there.
    std::optional<StationEvent> Left(std::chrono::system_clock::time_point at);

    // The line the terminal shows for the port: "waiting for a modem", "STATION 7: writing… 12 s
    // left", "STATION 7: checked — unplug", "failed: <reason> — unplug".
    std::string StatusLine(std::chrono::steady_clock::time_point now) const;

private:
    StationEvent Event(StationEventKind kind, std::chrono::system_clock::time_point at) const;

    std::string name_;
    BenchPhase phase_ = BenchPhase::kWaiting;
    std::string device_;
    std::optional<int> line_;
    std::string station_;
    std::string outcome_;
    std::string reason_;
    std::chrono::steady_clock::time_point due_;
};

// The batch's line: "12 done, 28 left, 1 failed".
std::string BatchLine(std::size_t done, std::size_t left, std::size_t failures);

}  // namespace telvar
