#pragma once

#include <chrono>
#include <vector>

#include "pages/configuration.h"
#include "serial/link_timing.h"

namespace telvar {

// The fixed waits an operation takes, in order, on a modem of the configuration's kind that
// answers every line at once: what a run lasts at least. Real replies may take another branch
// or keep a reply window open longer; the plan is the length without them. It sizes the live
// display's bars and times, so it is worked out from the operation's steps, without a modem.
//
// Over a link each wait lasts what the exchange makes of it: the first wait after a write is a
// silence at the modem and is stretched by the link's margin; a reply read after a wait comes the
// link's round trip later (and by the margin too, where no wait after its write has taken it).
struct PlannedWait {
    std::chrono::milliseconds length{0};
    bool afterWrite = false;  // the first wait after a write: stretched by the margin
    bool replyRead = false;   // a reply is read when it ends: the link's round trip is added

    std::chrono::milliseconds Over(const LinkTiming& link) const;
    bool operator==(const PlannedWait&) const = default;
};

struct RunPlan {
    std::vector<PlannedWait> waits;

    // The waits' lengths on a local line, in order.
    std::vector<std::chrono::milliseconds> Lengths() const;
    std::chrono::milliseconds Length() const;
    std::chrono::milliseconds LengthOver(const LinkTiming& link) const;
};

RunPlan VerifyPlan(const Configuration& configuration);
// With check, the write's read-back follows on the same line.
RunPlan WritePlan(const Configuration& configuration, bool check);
RunPlan ReadBackPlan(const Configuration& configuration);
// read and check: the modem is read into, or compared with, the configuration.
RunPlan ReadPlan(const Configuration& configuration);

}  // namespace telvar
