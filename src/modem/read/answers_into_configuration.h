#pragma once

#include "modem/listing/listed_settings.h"
#include "modem/read/modem_read_sequence.h"
#include "modem/read/modem_reading.h"
#include "pages/configuration.h"

namespace telvar {

// What the listing says of the settings the modem actually uses: the answer rings with
// auto-answer off, the power-save time with power saving off, the highest speed of a fixed
// speed and the fixed speed of an automatic one are not in use, whatever the listing shows.
ListedSettings InUseOnly(const ListedSettings& listed);

// The reading's configuration is start with what a successful read heard: the modem type, the
// listed settings in use and the stored numbers, a TELVAR-2's self-dial settings, its
// microcontroller's line and firmware version. Everything else keeps start's value. Sorts every
// setting of the file, in the file's order, into read and not read. After a failed read the
// configuration is start and nothing is sorted.
ModemReading TakeModemAnswers(const ModemAnswers& answers, const Configuration& start);

}  // namespace telvar
