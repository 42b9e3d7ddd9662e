// Checking a provisioning sheet of as many rows as a run takes, each with its own values: the
// CSV, every row's configuration built over the base and checked by the pages' rules.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "provisioning/provisioning_sheet.h"

namespace telvar::bench {
namespace {

std::string FullSheet() {
    std::string sheet = "Port,ID Message,Phone Number1,Answer Rings,Self-Dial Settings/Country\r\n";
    for (std::size_t row = 0; row < kMostPortsInARun; ++row) {
        const std::string n = std::to_string(row);
        sheet += "/dev/ttyUSB" + n + ",\"STATION " + n + ", PUMP\\r\\n\",555" + n + "," +
                 std::to_string(row % 255 + 1) + ",United States of America\r\n";
    }
    return sheet;
}

void BM_CheckFullSheet(benchmark::State& state) {
    const std::string sheet = FullSheet();
    const std::filesystem::path base = TELVAR_BENCH_BASE;
    for (auto _ : state) {
        const ProvisioningSheet checked = ParseProvisioningSheet(sheet, base.parent_path(), base);
        if (!checked.problems.empty() || checked.rows.size() != kMostPortsInARun) {
            state.SkipWithError("the sheet has problems");
        }
        benchmark::DoNotOptimize(checked.rows.data());
    }
}
BENCHMARK(BM_CheckFullSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace telvar::bench

BENCHMARK_MAIN();
