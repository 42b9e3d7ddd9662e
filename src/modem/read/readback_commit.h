#pragma once

#include <string_view>

#include "link/whole_answer.h"
#include "modem/self_dial_status.h"
#include "pages/configuration.h"

namespace telvar {

// Puts what a successful read-back found into configuration: the stored numbers from the numbers
// section of the answer to "AT&V" (each left as it is when that answer does not list it for
// certain), the messages, delays, counts and flags of the status reply, and the COM "Baud Rate",
// "Data Bits", "Parity" and "Stop Bits" from its codes. "Country", "Retry", "Device" and "Flow
// Control" stay as they are.
void CommitReadBack(Configuration& configuration, const SelfDialStatus& status,
                    const WholeAnswer& profileListing);

}  // namespace telvar
