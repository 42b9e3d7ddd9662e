// telvar-cli's SIGINT and SIGTERM, in a child process of their own: the first is announced with
// the time left and remembered, the second ends the program at once.
#include "interrupt_watch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace telvar::cli {
namespace {

using namespace std::chrono_literals;

struct ChildEnd {
    int status = -1;
    std::string err;
};

// Runs body in a child with its standard error on a pipe; how it ended and what it said.
template <class Body>
ChildEnd InChild(Body body) {
    int err[2];
    if (pipe(err) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        _exit(body());
    }
    close(err[1]);
    ChildEnd end;
    char chunk[512];
    for (ssize_t got; (got = read(err[0], chunk, sizeof chunk)) > 0;) {
        end.err.append(chunk, static_cast<std::size_t>(got));
    }
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return end;
}

bool AwaitReceived(const InterruptWatch& watch) {
    const auto patience = std::chrono::steady_clock::now() + 5s;
    while (watch.Received() == 0 && std::chrono::steady_clock::now() < patience) {
        std::this_thread::sleep_for(5ms);
    }
    return watch.Received() != 0;
}

TEST(InterruptWatchTest, FirstSignalIsAnnouncedWithTheTimeLeftAndKept) {
    const ChildEnd end = InChild([] {
        InterruptWatch watch;
        watch.TimeLeftBy([] { return std::chrono::milliseconds{11200}; });
        kill(getpid(), SIGTERM);
        if (!AwaitReceived(watch)) {
            return 2;
        }
        std::this_thread::sleep_for(50ms);  // the announcement follows the mark
        return watch.Received() == SIGTERM ? 0 : 1;
    });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.err,
              "telvar-cli: SIGTERM: the modem operations under way finish and their report rows "
              "are written first; telvar-cli then ends, in about 12 s. Send it again to end at "
              "once.\n");
}

// Every run of telvar-cli ends by ending the watch: it must not hold the program's exit back.
TEST(InterruptWatchTest, EndsAtOnceWithTheProgram) {
    const ChildEnd end = InChild([] {
        std::chrono::steady_clock::duration ending{};
        for (int i = 0; i < 10; ++i) {
            std::optional<InterruptWatch> watch(std::in_place);
            std::this_thread::sleep_for(20ms);  // the watch is waiting by then
            const auto start = std::chrono::steady_clock::now();
            watch.reset();
            ending += std::chrono::steady_clock::now() - start;
        }
        return ending < 150ms ? 0 : 1;
    });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.err, "");
}

TEST(InterruptWatchTest, SecondSignalEndsAtOnce) {
    const ChildEnd end = InChild([] {
        InterruptWatch watch;
        kill(getpid(), SIGINT);
        if (!AwaitReceived(watch)) {
            return 2;
        }
        kill(getpid(), SIGINT);
        std::this_thread::sleep_for(5s);
        return 0;
    });
    EXPECT_EQ(end.status, 130);
    EXPECT_NE(end.err.find("telvar-cli: ended at once by a second signal\n"), std::string::npos)
        << end.err;
}

}  // namespace
}  // namespace telvar::cli
