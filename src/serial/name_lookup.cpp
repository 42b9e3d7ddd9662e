#include "serial/name_lookup.h"

#include <netdb.h>

#include <cstring>
#include <memory>

namespace telvar {
namespace {

struct AddrinfoDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

int Lookup(const std::string& host, std::uint16_t port, int flags,
           std::vector<SocketAddress>& addresses) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (status != 0) {
        return status;
    }
    const std::unique_ptr<addrinfo, AddrinfoDeleter> list(found);
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        SocketAddress address;
        std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        addresses.push_back(address);
    }
    return 0;
}

ServerProblem LookupProblem(int status) {
    switch (status) {
        case EAI_NONAME:
        case EAI_NODATA:
        case EAI_FAIL:
            return {PortFailureKind::kNotFound, "its host name was not found"};
        case EAI_AGAIN:
            return {PortFailureKind::kNoAnswer,
                    "its host name could not be looked up: no name server answered"};
        default:
            return {PortFailureKind::kOther,
                    std::string("its host name could not be looked up: ") + gai_strerror(status)};
    }
}

}  // namespace

std::vector<SocketAddress> NumericAddresses(const std::string& host, std::uint16_t port) {
    std::vector<SocketAddress> addresses;
    Lookup(host, port, AI_NUMERICHOST, addresses);
    return addresses;
}

LookupResult SystemNameLookup(const std::string& host, std::uint16_t port) {
    LookupResult result;
    result.addresses = NumericAddresses(host, port);
    if (!result.addresses.empty()) {
        return result;
    }
    if (const int status = Lookup(host, port, AI_ADDRCONFIG, result.addresses); status != 0) {
        result.problem = LookupProblem(status);
    }
    return result;
}

}  // namespace telvar
