#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "serial/server_problem.h"

namespace telvar {

// One address to connect to.
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

struct LookupResult {
    std::vector<SocketAddress> addresses;
    // Why there are none: the name not found, no name server answering, or another failure,
    // said of the server ("its host name was not found").
    ServerProblem problem = {};
};

// Finds the addresses of host, a name or a numeric address, for a TCP connection to port.
// Behind a function so that tests answer without a name server.
using NameLookup = std::function<LookupResult(const std::string& host, std::uint16_t port)>;

// The system's resolver (getaddrinfo). A numeric address is taken as it is, without asking a
// name server.
LookupResult SystemNameLookup(const std::string& host, std::uint16_t port);

// The addresses of a numeric host ("127.0.0.1", "::1"), nothing for a name: what a lookup
// answers without a name server.
std::vector<SocketAddress> NumericAddresses(const std::string& host, std::uint16_t port);

}  // namespace telvar
