/*
 * Starts a program with its output and error on two pipes, gathers what it writes under a
 * deadline, and reaps it. A process id above zero marks a child still to be reaped; Wait and
 * EndWith set it back to -1 once they have collected it, so a later call or the destructor leaves
 * that id alone. Text that ReadLine has read past its line stays buffered for the next ReadLine or
 * for Wait.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace telvar::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The test only ever reads this much of a child's output.
constexpr std::size_t kOutputLimit = 1 << 20;

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // A negative timeout would make poll wait forever, so a passed deadline becomes 0.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads what fd has; false at end of file or on an error.
bool Drain(int fd, std::string& into) {
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    // Past the limit the data is still read but dropped, so a talkative child does not block on a
    // full pipe.
    if (into.size() < kOutputLimit) {
        into.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int outPipe[2];
    int errPipe[2];
    // The child's copies of these descriptors close on exec; the dup2 copies on 1 and 2 do not
    // inherit the flag and stay open.
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        return;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    start_ = Clock::now();
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, reading that pipe never reaches end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
}

ChildProcess::~ChildProcess() {
    Terminate();
    if (out_ >= 0) {
        close(out_);
    }
    if (err_ >= 0) {
        close(err_);
    }
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // On a timeout a partial line stays buffered for the next call. A blank line also comes back
    // as an empty string.
    while (pendingOut_.find('\n') == std::string::npos) {
        pollfd wanted{out_, POLLIN, 0};
        if (poll(&wanted, 1, RemainingMs(deadline)) <= 0 || !Drain(out_, pendingOut_)) {
            return {};
        }
    }
    const std::size_t end = pendingOut_.find('\n');
    std::string line = pendingOut_.substr(0, end);
    pendingOut_.erase(0, end + 1);
    return line;
}

ChildProcess::Result ChildProcess::Wait(std::chrono::milliseconds timeout) {
    Result result;
    result.out = std::move(pendingOut_);
    const auto deadline = Clock::now() + timeout;
    bool outOpen = true;
    bool errOpen = true;
    while ((outOpen || errOpen) && Clock::now() < deadline) {
        // poll skips a negative descriptor and sets its revents to 0, so a finished pipe is not
        // read again.
        pollfd wanted[2] = {{outOpen ? out_ : -1, POLLIN, 0}, {errOpen ? err_ : -1, POLLIN, 0}};
        if (poll(wanted, 2, RemainingMs(deadline)) <= 0) {
            break;
        }
        // Any event counts, not just POLLIN: a hang-up alone must reach read, which then reports
        // end of file.
        if (wanted[0].revents != 0) {
            outOpen = Drain(out_, result.out);
        }
        if (wanted[1].revents != 0) {
            errOpen = Drain(err_, result.err);
        }
    }
    // The deadline passed or poll failed: status stays -1, and the output gathered so far is
    // returned.
    if (outOpen || errOpen) {
        Terminate();
        return result;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, 0, &usage) == pid_) {
        result.elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
        result.cpu = std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }
    return result;
}

void ChildProcess::Terminate() {
    EndWith(SIGTERM);
}

void ChildProcess::Signal(int signal) {
    // kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, signal);
    }
}

void ChildProcess::Kill() {
    EndWith(SIGKILL);
}

void ChildProcess::EndWith(int signal) {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace telvar::testing
