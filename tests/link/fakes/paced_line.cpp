#include "fakes/paced_line.h"

#include <algorithm>

namespace telvar::testing {

using std::chrono::milliseconds;

PacedLine::PacedLine(ScriptedPort& port, VirtualClock& clock) : port_(port), clock_(clock) {
    clock_.SetOnSleep([this] { Deliver(); });
}

void PacedLine::Send(std::string_view text, milliseconds from, std::uint32_t baudRate,
                     std::size_t pieceBytes) {
    for (std::size_t start = 0; start < text.size(); start += pieceBytes) {
        const std::size_t end = std::min(text.size(), start + pieceBytes);
        const auto through = static_cast<std::int64_t>(end) * 10 * 1000 / baudRate;
        SendAt(from + milliseconds{through}, std::string(text.substr(start, end - start)));
    }
}

void PacedLine::SendAt(milliseconds at, std::string bytes) {
    const auto later = std::find_if(pieces_.begin(), pieces_.end(),
                                    [at](const Piece& piece) { return piece.at > at; });
    pieces_.insert(later, Piece{at, std::move(bytes)});
    last_ = std::max(last_, at);
    Deliver();
}

void PacedLine::HangUpAt(milliseconds at) {
    hangUp_ = at;
    Deliver();
}

void PacedLine::Deliver() {
    const milliseconds now = hangUp_ ? std::min(clock_.Now(), *hangUp_) : clock_.Now();
    while (!pieces_.empty() && pieces_.front().at <= now) {
        port_.received += pieces_.front().bytes;
        pieces_.pop_front();
    }
    if (hangUp_ && clock_.Now() >= *hangUp_) {
        pieces_.clear();
        port_.bytesWaitingThrows = true;
        port_.bytesWaitingCause = kCauseIoError;
        port_.readThrows = true;
    }
}

}  // namespace telvar::testing
