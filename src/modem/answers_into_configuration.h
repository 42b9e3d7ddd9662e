#pragma once

#include "app/modem_wizard_app.h"
#include "modem/listed_settings.h"
#include "modem/modem_read_sequence.h"
#include "modem/modem_reading.h"

namespace telvar {

// What the listing says of the settings the modem actually uses: the answer rings with
// auto-answer off, the power-save time with power saving off, the highest speed of a fixed
// speed and the fixed speed of an automatic one are not in use, whatever the listing shows.
ListedSettings InUseOnly(const ListedSettings& listed);

// Puts what a successful read heard into app, a configuration the caller started from: the
// modem type, the listed settings in use and the stored numbers, a TELVAR-2's self-dial
// settings, its microcontroller's line and firmware version.
// Everything else keeps app's value. Sorts every setting of the file, in the file's order, into
// read and not read. After a failed read app is untouched and nothing is sorted.
ModemReading TakeModemAnswers(const ModemAnswers& answers, CModemWizardApp& app);

}  // namespace telvar
