// Any bytes as a port name (--port, a list of ports, a sheet's Port column, dunmere.ini): nothing
// may crash, a name is either taken or refused with a reason, and a device server's address
// that is taken reads the same again from the name it is written as.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_check.h"
#include "serial/network_address.h"
#include "serial/port_name.h"

using telvar::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const telvar::ParsedPortName named = telvar::ParsePortName(text);
    Check(named.name.has_value() != !named.problem.empty());
    const telvar::ParsedNetworkAddress parsed = telvar::ParseNetworkAddress(text);
    Check(parsed.address.has_value() != !parsed.problem.empty());
    if (parsed.address) {
        Check(telvar::HasNetworkScheme(text));
        const telvar::ParsedNetworkAddress again =
            telvar::ParseNetworkAddress(parsed.address->Name());
        Check(again.address && again.address->protocol == parsed.address->protocol &&
              again.address->port == parsed.address->port &&
              again.address->CanonicalHostAndPort() == parsed.address->CanonicalHostAndPort());
    }
    return 0;
}
