#include "demo_modem.h"

#include "start_mode.h"

namespace telvar::wizard {
namespace {

SimOptions OptionsFor(ModemKind kind) {
    SimOptions options;
    options.kind = kind;
    return options;
}

}  // namespace

DemoModem::DemoModem(ModemKind kind) : kind_(kind), modem_(OptionsFor(kind)) {
    modem_.ServeInBackground();
}

PortResolver DemoModem::Resolver(PortResolver system) const {
    return [device = std::filesystem::path(modem_.SlavePath()),
            system = std::move(system)](int portIndex) -> std::optional<std::filesystem::path> {
        if (portIndex == 0) {
            return device;
        }
        return system(portIndex);
    };
}

std::string DemoModem::TitleSuffix() const {
    return std::string(" [simulated ") + ModelName(kind_) + "]";
}

}  // namespace telvar::wizard
