#include "link/link_pacing.h"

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

void LinkPacing::Sleep(milliseconds wait) {
    if (silenceToStretch_) {
        wait += port_.Link().Margin();
        silenceToStretch_ = false;
    }
    clock_.Sleep(wait);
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
        clock_.Sleep(rest);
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
