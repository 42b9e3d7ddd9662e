#include "provisioning/transcript_heading.h"

#include "link/transcript_port.h"
#include "provisioning/batch_report.h"

namespace telvar::cli {

std::vector<std::string> TranscriptHeading(std::chrono::system_clock::time_point begun,
                                           std::string_view verb, std::string_view port,
                                           const COXSerialCommConfig& settings) {
    return {Iso8601Utc(begun) + " telvar-cli " + std::string(verb),
            "port " + LineSettingsText(port, settings)};
}

}  // namespace telvar::cli
