#include "modem_verbs.h"

#include "cli_verb.h"
#include "fleet_verb.h"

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

// telvar-cli verify: Verify Modem Status as the COM page runs it, with the closing message on
// standard output and the progress on standard error.
VerbRunner DefineVerify(CLI::App& verb) {
    return DefineModemVerb(verb, kVerifySyntax,
                           [](const ModemVerbArgs& parsed, CliStreams streams) {
                               return RunModemVerbOnPorts(parsed, streams, VerifyOperation());
                           });
}

int RunVerify(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("verify", args, streams);
}

// telvar-cli write: Write Configuration to the Modem as the Write Configuration page runs it, and
// with --check, a read-back of what the modem can report compared with the file.
VerbRunner DefineWrite(CLI::App& verb) {
    return DefineModemVerb(verb, kWriteSyntax, [](const ModemVerbArgs& parsed, CliStreams streams) {
        return RunModemVerbOnPorts(parsed, streams,
                                   WriteOperation(parsed.check, parsed.strictCheck));
    });
}

int RunWrite(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("write", args, streams);
}

// telvar-cli readback: Read Back Self-Dial Parameters as the Self-Dialing page runs it, and with
// --save or --save-dir, a save of the configuration read back.
VerbRunner DefineReadBack(CLI::App& verb) {
    return DefineModemVerb(verb, kReadBackSyntax,
                           [](const ModemVerbArgs& parsed, CliStreams streams) {
                               return RunModemVerbOnPorts(parsed, MessageStreams(parsed, streams),
                                                          ReadBackOperation(parsed, &streams.out));
                           });
}

int RunReadBack(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("readback", args, streams);
}

// telvar-cli read: reads what a modem holds into a configuration and saves it, saying what was
// read and what was not.
VerbRunner DefineRead(CLI::App& verb) {
    return DefineModemVerb(verb, kReadSyntax, [](const ModemVerbArgs& parsed, CliStreams streams) {
        return RunModemVerbOnPorts(parsed, MessageStreams(parsed, streams),
                                   ReadOperation(parsed, &streams.out));
    });
}

int RunRead(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("read", args, streams);
}

// telvar-cli check: compares what each modem holds with what the file or its sheet row would
// write, sending only what a read sends.
VerbRunner DefineCheck(CLI::App& verb) {
    return DefineModemVerb(verb, kCheckSyntax, [](const ModemVerbArgs& parsed, CliStreams streams) {
        return RunModemVerbOnPorts(parsed, streams, CheckOperation(parsed.strictCheck));
    });
}

int RunCheck(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("check", args, streams);
}

}  // namespace telvar::cli
