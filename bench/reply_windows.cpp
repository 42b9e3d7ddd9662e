// Prints how many times a write of the configuration in FILE.tvs waits for a reply (a read or a
// purge after a write): the simulated write over a link of a round trip and no jitter, less the
// same write on a local line, over the round trip. bench/slow_link_write.sh bounds a write over a
// slow link by it.
#include <cstdio>

#include "app/modem_wizard_app.h"
#include "config/tvs_reader.h"
#include "expected_run_length.h"
#include "modem_verb_operations.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bench_reply_windows FILE.tvs\n", stderr);
        return 2;
    }
    const std::string file = argv[1];
    const auto load = [&file](telvar::CModemWizardApp& app) {
        return telvar::OpenConfiguration(app, file, telvar::MissingFile::kRefuse).ok;
    };
    const telvar::cli::PortOperation write = telvar::cli::WriteOperation(false);
    constexpr std::chrono::milliseconds kRoundTrip{1000};
    const auto local = telvar::cli::ExpectedRunLength(load, write);
    const auto linked = telvar::cli::ExpectedRunLength(load, write, {kRoundTrip, {}});
    std::printf("%lld\n", static_cast<long long>((linked - local) / kRoundTrip));
    return 0;
}
