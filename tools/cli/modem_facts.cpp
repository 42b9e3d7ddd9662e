#include "modem_facts.h"

#include <array>

#include "link/modem_detection.h"

namespace telvar::cli {
namespace {

// The rest of the line after label, when a message holds it.
std::optional<std::string> ValueAfter(std::string_view messages, std::string_view label) {
    const auto at = messages.find(label);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const auto start = at + label.size();
    return std::string(messages.substr(start, messages.find('\n', start) - start));
}

bool NamesGeneralPurposeModem(std::string_view messages) {
    constexpr std::array<std::string_view, 2> kTexts = {"General purpose modem detected",
                                                        "General Purpose Modem Configuration"};
    for (const std::string_view text : kTexts) {
        if (messages.find(text) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

ModemFacts ObservedModemFacts(std::string_view lineReads, std::string_view messages) {
    ModemFacts facts;
    switch (ClassifyDetectionReply(lineReads, DetectionOrder::kRs485First)) {
        case DetectedKind::kSelfDialing:
            facts.modem = "TELVAR-2";
            break;
        case DetectedKind::kRs485:
            facts.modem = "TELVAR-3";
            break;
        case DetectedKind::kNone:
            if (NamesGeneralPurposeModem(messages)) {
                facts.modem = "TELVAR-1";
            }
            break;
    }
    facts.firmware = ValueAfter(messages, "Modem Firmware version: ");
    if (facts.firmware == "Unknown") {
        facts.firmware.reset();
    }
    facts.microcontroller = ValueAfter(messages, "Microcontroller version: ");
    return facts;
}

}  // namespace telvar::cli
