#pragma once

#include "app/modem_wizard_app.h"
#include "app/operation_changes.h"
#include "link/modem_seams.h"
#include "modem/operation_outcome.h"
#include "modem/read/modem_reading.h"
#include "modem/read/readback_sequence.h"
#include "modem/write/write_sequence.h"

namespace telvar::testing {

// The wizard's buttons without a window: each runs the operation on the application object's
// configuration and takes the outcome into it, as the wizard does once the run has ended.

inline bool WriteFrom(CModemWizardApp& app, const ModemSeams& seams) {
    const OperationOutcome outcome = WriteConfigurationToModem(app.GetConfiguration(), seams);
    TakeWriteResult(app, outcome.Succeeded(), outcome.configuration.selfDialFirmwareVersion);
    return outcome.Succeeded();
}

inline bool ReadBackInto(CModemWizardApp& app, const ModemSeams& seams) {
    const OperationOutcome outcome = ReadBackSelfDialSettings(app.GetConfiguration(), seams);
    TakeReadBackResult(app, outcome.Succeeded(), outcome.configuration);
    return outcome.Succeeded();
}

inline ModemReading ReadInto(CModemWizardApp& app, const ModemSeams& seams) {
    ModemReading reading = *ReadModemConfiguration(app.GetConfiguration(), seams).reading;
    if (reading.succeeded) {
        TakeModemReading(app, reading.configuration);
    }
    return reading;
}

}  // namespace telvar::testing
