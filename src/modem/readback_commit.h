#pragma once

#include <string_view>

#include "app/modem_wizard_app.h"
#include "link/whole_answer.h"
#include "modem/self_dial_status.h"

namespace telvar {

// Makes what a successful read-back found the committed configuration: the stored numbers from
// the numbers section of the answer to "AT&V" (each left as it is when that answer does not list
// it for certain), the messages, delays,
// counts and flags of the status reply, and the COM page's "Baud Rate", "Data Bits", "Parity"
// and "Stop Bits" from its codes. "Country", "Retry", "Device", "Flow Control" and every page
// flag stay as they are; neither page is refreshed.
void CommitReadBack(CModemWizardApp& app, const SelfDialStatus& status,
                    const WholeAnswer& profileListing);

}  // namespace telvar
