#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "link/clock.h"
#include "serial/serial_port.h"

namespace telvar {

// Keeps the modem's timing over a link that is not a cable. A reply there comes the link's
// round trip later than on a cable, and jitter may bring two bytes closer at the modem than they
// left here. So:
//
// - the first wait after each write is stretched by the link's margin, so that no silence the
//   modem needs (the guard time after "+++", the gaps between the "@", the waits between
//   commands) arrives shorter than mandated;
// - the first read or purge after each write first waits out the round trip (and the margin, if
//   no wait has taken it), so that the reply is read where it lands: the end of its window, as on
//   a cable, with the same bytes in the same order.
//
// On a local port the link is zero and nothing waits longer than it always did.
class LinkPacing {
public:
    LinkPacing(SerialPort& port, Clock& clock) : port_(port), clock_(clock) {}

    // Sends text in one write, so that a device server passes it on as one piece.
    void Write(std::string_view text);
    // Something went out without Write (the caller's own).
    void Wrote();
    // A mandated wait of the protocol, stretched as a silence after a write must be.
    void Sleep(std::chrono::milliseconds wait);
    // Before a read or a purge: the rest of the reply window the link adds, once per write.
    void AwaitReply();
    // How much the link adds to the window of a reply: what AwaitReply waits after a bare wait.
    std::chrono::milliseconds ReplyDelay() const { return port_.Link().ReplyDelay(); }
    // How long ago the last write went out: the window of the reply read just now.
    std::chrono::milliseconds SinceLastWrite() const { return clock_.Now() - lastWriteAt_; }

    SerialPort& Port() { return port_; }

private:
    void Wait(std::chrono::milliseconds wait);

    SerialPort& port_;
    Clock& clock_;
    bool silenceToStretch_ = false;
    bool replyOnItsWay_ = false;
    std::chrono::milliseconds lastWriteAt_{0};
};

// "No answer from the modem within 1.3 s (the link's round trip is 900 ms)": what a reply window
// that ended empty means over a link; empty for a local line, whose messages stay as they were.
std::string NoAnswerOverLinkText(std::chrono::milliseconds window, const LinkTiming& link);

// "(reached over a link with a 310 ms round trip)" for a link slower than kSlowLink; else empty.
inline constexpr std::chrono::milliseconds kSlowLink{100};
std::string SlowLinkText(const LinkTiming& link);

}  // namespace telvar
