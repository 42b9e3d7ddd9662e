#include "serial/round_trip_estimate.h"

#include <algorithm>

namespace telvar {

using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

constexpr int kFloorVariationShare = 16;

// A fraction of a millisecond, as on loopback, is none.
milliseconds Rounded(microseconds time) {
    return std::chrono::round<milliseconds>(time);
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
    sample = std::max(sample, microseconds{0});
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
    smoothed_ = smoothed;
    variation_ = variation;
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
