#include "serial/round_trip_estimate.h"

#include <algorithm>

#include "serial/network_address.h"

namespace telvar {

using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

constexpr int kFloorVariationShare = 16;

// A fraction of a millisecond, as on loopback, is none.
milliseconds Rounded(microseconds time) {
    return std::chrono::round<milliseconds>(time);
}

// No figure is taken beyond the slowest link a user may name: a late answer or a kernel figure
// past it would otherwise stretch every wait of the run.
microseconds Bounded(microseconds time) {
    return std::clamp(time, microseconds{0}, microseconds{kLongestLatencyFloor});
}

}  // namespace

void RoundTripEstimate::Sent(Time at) {
    if (!sentAt_) {
        sentAt_ = at;
    }
}

void RoundTripEstimate::Answered(Time at) {
    if (sentAt_) {
        Add(std::chrono::duration_cast<microseconds>(at - *sentAt_));
        sentAt_.reset();
    }
}

void RoundTripEstimate::Add(microseconds sample) {
    sample = Bounded(sample);
    if (!measured_) {
        smoothed_ = sample;
        variation_ = sample / kFloorVariationShare;
        measured_ = true;
        return;
    }
    const microseconds distance = sample > smoothed_ ? sample - smoothed_ : smoothed_ - sample;
    variation_ = (3 * variation_ + distance) / 4;
    smoothed_ = (7 * smoothed_ + sample) / 8;
}

void RoundTripEstimate::Set(microseconds smoothed, microseconds variation) {
    smoothed_ = Bounded(smoothed);
    variation_ = Bounded(variation);
    measured_ = true;
}

LinkTiming RoundTripEstimate::Timing(milliseconds floor) const {
    LinkTiming measured{Rounded(smoothed_), Rounded(variation_)};
    if (measured.roundTrip < kLikeACable) {
        measured = {};
    }
    return {std::max(measured.roundTrip, floor),
            std::max(measured.variation, floor / kFloorVariationShare)};
}

}  // namespace telvar
