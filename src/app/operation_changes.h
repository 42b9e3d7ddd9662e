#pragma once

#include "pages/configuration.h"

namespace telvar {

class CModemWizardApp;

// What the wizard takes from a modem operation once it has ended. An operation runs on a copy
// of the configuration and hands back what it learnt; these put that into the application
// object, on the thread that owns it.

// A write: the self-dial firmware version it learnt and, when the configuration reached the
// modem, every setting page's written flag.
void TakeWriteResult(CModemWizardApp& app, bool written, int selfDialFirmwareVersion);

// A self-dial read-back: the firmware version it learnt and, when it succeeded, the COM and
// Self-Dialing pages' settings, shown. The saved and written flags stay.
void TakeReadBackResult(CModemWizardApp& app, bool succeeded, const Configuration& readBack);

// A read of the modem into the configuration: every page brought up to date as Open does, the
// configuration counting as neither saved nor written. The current file name stays.
void TakeModemReading(CModemWizardApp& app, const Configuration& read);

}  // namespace telvar
