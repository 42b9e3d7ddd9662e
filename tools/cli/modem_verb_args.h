#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "app/modem_wizard_app.h"
#include "cli_verb.h"
#include "console_port_option.h"
#include "link/modem_seams.h"

namespace telvar::cli {

// The arguments of the verbs that talk to a modem: [FILE.tvs] [--port COMn|DEVICE]
// [--transcript LOG], and for readback [--save OUT.tvs].
struct ModemVerbArgs {
    std::optional<std::string> file;
    std::optional<PortOption> port;
    std::optional<std::string> transcript;
    std::optional<std::string> save;
};

// Which of the arguments a verb takes: write and readback need a file (verify runs on the
// defaults without one); only readback saves.
struct ModemVerbSyntax {
    bool needsFile;
    bool takesSave;
};

// Fills args; the problem to report, or nothing.
std::optional<std::string> ParseModemVerbArgs(std::span<const std::string> args,
                                              ModemVerbSyntax syntax, ModemVerbArgs& parsed);

// Loads the file, when one was given, as the wizard's Open does, points the COM page at --port, and
// runs the operation with console seams (messages to out, progress to err), the real clock and
// termios ports, recording into the transcript when one was asked for. Returns the exit status: 2
// for a file or transcript that cannot be used, else 0 when the operation succeeded and afterwards
// returned true, 1 otherwise.
int RunModemVerb(const ModemVerbArgs& args, CliStreams streams,
                 const std::function<bool(CModemWizardApp&, const ModemSeams&)>& operation,
                 const std::function<bool(CModemWizardApp&)>& afterwards = {});

}  // namespace telvar::cli
