// Any bytes as the report --resume goes by: nothing may crash, a report either gives its tries or
// says why it cannot be gone by, and a row the report writes for any texts reads back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "provisioning/batch_report.h"

using telvar::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const telvar::ReportReading reading = telvar::ReadReportText(bytes, "report.csv");
    Check(!reading.problem || reading.tries.empty());
    telvar::LatestTries(reading.tries, [](std::string_view port) { return std::string(port); });

    // The input, cut in two, as a port name and a device: a row of them reads back the same, but
    // for line breaks, which a row turns into spaces.
    std::string port(bytes.substr(0, size / 2));
    std::string device(bytes.substr(size / 2));
    for (std::string* text : {&port, &device}) {
        for (char& c : *text) {
            c = (c == '\r' || c == '\n') ? ' ' : c;
        }
        while (!text->empty() && text->back() == ' ') {
            text->pop_back();
        }
    }
    telvar::ReportRow row;
    row.port = port;
    row.device = device;
    const telvar::ReportReading back =
        telvar::ReadReportText(telvar::ReportHeaderLine() + telvar::ReportLine(row), "report.csv");
    Check(!back.problem && back.tries.size() == 1);
    Check(back.tries[0].port == port && back.tries[0].device == device);
    return 0;
}
