// telvar-cli itself with its standard output where nothing can be written: a pipe whose reader
// has gone, and a full disk. Either is a failed run with its reason, never a death by SIGPIPE nor
// success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace telvar {
namespace {

struct OutputCase {
    const char* label;
    std::string reason;
};

void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.label;
}

// Runs telvar-cli show on a configuration with standard output on out; its exit status (or 128 plus
// the signal that ended it) and what it said on standard error.
std::pair<int, std::string> ShowInto(int out) {
    int err[2];
    if (pipe(err) != 0) {
        return {-1, "no pipe"};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execl(TELVAR_CLI, TELVAR_CLI, "show", TELVAR_END_TO_END_DATA "/general_purpose.tvs",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(err[1]);
    std::string said;
    char chunk[256];
    for (ssize_t got; (got = read(err[0], chunk, sizeof chunk)) > 0;) {
        said.append(chunk, static_cast<std::size_t>(got));
    }
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), said};
}

class BrokenOutputTest : public testing::TestWithParam<OutputCase> {};

TEST_P(BrokenOutputTest, IsAFailedRunWithItsReason) {
    int out = -1;
    if (GetParam().reason == "Broken pipe") {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);  // the reader is gone before anything is written
        out = ends[1];
    } else {
        out = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (out < 0) {
            GTEST_SKIP() << "no /dev/full here";
        }
    }
    const auto [status, said] = ShowInto(out);
    close(out);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "telvar-cli: cannot write the output (" + GetParam().reason + ")\n");
}

INSTANTIATE_TEST_SUITE_P(Outputs, BrokenOutputTest,
                         testing::Values(OutputCase{"ClosedPipe", "Broken pipe"},
                                         OutputCase{"FullDisk", "No space left on device"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace telvar
