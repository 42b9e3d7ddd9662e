#pragma once

#include "app/modem_wizard_app.h"
#include "app/operation_changes.h"
#include "link/modem_seams.h"
#include "modem/read/modem_reading.h"
#include "modem/read/readback_sequence.h"
#include "modem/write/write_sequence.h"

namespace telvar::testing {

// The wizard's buttons without a window: each runs the operation on the application object's
// configuration and takes the outcome into it, as the wizard does once the run has ended.

inline bool WriteFrom(CModemWizardApp& app, const ModemSeams& seams) {
    const WriteOutcome outcome = WriteConfigurationToModem(app.GetConfiguration(), seams);
    TakeWriteResult(app, outcome.written, outcome.selfDialFirmwareVersion);
    return outcome.written;
}

inline bool ReadBackInto(CModemWizardApp& app, const ModemSeams& seams) {
    const ReadBackOutcome outcome = ReadBackSelfDialSettings(app.GetConfiguration(), seams);
    TakeReadBackResult(app, outcome.succeeded, outcome.configuration);
    return outcome.succeeded;
}

inline ModemReading ReadInto(CModemWizardApp& app, const ModemSeams& seams) {
    ModemReading reading = ReadModemConfiguration(app.GetConfiguration(), seams);
    if (reading.succeeded) {
        TakeModemReading(app, reading.configuration);
    }
    return reading;
}

}  // namespace telvar::testing
