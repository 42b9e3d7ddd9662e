#pragma once

#include <chrono>
#include <vector>

#include "pages/configuration.h"

namespace telvar::cli {

// The fixed waits an operation takes, in order, on a modem of the configuration's kind that
// answers every line at once: what a run lasts at least. Real replies may take another branch
// or keep a reply window open longer; the plan is the length without them. It sizes the live
// display's bars and times, so it is worked out from the operation's steps, without a modem.
struct RunPlan {
    std::vector<std::chrono::milliseconds> waits;

    std::chrono::milliseconds Length() const;
};

RunPlan VerifyPlan(const Configuration& configuration);
// With check, the write's read-back follows on the same line.
RunPlan WritePlan(const Configuration& configuration, bool check);
RunPlan ReadBackPlan(const Configuration& configuration);
// read and check: the modem is read into, or compared with, the configuration.
RunPlan ReadPlan(const Configuration& configuration);

}  // namespace telvar::cli
