// telvar-modem-sim: serves one simulated TELVAR modem on a pseudo-terminal until SIGTERM or
// SIGINT. Prints the device path on standard output (and links it at --link PATH).
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "pty_modem.h"
#include "sim_arguments.h"
#include "telvar_version.h"

namespace {

// Signal handlers get no context argument, so they find the modem here. It is null except while
// main is serving.
telvar::PtyModem* served = nullptr;

// Stop only writes a byte to a pipe, which a signal handler may do; Serve then returns and main
// cleans up as usual.
void StopServing(int) {
    if (served != nullptr) {
        served->Stop();
    }
}

// Each SIGUSR1 flips the presence: a modem that is present goes absent, and the next signal brings
// it back.
void PlugInOrOut(int) {
    if (served != nullptr) {
        served->SetPresent(!served->Present());
    }
}

void HandleSignals() {
    struct sigaction action {};
    action.sa_handler = StopServing;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    action.sa_handler = PlugInOrOut;
    sigaction(SIGUSR1, &action, nullptr);
}

// Replaces an old symbolic link at path, never any other kind of file.
bool LinkDevice(const std::string& device, const std::filesystem::path& path) {
    std::error_code error;
    // is_symlink looks at the link itself, so one left dangling by an earlier run is replaced too.
    // With any other file at path, create_symlink fails and that error is reported.
    if (std::filesystem::is_symlink(path, error)) {
        std::filesystem::remove(path, error);
    }
    std::filesystem::create_symlink(device, path, error);
    if (error) {
        std::fprintf(stderr, "telvar-modem-sim: cannot link %s: %s\n", path.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args.front() == "--version") {
        std::printf("telvar-modem-sim %s\n", TELVAR_VERSION);
        return 0;
    }
    if (args.size() == 1 && args.front() == "--help") {
        std::fputs(telvar::kSimUsage, stdout);
        return 0;
    }
    const telvar::SimArguments parsed = telvar::ParseSimArguments(args);
    if (!parsed.options) {
        std::fprintf(stderr, "telvar-modem-sim: %s\n%s", parsed.error.c_str(), telvar::kSimUsage);
        return 2;
    }
    try {
        telvar::PtyModem modem(parsed.options->sim);
        const std::string& link = parsed.options->linkPath;
        if (!link.empty() && !LinkDevice(modem.SlavePath(), link)) {
            return 1;
        }
        // The modem keeps a pointer to this stream and writes to it while serving, so it is
        // declared outside the if to last until Serve has returned.
        std::ofstream arrivals;
        if (!parsed.options->arrivalsPath.empty()) {
            arrivals.open(parsed.options->arrivalsPath);
            modem.LogArrivalsTo(&arrivals);
        }
        modem.SetPresent(!parsed.options->startAbsent);
        served = &modem;
        HandleSignals();
        // The path goes out only once the handlers are installed, so a script may signal as soon
        // as it reads the line. Without the flush, output to a pipe would stay buffered while
        // Serve runs.
        std::printf("%s\n", modem.SlavePath().c_str());
        std::fflush(stdout);
        modem.Serve();
        // Cleared before modem is destroyed, so that a late signal finds null.
        served = nullptr;
        if (!link.empty()) {
            std::error_code ignored;
            std::filesystem::remove(link, ignored);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "telvar-modem-sim: %s\n", failure.what());
        return 1;
    }
    return 0;
}
