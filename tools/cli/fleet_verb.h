#pragma once

#include "cli_verb.h"
#include "modem_verb_args.h"
#include "port_run.h"

namespace telvar::cli {

// Runs a modem verb as the arguments ask: on one port as it always ran, or on several ports at
// once (also for one port with --json, --save-dir or --check), with the closing messages as
// blocks or a JSON document. Returns 2 for anything that makes the run impossible before it
// starts (ports named twice, a file, transcript or folder that cannot be used), else 0 when every
// port succeeded and 1 otherwise.
int RunModemVerbOnPorts(const ModemVerbArgs& args, CliStreams streams,
                        const PortOperation& operation);

}  // namespace telvar::cli
