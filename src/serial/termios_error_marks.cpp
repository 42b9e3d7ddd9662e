/*
 * Separates data from error marks one byte at a time: Decode feeds each byte to Step, whose state
 * says whether it is plain data, follows an FF, or follows FF 00. Errors are gathered over the
 * whole input, while data bytes are appended as they are settled. An FF that ends one call yields
 * nothing yet; if the next call starts with 00 41, that gives one parity or framing error and the
 * byte 41.
 */
#include "serial/termios_error_marks.h"

namespace telvar {
namespace {

constexpr unsigned char kMark = 0xFF;

}  // namespace

MarkedErrors& MarkedErrors::operator|=(const MarkedErrors& other) {
    lineBreak = lineBreak || other.lineBreak;
    parityOrFraming = parityOrFraming || other.parityOrFraming;
    return *this;
}

MarkedErrors TermiosErrorMarks::Decode(std::string_view input, std::string& data) {
    MarkedErrors errors;
    for (char byte : input) {
        errors |= Step(static_cast<unsigned char>(byte), data);
    }
    return errors;
}

MarkedErrors TermiosErrorMarks::Step(unsigned char byte, std::string& data) {
    MarkedErrors errors;
    switch (state_) {
        case State::kData:
            if (byte == kMark) {
                state_ = State::kAfterMark;
            } else {
                data.push_back(static_cast<char>(byte));
            }
            break;
        case State::kAfterMark:
            if (byte == 0) {
                state_ = State::kAfterMarkZero;
            } else if (byte == kMark) {
                data.push_back(static_cast<char>(kMark));
                state_ = State::kData;
            } else {
                // The line discipline never sends this; keep both bytes rather than lose one.
                data.push_back(static_cast<char>(kMark));
                data.push_back(static_cast<char>(byte));
                state_ = State::kData;
            }
            break;
        case State::kAfterMarkZero:
            // A break adds no data byte. A zero byte received with a parity error is marked the
            // same way, so it counts as a break too.
            if (byte == 0) {
                errors.lineBreak = true;
            } else {
                errors.parityOrFraming = true;
                data.push_back(static_cast<char>(byte));
            }
            state_ = State::kData;
            break;
    }
    return errors;
}

}  // namespace telvar
