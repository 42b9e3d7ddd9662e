#pragma once

#include "pages/configuration.h"
#include "sim/sim_options.h"

namespace telvar::testing {

// The "Modem Type" of a configuration for a simulated modem of the kind.
inline ModemType ModemTypeOf(ModemKind kind) {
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
