#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli_verb.h"
#include "interrupt_watch.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // A reader that goes away (progress piped into head) fails that output's writes, which are
    // checked, instead of killing a write to a modem halfway.
    std::signal(SIGPIPE, SIG_IGN);
    telvar::cli::InterruptWatch interrupts;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = telvar::cli::RunCli(args, {std::cout, std::cerr, {}, &interrupts});
    return interrupts.Received() != 0 ? 128 + interrupts.Received() : status;
}
