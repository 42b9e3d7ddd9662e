// A modem's answer on its way to standard output: shown safe on a terminal, kept as bytes in a
// pipe or a captured stream.
#include "provisioning/terminal_text.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>

namespace telvar::cli {
namespace {

const std::string kAnswer = "V3.21\x1b]0;owned\x07\r\n";
const std::string kShown = "V3.21\\x1B]0;owned\\x07\r\n";

// Whether ShownOn(std::cout, ...) gives shown with standard output on fd, in a child process.
bool StandardOutputShows(int fd, const std::string& shown) {
    const pid_t child = fork();
    if (child == 0) {
        dup2(fd, STDOUT_FILENO);
        _exit(ShownOn(std::cout, kAnswer) == shown ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ShownOnTest, TerminalGetsTheControlCharactersShown) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    EXPECT_TRUE(StandardOutputShows(terminal, kShown));
    close(terminal);
    close(master);
}

TEST(ShownOnTest, PipeAndCapturedStreamKeepTheBytes) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_TRUE(StandardOutputShows(ends[1], kAnswer));
    close(ends[0]);
    close(ends[1]);
    std::ostringstream captured;
    EXPECT_EQ(ShownOn(captured, kAnswer), kAnswer);
}

}  // namespace
}  // namespace telvar::cli
