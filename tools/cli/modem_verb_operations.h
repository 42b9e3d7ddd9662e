#pragma once

#include "modem_verb_args.h"
#include "port_run.h"

namespace telvar::cli {

// What verify, write and readback run on each port.
PortOperation VerifyOperation();
// With check, the write is followed by a read-back compared with the file; with strict, a port
// fails unless that proves every setting.
PortOperation WriteOperation(bool check, bool strict = false);
// With --save or --save-dir, a successful read-back is saved (into DIR/<port>.tvs for the
// latter); parsed must outlive the operation.
PortOperation ReadBackOperation(const ModemVerbArgs& parsed);

}  // namespace telvar::cli
