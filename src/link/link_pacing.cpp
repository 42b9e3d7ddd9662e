#include "link/link_pacing.h"

#include <algorithm>
#include <cstdio>

namespace telvar {

using std::chrono::milliseconds;

void LinkPacing::Write(std::string_view text) {
    port_.Write(text.data(), text.size());
    Wrote();
}

void LinkPacing::Wrote() {
    lastWriteAt_ = clock_.Now();
    silenceToStretch_ = true;
    replyOnItsWay_ = true;
}

namespace {

// How often a wait over a link looks at the port: the resolution of the answers it times.
constexpr milliseconds kAttendEvery{10};

}  // namespace

void LinkPacing::Sleep(milliseconds wait) {
    if (silenceToStretch_) {
        wait += port_.Link().Margin();
        silenceToStretch_ = false;
    }
    Wait(wait);
}

// On a local line one sleep, as always; over a link the port is attended while the time passes,
// so that the answers it times are seen when they come, not when the wait is over.
void LinkPacing::Wait(milliseconds wait) {
    if (port_.Link().IsLocal()) {
        clock_.Sleep(wait);
        return;
    }
    while (wait.count() > 0) {
        const milliseconds slice = std::min(wait, kAttendEvery);
        clock_.Sleep(slice);
        port_.Attend();
        wait -= slice;
    }
}

void LinkPacing::AwaitReply() {
    if (!replyOnItsWay_) {
        return;
    }
    const LinkTiming link = port_.Link();
    const milliseconds rest =
        link.roundTrip + (silenceToStretch_ ? link.Margin() : milliseconds{0});
    replyOnItsWay_ = false;
    silenceToStretch_ = false;
    if (rest.count() > 0) {
        Wait(rest);
    }
}

std::string NoAnswerOverLinkText(milliseconds window, const LinkTiming& link) {
    if (link.roundTrip.count() == 0) {
        return {};
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(window.count()) / 1000.0);
    return "No answer from the modem within " + std::string(seconds) +
           " s (the link's round trip is " + std::to_string(link.roundTrip.count()) + " ms)";
}

std::string SlowLinkText(const LinkTiming& link) {
    if (link.roundTrip <= kSlowLink) {
        return {};
    }
    return "(reached over a link with a " + std::to_string(link.roundTrip.count()) +
           " ms round trip)";
}

}  // namespace telvar
