#include "serial/tcp_connector.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "serial/port_deadlines.h"

namespace telvar {
namespace {

using Clock = PortClock;

// The errno of a connection attempt to one address: 0 when it is made, ETIMEDOUT when the
// deadline passed first.
int ConnectTo(const SocketAddress& address, Clock::time_point deadline, int& fd) {
    fd = socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return errno;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0) {
        return 0;
    }
    if (errno != EINPROGRESS) {
        return errno;
    }
    for (;;) {
        pollfd wait{fd, POLLOUT, 0};
        const int ready = poll(&wait, 1, RemainingMs(deadline));
        if (ready > 0) {
            int error = 0;
            socklen_t length = sizeof error;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            return error;
        }
        if (ready == 0) {
            return ETIMEDOUT;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

// The system's resolver waits as long as its own settings allow, often longer than a port may.
// It runs on a thread of its own, left to finish alone when the deadline passes first; the
// thread holds everything it uses.
LookupResult LookUpWithin(const NameLookup& lookup, const NetworkAddress& address,
                          std::chrono::milliseconds timeout) {
    auto answer = std::make_shared<std::promise<LookupResult>>();
    std::future<LookupResult> found = answer->get_future();
    std::thread([lookup, host = address.host, port = address.port, answer] {
        try {
            answer->set_value(lookup(host, port));
        } catch (...) {
            answer->set_exception(std::current_exception());
        }
    }).detach();
    if (found.wait_for(timeout) != std::future_status::ready) {
        return {
            {},
            {PortFailureKind::kNoAnswer,
             "its host name could not be looked up: the name server " + NoAnswerWithin(timeout)}};
    }
    return found.get();
}

ServerProblem ConnectProblem(int error, std::chrono::milliseconds timeout) {
    switch (error) {
        case ECONNREFUSED:
            return {PortFailureKind::kRefused};
        case ETIMEDOUT:
            return {PortFailureKind::kNoAnswer, {}, timeout};
        // No route to the server, or no answer to the neighbour lookup: nothing answered.
        case ENETUNREACH:
        case EHOSTUNREACH:
        case ENETDOWN:
        case EHOSTDOWN:
            return {PortFailureKind::kNoAnswer, std::strerror(error)};
        default:
            return {PortFailureKind::kOther, std::strerror(error)};
    }
}

// Each address in turn; each attempt has an equal share of the time left, and one that is
// refused at once leaves its share to those after it.
TcpConnection ConnectToAny(const std::vector<SocketAddress>& addresses, Clock::time_point deadline,
                           std::chrono::milliseconds timeout) {
    int lastError = ETIMEDOUT;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const Clock::time_point now = Clock::now();
        const auto share = (deadline - now) / static_cast<int>(addresses.size() - i);
        int fd = -1;
        lastError = ConnectTo(addresses[i], now + share, fd);
        if (lastError == 0) {
            const int on = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
            return {fd, {}};
        }
        if (fd >= 0) {
            close(fd);
        }
    }
    return {-1, ConnectProblem(lastError, timeout)};
}

}  // namespace

NetworkConnector TcpConnector(NameLookup lookup) {
    return [lookup = std::move(lookup)](const NetworkAddress& address,
                                        std::chrono::milliseconds timeout) -> TcpConnection {
        const Clock::time_point deadline = Clock::now() + timeout;
        LookupResult found = LookUpWithin(lookup, address, timeout);
        if (found.addresses.empty()) {
            if (found.problem.kind == PortFailureKind::kNone) {
                found.problem = {PortFailureKind::kNotFound, "its host name was not found"};
            }
            return {-1, std::move(found.problem)};
        }
        return ConnectToAny(found.addresses, deadline, timeout);
    };
}

}  // namespace telvar
