/*
 * Exercises the simulated modem through a pseudo-terminal with real waits, where the in-process
 * tests use a virtual clock. Two tests serve the modem in the background of the test process; the
 * third starts the simulator program as a child and talks to it through its symbolic link. In
 * each, a client opens the slave path, sends bytes, waits and checks what came back or what
 * vanished from the file system.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pty_client.h"
#include "sim/pty_modem.h"

extern char** environ;

namespace telvar {
namespace {

SimOptions Kind(ModemKind kind) {
    SimOptions options;
    options.kind = kind;
    return options;
}

TEST(SimPtyModem, DetectionAndReopenInRealTime) {
    PtyModem modem(Kind(ModemKind::kTelvar3));
    modem.ServeInBackground();
    {
        PtyClient host(modem.SlavePath());
        ASSERT_TRUE(host.IsOpen());
        host.Send("+++", 1200);
        host.Send("@", 500);
        host.Send("@", 500);
        host.Send("@", 250);
        EXPECT_EQ(host.Reply(), "+++\r\nOK\r\nOKMP\r\n");
        host.Send("M", 250);
        EXPECT_TRUE(host.Reply().starts_with("M=03000000"));
    }
    // The first client has closed, yet the modem keeps its state: it is still in microcontroller
    // mode, so "R" is answered with OKMP before AT commands work again.
    PtyClient again(modem.SlavePath());
    ASSERT_TRUE(again.IsOpen());
    again.Send("R", 100);
    EXPECT_EQ(again.Reply(), "OKMP\r\n");
    again.Send("AT\r\n", 100);
    EXPECT_EQ(again.Reply(), "AT\r\r\nOK\r\n");
}

TEST(SimPtyModem, HangUpDropsTheLine) {
    SimOptions options = Kind(ModemKind::kTelvar2);
    // Three is one less than the four bytes of "AT\r\n", so the line drops inside the only write.
    options.faults.hangUpAfterBytes = 3;
    PtyModem modem(options);
    modem.ServeInBackground();
    PtyClient host(modem.SlavePath());
    ASSERT_TRUE(host.IsOpen());
    host.Send("AT\r\n", 0);
    EXPECT_TRUE(host.HangsUp(2000));
    EXPECT_FALSE(std::filesystem::exists(modem.SlavePath()));
}

// CPU time the process has used, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        // In Linux's stat file, fields 14 and 15 are the user and system time. Fields are split at
        // blanks, so the count holds only while the program name in field 2 has none. An
        // unreadable file gives 0.
        if (i == 14 || i == 15) {
            ticks += std::stol(field);
        }
    }
    return ticks;
}

TEST(SimProgram, ServesOnItsLinkIdlesAndStopsOnTerm) {
    const std::filesystem::path link =
        std::filesystem::temp_directory_path() / ("telvar-sim-" + std::to_string(getpid()));
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = TELVAR_MODEM_SIM;
    const std::string linkText = link.string();
    char* argv[] = {const_cast<char*>(program.c_str()),  const_cast<char*>("--kind"),
                    const_cast<char*>("telvar-1"),       const_cast<char*>("--link"),
                    const_cast<char*>(linkText.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the loop below would block for ever if the child
    // exited without printing a line.
    close(out[1]);

    std::string path;
    char c;
    // The printed path doubles as the ready signal: the link is read right after it arrives.
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        path += c;
    }
    close(out[0]);
    EXPECT_TRUE(path.starts_with("/dev/pts/")) << path;
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), path);

    {
        PtyClient host(link.string());
        ASSERT_TRUE(host.IsOpen());
        const long before = CpuTicks(pid);
        host.Send("", 500);
        // At the usual 100 ticks a second, a busy loop would use about 50 ticks in this half
        // second.
        EXPECT_LE(CpuTicks(pid) - before, 2) << "busy while idle";
        host.Send("ATI3\r\n", 100);
        EXPECT_EQ(host.Reply(), "ATI3\r\r\n" + std::string(kRev1FirmwareText) + "\r\n\r\nOK\r\n");
    }

    kill(pid, SIGTERM);
    int status = 0;
    // Waiting also tells a clean exit with code 0 from death by the signal, so the program has to
    // handle SIGTERM itself.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::is_symlink(link));
}

}  // namespace
}  // namespace telvar
