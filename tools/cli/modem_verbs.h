#pragma once

#include "modem_verb_args.h"
#include "provisioning/port_operation.h"

namespace telvar::cli {

// The verbs that talk to a modem (verify, write, readback, read and check) are defined with
// DefineModemVerb and run through RunModemVerbOnPorts; what follows is what each runs on a port.
PortOperation VerifyOperation();
// With check, the write is followed by a read-back compared with the file; with strict, a port
// fails unless that proves every setting.
PortOperation WriteOperation(bool check, bool strict = false);
// With --save or --save-dir, a successful read-back is saved (into DIR/<port>.tvs for the
// latter); "--save -" writes the bytes a new file would hold to standardOutput.
PortOperation ReadBackOperation(const ModemVerbArgs& parsed,
                                std::ostream* standardOutput = nullptr);
// Reads each modem into its configuration and saves it as readback does.
PortOperation ReadOperation(const ModemVerbArgs& parsed, std::ostream* standardOutput = nullptr);

// Where a verb that saves shows its messages: with "--save -", standard output holds the
// configuration alone, so that it can be compared or piped, and the messages go to standard
// error.
CliStreams MessageStreams(const ModemVerbArgs& parsed, CliStreams streams);
// Audits each modem against its configuration without writing; with strict, a port fails
// unless the audit proves every setting.
PortOperation CheckOperation(bool strict);

}  // namespace telvar::cli
