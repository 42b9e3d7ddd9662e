#pragma once

#include <chrono>

namespace telvar {

// How a port's far end is reached: the round trip to the modem's side of a device server and how
// much it varies. A local port has neither (both zero), and everything timed by them stays as on
// a cable.
struct LinkTiming {
    std::chrono::milliseconds roundTrip{0};
    std::chrono::milliseconds variation{0};

    // What jitter may take off a silence at the modem, or add to a reply's journey: four times
    // the variation, as a retransmission timer allows for it.
    std::chrono::milliseconds Margin() const { return 4 * variation; }
    // How much later than on a cable a reply is there to be read.
    std::chrono::milliseconds ReplyDelay() const { return roundTrip + Margin(); }
    bool IsLocal() const { return roundTrip.count() == 0 && variation.count() == 0; }

    bool operator==(const LinkTiming&) const = default;
};

}  // namespace telvar
