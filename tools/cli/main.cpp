#include <iostream>
#include <string>
#include <vector>

#include "cli_verb.h"

int main(int argc, char** argv) {
    using namespace telvar::cli;
    std::ios::sync_with_stdio(false);
    if (argc < 2) {
        return UsageError(std::cerr, "no command given");
    }
    const std::string verbName = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const CliVerb& verb : CliVerbs()) {
        if (verb.name == verbName) {
            return verb.run(args, {std::cout, std::cerr});
        }
    }
    return UsageError(std::cerr, "unknown command '" + verbName + "'");
}
