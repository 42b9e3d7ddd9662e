// Connecting to a device server over TCP on the loopback, and looking names up without a name
// server.
#include "serial/tcp_connector.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace telvar {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr auto kSlack = 250ms;

// A TCP socket on 127.0.0.1 and a free port, listening or not.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening, int backlog = 8) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (listening) {
            listen(fd_, backlog);
        }
    }
    ~LoopbackSocket() { close(fd_); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    std::uint16_t Port() const { return port_; }
    NetworkAddress Address() const { return {NetworkProtocol::kRfc2217, "127.0.0.1", port_}; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

// Closes the descriptor a connection attempt made.
struct Connected {
    explicit Connected(TcpConnection made) : connection(std::move(made)) {}
    ~Connected() {
        if (connection.fd >= 0) {
            close(connection.fd);
        }
    }
    TcpConnection connection;
};

TEST(TcpConnectorTest, ConnectsNonBlockingWithEachWriteLeavingAtOnce) {
    const LoopbackSocket server(true);
    const Connected made(TcpConnector()(server.Address(), 1s));
    ASSERT_GE(made.connection.fd, 0) << ServerProblemText(made.connection.problem);
    int noDelay = 0;
    socklen_t length = sizeof noDelay;
    ASSERT_EQ(getsockopt(made.connection.fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
    EXPECT_EQ(noDelay, 1);
    EXPECT_NE(fcntl(made.connection.fd, F_GETFL) & O_NONBLOCK, 0);
}

TEST(TcpConnectorTest, NothingListeningIsARefusedConnection) {
    const LoopbackSocket closed(false);
    const auto start = SteadyClock::now();
    const Connected made(TcpConnector()(closed.Address(), 5s));
    EXPECT_LE(SteadyClock::now() - start, kSlack);
    EXPECT_EQ(made.connection.fd, -1);
    EXPECT_EQ(made.connection.problem.kind, PortFailureKind::kRefused);
    EXPECT_EQ(ServerProblemText(made.connection.problem), "refused the connection");
}

// A listener whose queue is full drops further connection requests unanswered, as a server
// that cannot be reached does.
TEST(TcpConnectorTest, NoAnswerEndsTheAttemptAtTheTimeOut) {
    const LoopbackSocket server(true, 0);
    const Connected first(TcpConnector()(server.Address(), 1s));
    ASSERT_GE(first.connection.fd, 0);
    const auto start = SteadyClock::now();
    const Connected made(TcpConnector()(server.Address(), 200ms));
    const auto took = SteadyClock::now() - start;
    EXPECT_EQ(made.connection.fd, -1);
    EXPECT_GE(took, 200ms);
    EXPECT_LE(took, 200ms + kSlack);
    EXPECT_EQ(made.connection.problem.kind, PortFailureKind::kNoAnswer);
    EXPECT_EQ(ServerProblemText(made.connection.problem), "did not answer within 1 s");
}

TEST(TcpConnectorTest, UnknownNameIsReportedWithoutAskingANameServer) {
    std::string askedHost;
    std::uint16_t askedPort = 0;
    const NameLookup lookup = [&](const std::string& host, std::uint16_t port) {
        askedHost = host;
        askedPort = port;
        return LookupResult{{}, {PortFailureKind::kNotFound, "its host name was not found"}};
    };
    const Connected made(TcpConnector(lookup)({NetworkProtocol::kRfc2217, "cabinet-7", 4001}, 5s));
    EXPECT_EQ(askedHost, "cabinet-7");
    EXPECT_EQ(askedPort, 4001);
    EXPECT_EQ(made.connection.fd, -1);
    EXPECT_EQ(made.connection.problem.kind, PortFailureKind::kNotFound);
    EXPECT_EQ(ServerProblemText(made.connection.problem),
              "cannot be reached: its host name was not found");
}

// A name server that never answers must not hold the port past its time-out.
TEST(TcpConnectorTest, NameLookupEndsAtTheTimeOut) {
    auto release = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = release->get_future().share();
    const NameLookup lookup = [released](const std::string&, std::uint16_t) {
        released.wait();
        return LookupResult{};
    };
    const auto start = SteadyClock::now();
    const Connected made(
        TcpConnector(lookup)({NetworkProtocol::kRfc2217, "cabinet-7", 4001}, 200ms));
    const auto took = SteadyClock::now() - start;
    release->set_value();
    EXPECT_EQ(made.connection.fd, -1);
    EXPECT_GE(took, 200ms);
    EXPECT_LE(took, 200ms + kSlack);
    EXPECT_EQ(made.connection.problem.kind, PortFailureKind::kNoAnswer);
    EXPECT_EQ(ServerProblemText(made.connection.problem),
              "cannot be reached: its host name could not be looked up: the name server did not "
              "answer within 1 s");
}

TEST(TcpConnectorTest, TriesTheNextAddressWhenOneRefuses) {
    const LoopbackSocket closed(false);
    const LoopbackSocket server(true);
    const NameLookup lookup = [&](const std::string&, std::uint16_t) {
        LookupResult result;
        for (const std::uint16_t port : {closed.Port(), server.Port()}) {
            result.addresses.push_back(NumericAddresses("127.0.0.1", port).front());
        }
        return result;
    };
    const Connected made(TcpConnector(lookup)({NetworkProtocol::kRawTcp, "cabinet", 1}, 1s));
    EXPECT_GE(made.connection.fd, 0) << ServerProblemText(made.connection.problem);
}

// A name with several addresses, the first of which never answers: the others still get their
// share of the connect time, however many come before the one that answers.
TEST(TcpConnectorTest, SilentAddressLeavesTheOthersTheirTime) {
    const LoopbackSocket silent(true, 0);
    const Connected filler(TcpConnector()(silent.Address(), 1s));
    ASSERT_GE(filler.connection.fd, 0);
    const LoopbackSocket closed(false);
    const LoopbackSocket server(true);
    const std::vector<std::vector<std::uint16_t>> orders = {
        {silent.Port(), server.Port()},
        {silent.Port(), closed.Port(), server.Port()},
        {silent.Port(), silent.Port(), server.Port()},
    };
    for (const std::vector<std::uint16_t>& ports : orders) {
        SCOPED_TRACE(ports.size());
        const NameLookup lookup = [&](const std::string&, std::uint16_t) {
            LookupResult result;
            for (const std::uint16_t port : ports) {
                result.addresses.push_back(NumericAddresses("127.0.0.1", port).front());
            }
            return result;
        };
        const auto start = SteadyClock::now();
        const Connected made(TcpConnector(lookup)({NetworkProtocol::kRawTcp, "cabinet", 1}, 1s));
        EXPECT_GE(made.connection.fd, 0) << ServerProblemText(made.connection.problem);
        EXPECT_LE(SteadyClock::now() - start, 1s);
    }
}

TEST(TcpConnectorTest, EveryAddressSilentEndsAtTheTimeOut) {
    const LoopbackSocket silent(true, 0);
    const Connected filler(TcpConnector()(silent.Address(), 1s));
    ASSERT_GE(filler.connection.fd, 0);
    const NameLookup lookup = [&](const std::string&, std::uint16_t) {
        LookupResult result;
        for (int i = 0; i < 3; ++i) {
            result.addresses.push_back(NumericAddresses("127.0.0.1", silent.Port()).front());
        }
        return result;
    };
    const auto start = SteadyClock::now();
    const Connected made(TcpConnector(lookup)({NetworkProtocol::kRawTcp, "cabinet", 1}, 300ms));
    const auto took = SteadyClock::now() - start;
    EXPECT_EQ(made.connection.problem.kind, PortFailureKind::kNoAnswer);
    EXPECT_GE(took, 300ms - 5ms);
    EXPECT_LE(took, 300ms + kSlack);
}

TEST(NameLookupTest, NumericAddressesNeedNoNameServer) {
    const std::vector<SocketAddress> v4 = NumericAddresses("127.0.0.1", 4001);
    ASSERT_EQ(v4.size(), 1u);
    EXPECT_EQ(v4[0].storage.ss_family, AF_INET);
    EXPECT_EQ(ntohs(reinterpret_cast<const sockaddr_in&>(v4[0].storage).sin_port), 4001);
    const std::vector<SocketAddress> v6 = NumericAddresses("::1", 4001);
    ASSERT_EQ(v6.size(), 1u);
    EXPECT_EQ(v6[0].storage.ss_family, AF_INET6);
    EXPECT_TRUE(NumericAddresses("cabinet-7", 4001).empty());
    EXPECT_EQ(SystemNameLookup("127.0.0.1", 4001).addresses.size(), 1u);
}

}  // namespace
}  // namespace telvar
