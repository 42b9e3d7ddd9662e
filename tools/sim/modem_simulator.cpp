/*
 * Routes a host's bytes between the AT modem and, on the models that have one, the
 * microcontroller, and collects their answers in output_ until TakeOutput fetches them. Time comes
 * in through the now arguments, so a caller has to call Advance at NextEventTime for a pending
 * "+++" to complete during silence.
 */
#include "modem_simulator.h"

#include <utility>

namespace telvar {

// hungUp_ starts true just for a limit of 0; without a limit the comparison is false.
ModemSimulator::ModemSimulator(SimOptions options)
    : options_(std::move(options)),
      modem_(options_.firmwareText, options_.faults),
      hungUp_(options_.faults.hangUpAfterBytes == 0u) {
    if (options_.kind != ModemKind::kTelvar1) {
        micro_.emplace(options_.kind, options_.microMajor, options_.microMinor, options_.faults);
    }
}

std::size_t ModemSimulator::Receive(std::string_view bytes, Millis now) {
    // Due events come first, or a late byte would join the "+++" that silence had already
    // completed.
    Advance(now);
    std::size_t taken = 0;
    for (char byte : bytes) {
        if (hungUp_) {
            break;
        }
        Take(byte, now);
        ++taken;
        ++received_;
        const auto limit = options_.faults.hangUpAfterBytes;
        if (limit && received_ >= *limit) {
            hungUp_ = true;
            output_.clear();
        }
    }
    return taken;
}

void ModemSimulator::Take(char byte, Millis now) {
    // Has to precede the update of lastByteAt_, which it needs to measure the silence before this
    // byte.
    const bool called = CallsMicrocontroller(byte, now);
    lastByteAt_ = now;
    if (called) {
        return;
    }
    if (micro_ && micro_->InCommandMode()) {
        Emit(micro_->Receive(byte));
    } else {
        Emit(modem_.Receive(byte));
    }
}

// True when the byte belongs to the "@@@" call; the third one makes the microcontroller answer.
// An interrupted call is dropped and the byte that broke it is taken as usual.
bool ModemSimulator::CallsMicrocontroller(char byte, Millis now) {
    if (!micro_ || byte != '@') {
        callMarks_ = 0;
        return false;
    }
    // The silence is required just before the first "@"; the next two may follow at once.
    const bool afterGuard = !lastByteAt_ || now - *lastByteAt_ >= kGuardTime;
    if (callMarks_ == 0 && !afterGuard) {
        return false;
    }
    if (++callMarks_ == 3) {
        callMarks_ = 0;
        Emit(micro_->Call());
    }
    return true;
}

void ModemSimulator::Advance(Millis now) {
    const auto due = NextEventTime();
    if (due && now >= *due && !hungUp_) {
        Emit(modem_.CompleteEscape());
    }
}

std::optional<ModemSimulator::Millis> ModemSimulator::NextEventTime() const {
    const bool modemListens = !micro_ || !micro_->InCommandMode();
    if (modemListens && modem_.HoldsEscape() && lastByteAt_) {
        return *lastByteAt_ + kGuardTime;
    }
    return std::nullopt;
}

std::string ModemSimulator::TakeOutput(std::size_t most) {
    std::string taken = output_.substr(0, most);
    output_.erase(0, taken.size());
    return taken;
}

void ModemSimulator::Emit(const std::string& bytes) {
    // A silent modem hides its answers while the state behind them still changes.
    if (!options_.faults.silent) {
        output_ += bytes;
    }
}

}  // namespace telvar
