#pragma once

#include "pages/configuration.h"

namespace telvar {

// The first wizard page. Its only value is the modem type, which has no committed copy and no
// flags: changing it alone never makes the configuration count as changed.
class CReadConfig {
public:
    int modemType = kTelvar1;
};

}  // namespace telvar
