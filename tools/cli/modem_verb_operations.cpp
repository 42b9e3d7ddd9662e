#include "modem_verb_operations.h"

namespace telvar::cli {
namespace {

bool SavesToStandardOutput(const ModemVerbArgs& parsed) {
    return parsed.save == kStandardOutputName;
}

SaveTarget SaveTargetOf(const ModemVerbArgs& parsed, std::ostream* standardOutput) {
    if (SavesToStandardOutput(parsed) && standardOutput != nullptr) {
        return {std::nullopt, std::nullopt, standardOutput};
    }
    return {parsed.save, parsed.saveDir};
}

}  // namespace

PortOperation VerifyOperation() {
    return VerifyVerb{};
}

PortOperation WriteOperation(bool check, bool strict) {
    return WriteVerb{check, check && strict};
}

PortOperation ReadBackOperation(const ModemVerbArgs& parsed, std::ostream* standardOutput) {
    return ReadBackVerb{SaveTargetOf(parsed, standardOutput)};
}

PortOperation ReadOperation(const ModemVerbArgs& parsed, std::ostream* standardOutput) {
    return ReadVerb{SaveTargetOf(parsed, standardOutput)};
}

CliStreams MessageStreams(const ModemVerbArgs& parsed, CliStreams streams) {
    if (SavesToStandardOutput(parsed)) {
        return {streams.err, streams.err, streams.verb, streams.interrupts};
    }
    return streams;
}

PortOperation CheckOperation(bool strict) {
    return CheckVerb{strict};
}

}  // namespace telvar::cli
