#pragma once

namespace telvar {

enum ModemType : int {
    kTelvar1 = 0,  // general purpose
    kTelvar2 = 1,  // self-dialing
    kTelvar3 = 2,  // RS422/RS485 port
};

// The first wizard page. Its only value is the modem type, which has no committed copy and no
// flags: changing it alone never makes the configuration count as changed.
class CReadConfig {
public:
    int modemType = kTelvar1;
};

}  // namespace telvar
