#pragma once

#include <optional>
#include <span>
#include <string>

#include "sim_options.h"

namespace telvar {

struct SimProgramOptions {
    SimOptions sim;
    std::string linkPath;  // empty: no symbolic link
    // Where each piece the host sent is logged with its time of arrival; empty: nowhere.
    std::string arrivalsPath;
    // The modem starts unplugged: it takes what comes and answers nothing until SIGUSR1 plugs it
    // in (the next SIGUSR1 unplugs it again), for a bench's fixed cable.
    bool startAbsent = false;
};

struct SimArguments {
    std::optional<SimProgramOptions> options;
    std::string error;  // set when options is empty
};

// The command line of telvar-modem-sim, without the program name.
SimArguments ParseSimArguments(std::span<const std::string> args);

extern const char* const kSimUsage;

}  // namespace telvar
