// Any bytes as a provisioning sheet: nothing may crash or hang, every problem names a line of the
// sheet, and no more rows come out than a run takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_check.h"
#include "provisioning/provisioning_sheet.h"

using telvar::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A folder that does not exist: File cells name nothing the fuzzer could reach.
    const telvar::ProvisioningSheet sheet =
        telvar::ParseProvisioningSheet(text, "/nonexistent/telvar-fuzz", std::nullopt);
    Check(sheet.rows.size() <= telvar::kMostPortsInARun);
    for (const telvar::SheetProblem& problem : sheet.problems) {
        Check(problem.line >= 0 && static_cast<std::size_t>(problem.line) <= size + 1);
        Check(!problem.message.empty());
    }
    telvar::FormatSheetProblems("sheet.csv", sheet.problems);
    return 0;
}
