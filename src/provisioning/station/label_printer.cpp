/*
 * Runs lp as a child process for one label file and waits for it to end, so the caller is held up
 * for that long. Success means that lp took the job, not that the label has come out of the
 * printer.
 */
#include "provisioning/station/label_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace telvar {

std::optional<std::string> PrintLabel(const std::string& printer,
                                      const std::filesystem::path& file) {
    // After "--" lp reads no more options, so a file name that starts with a dash stays a file
    // name.
    std::vector<std::string> words = {"lp", "-d", printer, "--", file.string()};
    std::vector<char*> argv;
    for (std::string& word : words) {
        // These pointers reach into words, which must stay unchanged until the spawn.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // lp's own chatter ("request id is ...") would break into the station's lines.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is silenced; lp's error messages still come through.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int started = ::posix_spawnp(&child, "lp", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (started != 0) {
        return "cannot print " + file.string() + " on " + printer + ": cannot run lp (" +
               std::strerror(started) + ")";
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return std::nullopt;
    }
    const std::string how = WIFEXITED(status)
                                ? "lp exited with " + std::to_string(WEXITSTATUS(status))
                                : "lp was ended by a signal";
    return "cannot print " + file.string() + " on " + printer + " (" + how + ")";
}

}  // namespace telvar
