#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/file_changes.h"
#include "app/modem_wizard_app.h"
#include "config/tvs_reader.h"
#include "config/tvs_writer.h"
#include "large_profile.h"

namespace telvar::bench {
namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "telvar-bench-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch folder");
        }
        path_ = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Open as the wizard does it: the file's configuration, then the pages brought up to date.
void OpenOrFail(benchmark::State& state, CModemWizardApp& app, const std::filesystem::path& file) {
    Configuration opened;
    const OpenResult result = OpenConfiguration(opened, file);
    if (!result.ok) {
        state.SkipWithError(result.error.c_str());
        return;
    }
    TakeOpenedFile(app, opened, file.string());
}

void BM_OpenTypicalFile(benchmark::State& state) {
    CModemWizardApp app;
    for (auto _ : state) {
        OpenOrFail(state, app, TELVAR_BENCH_EXAMPLE);
        benchmark::DoNotOptimize(app.selfdialSetup.committed.resendCount);
    }
}
BENCHMARK(BM_OpenTypicalFile);

void BM_SerializeTypicalFile(benchmark::State& state) {
    CModemWizardApp app;
    OpenOrFail(state, app, TELVAR_BENCH_EXAMPLE);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SerializeConfiguration(app.GetConfiguration()));
    }
}
BENCHMARK(BM_SerializeTypicalFile);

// Includes reading the old file, the write beside it, fsync and the rename.
void BM_SaveTypicalFile(benchmark::State& state) {
    ScratchFolder folder;
    CModemWizardApp app;
    OpenOrFail(state, app, TELVAR_BENCH_EXAMPLE);
    app.currentFileName = (folder / "saved.tvs").string();
    for (auto _ : state) {
        const SaveResult saved = SaveConfigurationAs(app.GetConfiguration(), app.currentFileName);
        if (saved.status != SaveStatus::kSaved) {
            state.SkipWithError("save failed");
        } else {
            MarkSaved(app);
        }
    }
}
BENCHMARK(BM_SaveTypicalFile)->Unit(benchmark::kMicrosecond);

// One open of a 100 MB file; run each shape in its own process (--benchmark_filter) so that the
// peak resident set belongs to that shape alone.
void BM_OpenLargeFile(benchmark::State& state) {
    const auto shape = static_cast<LargeShape>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1)) << 20;
    ScratchFolder folder;
    const std::filesystem::path file = folder / "large.tvs";
    WriteLargeProfile(file, size, shape);
    const double rssBefore = PeakRssMegabytes();
    CModemWizardApp app;
    for (auto _ : state) {
        OpenOrFail(state, app, file);
    }
    if (app.ModemType() != kTelvar3 || app.comSetup.committed.baudRate != 19200) {
        state.SkipWithError("the keys behind the filler were not found");
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
    state.counters["rss_before_MB"] = rssBefore;
}
BENCHMARK(BM_OpenLargeFile)
    ->ArgsProduct({{static_cast<int>(LargeShape::kManyLongKeys),
                    static_cast<int>(LargeShape::kManyShortKeys),
                    static_cast<int>(LargeShape::kFewHugeLines)},
                   {100}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace telvar::bench

BENCHMARK_MAIN();
