#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli_verb.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // A reader that goes away (progress piped into head) fails that output's writes, which are
    // checked, instead of killing a write to a modem halfway.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return telvar::cli::RunCli(args, {std::cout, std::cerr});
}
