#pragma once

#include "pages/read_config.h"
#include "sim/sim_options.h"

namespace telvar::testing {

// The "Modem Type" of a configuration for a simulated modem of the kind.
inline int ModemTypeOf(ModemKind kind) {
    switch (kind) {
        case ModemKind::kTelvar1:
            return kTelvar1;
        case ModemKind::kTelvar2:
            return kTelvar2;
        case ModemKind::kTelvar3:
            return kTelvar3;
    }
    return kTelvar1;
}

}  // namespace telvar::testing
