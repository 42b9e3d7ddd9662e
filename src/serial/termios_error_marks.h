#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace telvar {

// The line errors that the line discipline marks in the received stream.
struct MarkedErrors {
    bool lineBreak = false;
    // The mark does not say which of the two it was; the driver's counters may.
    bool parityOrFraming = false;

    MarkedErrors& operator|=(const MarkedErrors& other);
    bool operator==(const MarkedErrors&) const = default;
};

// Takes the marks out of a stream received with PARMRK set and ISTRIP clear:
//   FF FF    a data byte FF
//   FF 00 00 a break
//   FF 00 c  a parity or framing error on the data byte c (kept as data, as the bytes of a
//            port without error replacement are)
// A mark may be split between two reads, so the decoder keeps its place between calls.
class TermiosErrorMarks {
public:
    // Appends the data bytes of input to data and returns the errors marked in it.
    MarkedErrors Decode(std::string_view input, std::string& data);
    // Forgets a half-received mark (after the receive queue is purged).
    void Reset() { state_ = State::kData; }

private:
    enum class State : std::uint8_t { kData, kAfterMark, kAfterMarkZero };
    MarkedErrors Step(unsigned char byte, std::string& data);

    State state_ = State::kData;
};

}  // namespace telvar
