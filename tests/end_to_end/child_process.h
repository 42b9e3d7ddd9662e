#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace telvar::testing {

// A program started with its standard output and error on pipes.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // The first line of standard output, without its line end; empty if none came in time.
    std::string ReadLine(std::chrono::milliseconds timeout);

    struct Result {
        int status = -1;  // exit status, -1 when killed or still running at the deadline
        std::string out;
        std::string err;
        std::chrono::milliseconds elapsed{0};  // from the start to the exit
        std::chrono::microseconds cpu{0};      // user and system time of the child
    };
    // Collects both outputs until the child exits or the deadline passes (then kills it).
    Result Wait(std::chrono::milliseconds timeout);
    void Terminate();
    // Sends the child a signal, leaving it to end (or not) in its own time.
    void Signal(int signal);
    // Ends the child at once, as a crash or a pulled plug would, and reaps it.
    void Kill();

private:
    void EndWith(int signal);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::chrono::steady_clock::time_point start_;
    std::string pendingOut_;
};

}  // namespace telvar::testing
