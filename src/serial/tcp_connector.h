#pragma once

#include <chrono>
#include <functional>

#include "serial/name_lookup.h"
#include "serial/network_address.h"
#include "serial/server_problem.h"

namespace telvar {

// A connection to a device server, or why there is none.
struct TcpConnection {
    int fd = -1;                 // non-blocking; the caller owns and closes it
    ServerProblem problem = {};  // its kind is kNone when connected
};

// Makes the connection of a network port. Behind a function so that tests hand the port one
// end of a socket pair and play the server at the other.
using NetworkConnector =
    std::function<TcpConnection(const NetworkAddress& address, std::chrono::milliseconds timeout)>;

// Connects over TCP to the first address of the host that accepts, all within timeout (the name
// lookup included), with TCP_NODELAY so that each write leaves at once rather than waiting to be
// joined by the next. The addresses are tried in turn, each within an equal share of the time
// left, so that one that never answers leaves the others their time.
NetworkConnector TcpConnector(NameLookup lookup = SystemNameLookup);

}  // namespace telvar
