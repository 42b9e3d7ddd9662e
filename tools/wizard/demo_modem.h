#pragma once

#include <string>

#include "serial/com_port_map.h"
#include "sim/pty_modem.h"

namespace telvar::wizard {

// Demo mode: a simulated modem on a pseudo-terminal, served for as long as the object lives,
// stands in for the modem on COM1.
class DemoModem {
public:
    // Throws std::system_error when no pseudo-terminal can be made.
    explicit DemoModem(ModemKind kind);

    // COM1 is the simulated modem; every other COM number resolves as system does.
    PortResolver Resolver(PortResolver system) const;
    // For the title bar, e.g. " [simulated TELVAR-2]".
    std::string TitleSuffix() const;

private:
    ModemKind kind_;
    PtyModem modem_;
};

}  // namespace telvar::wizard
