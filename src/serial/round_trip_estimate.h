#pragma once

#include <chrono>
#include <optional>

#include "serial/link_timing.h"

namespace telvar {

// A smoothed round trip and its mean deviation, refined by each timed answer the way TCP times
// its segments: the round trip moves an eighth of the way to each sample, the variation a
// quarter of the way to the sample's distance from it.
//
// Only one request is timed at a time: answers to requests that went out together arrive
// together, and would pass for a steady link however much it jitters. The first sample counts
// a sixteenth of itself as its variation until later ones tell how steady the link is: a margin
// of a quarter of the round trip, above the jitter of most links that slow.
class RoundTripEstimate {
public:
    // A server on this machine or the same switch: the protocol's fixed waits have room for a
    // round trip this short (and its jitter), which is then none, and all is timed as on a cable.
    static constexpr std::chrono::milliseconds kLikeACable{10};

    using Time = std::chrono::steady_clock::time_point;

    // A request that the far end will answer has gone out; ignored while one is being timed.
    void Sent(Time at);
    // The answer to the request being timed has come; ignored when none is.
    void Answered(Time at);
    // The request being timed will not be answered (the server left it unanswered).
    void Forget() { sentAt_.reset(); }

    void Add(std::chrono::microseconds sample);
    // Takes a figure smoothed elsewhere (by the kernel's TCP) as it stands.
    void Set(std::chrono::microseconds smoothed, std::chrono::microseconds variation);
    // The figure, with floor as the least round trip (and a sixteenth of it as the least
    // variation): what the user knows of a link that the measurement does not see.
    LinkTiming Timing(std::chrono::milliseconds floor) const;

private:
    std::optional<Time> sentAt_;
    bool measured_ = false;
    std::chrono::microseconds smoothed_{0};
    std::chrono::microseconds variation_{0};
};

}  // namespace telvar
