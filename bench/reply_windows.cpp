// Prints how many times a write of the configuration in FILE.tvs waits for a reply (a read or a
// purge after a write): the simulated write over a link of a round trip and no jitter, less the
// same write on a local line, over the round trip. bench/slow_link_write.sh bounds a write over a
// slow link by it.
#include <cstdio>

#include <sstream>
#include "config/tvs_reader.h"

#include "modem_verbs.h"
#include "provisioning/port_operation.h"
#include "sim/dry_run.h"

namespace {

telvar::cli::NamedPort PlanPort() {
    telvar::cli::NamedPort port;
    port.name = "/dev/ttyPLAN0";
    port.option.device = port.name;
    return port;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bench_reply_windows FILE.tvs\n", stderr);
        return 2;
    }
    const std::string file = argv[1];
    telvar::Configuration configuration;
    if (!telvar::OpenConfiguration(configuration, file, telvar::MissingFile::kRefuse).ok) {
        std::fprintf(stderr, "bench_reply_windows: cannot open %s\n", file.c_str());
        return 1;
    }
    const telvar::cli::PortOperation write = telvar::cli::WriteOperation(false);
    const auto lengthOver = [&](const telvar::LinkTiming& link) {
        return telvar::DryRunLength(
            configuration,
            [&write](const telvar::Configuration& planned, const telvar::ModemSeams& seams) {
                telvar::Configuration copy = planned;
                std::ostringstream err;
                telvar::cli::RunOperation(write, copy, PlanPort(), seams, err);
            },
            link);
    };
    constexpr std::chrono::milliseconds kRoundTrip{1000};
    const auto local = lengthOver({});
    const auto linked = lengthOver({kRoundTrip, {}});
    std::printf("%lld\n", static_cast<long long>((linked - local) / kRoundTrip));
    return 0;
}
