#pragma once

#include "cli_verb.h"
#include "modem_verb_args.h"
#include "provisioning/port_run.h"

namespace telvar::cli {

// Runs a modem verb on the ports the arguments name (one port is a run of one), all at once.
// The arguments choose, apart from the run, how it ends on the console: a single port as the
// wizard shows it, as it goes; else the closing messages as blocks, or one JSON document; and
// whether every try goes into a report. Returns 2 for anything that makes the run impossible
// before it starts (ports named twice, a file, transcript or folder that cannot be used), else 0
// when every port succeeded and 1 otherwise.
int RunModemVerbOnPorts(const ModemVerbArgs& args, CliStreams streams,
                        const PortOperation& operation);

}  // namespace telvar::cli
