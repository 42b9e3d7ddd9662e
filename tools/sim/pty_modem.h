#pragma once

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "modem_simulator.h"

namespace telvar {

// A simulated modem served in real time on a pseudo-terminal: programs open SlavePath() as they
// would a serial device. The master side runs the simulator; poll() waits for bytes, for the end
// of the escape's guard time or for Stop(), so nothing spins while the line is idle.
//
// The simulator keeps the slave side open itself, so that a program may close and reopen the
// device (as the write sequence does) without the pair going away. A hang-up fault closes the
// master: every open slave sees the line drop and the device path disappears.
class PtyModem {
public:
    // Creates the pseudo-terminal in raw mode; throws std::system_error when it cannot.
    explicit PtyModem(SimOptions options);
    ~PtyModem();
    PtyModem(const PtyModem&) = delete;
    PtyModem& operator=(const PtyModem&) = delete;

    const std::string& SlavePath() const { return slavePath_; }

    // Serves until Stop().
    void Serve();
    // Serve() on a thread of its own, for tests; the destructor stops and joins it.
    void ServeInBackground();
    // Safe to call from a signal handler or another thread.
    void Stop();
    // Logs each piece read from the host as "MILLISECONDS BYTES" (the bytes as hexadecimal
    // pairs), the time counted from the simulator's start: what the modem's timing sees.
    void LogArrivalsTo(std::ostream* log) { arrivals_ = log; }
    // Whether the modem is on its cable: an absent one takes what comes and answers nothing, as
    // a cable without a modem on it. Safe to call from a signal handler or another thread.
    void SetPresent(bool present) { present_.store(present); }
    bool Present() const { return present_.load(); }

private:
    void Create();
    void CloseAll();
    std::chrono::milliseconds Now() const;
    int PollTimeout() const;
    void Exchange(short events);
    void LogArrival(std::string_view piece);
    void HangUp();

    ModemSimulator modem_;
    std::chrono::steady_clock::time_point start_;
    int master_ = -1;
    int slave_ = -1;
    int wake_[2] = {-1, -1};
    std::string slavePath_;
    std::string unsent_;  // answers the slave's queue has not taken yet
    std::thread thread_;
    std::ostream* arrivals_ = nullptr;
    std::atomic<bool> present_{true};
};

}  // namespace telvar
