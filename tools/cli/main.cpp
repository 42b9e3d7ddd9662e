#include <iostream>
#include <string>
#include <vector>

#include "cli_verb.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return telvar::cli::RunCli(args, {std::cout, std::cerr});
}
