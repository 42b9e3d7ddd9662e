// telvar-cli through a slow link (a delaying proxy of the tests' own) in front of ser2net and of
// python3-serial's RFC 2217 server, in real time on the loopback, against the same operation on a
// modem on its local port at the same time: the same closing message, the same bytes at the
// modem, and no silence between two pieces the modem receives shorter than on the local line.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "delaying_proxy.h"
#include "pyserial_server.h"
#include "run_files.h"
#include "ser2net_server.h"
#include "test_processes.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::ChildProcess;
using testing::DelayingProxy;
using testing::PyserialServer;
using testing::ReadFile;
using testing::Ser2netServer;
using testing::SimulatedModems;
using testing::TestFolder;
using testing::TranscriptEvents;

const std::filesystem::path kData = TELVAR_END_TO_END_DATA;

enum class Server { kSer2net, kPyserial, kSer2netRawTcp };

struct SlowLinkCase {
    std::string name;
    std::string kind;
    // The verb and its arguments: FILE stands for the data folder, SAVE for a file of the run's.
    std::vector<std::string> verb;
    Server server;
    milliseconds delay;  // each way; the jitter is a fifth of it
};

void PrintTo(const SlowLinkCase& c, std::ostream* out) {
    *out << c.name;
}

// Every kind written, the read-back, verify, read, check and write --check, over both servers and
// raw TCP, each at one of the two delays: all of them, not every pairing, so that the suite stays
// short.
const SlowLinkCase kCases[] = {
    {"WriteTelvar2Ser2net150",
     "telvar-2",
     {"write", "FILEself_dialing.tvs"},
     Server::kSer2net,
     milliseconds{150}},
    {"WriteTelvar3Pyserial150",
     "telvar-3",
     {"write", "FILErs485.tvs"},
     Server::kPyserial,
     milliseconds{150}},
    {"WriteCheckTelvar1Ser2net400",
     "telvar-1",
     {"write", "FILEgeneral_purpose.tvs", "--check"},
     Server::kSer2net,
     milliseconds{400}},
    {"ReadBackTelvar2Pyserial400",
     "telvar-2",
     {"readback", "FILEself_dialing.tvs", "--save", "SAVE"},
     Server::kPyserial,
     milliseconds{400}},
    {"VerifyTelvar2Ser2net400", "telvar-2", {"verify"}, Server::kSer2net, milliseconds{400}},
    {"ReadTelvar2Pyserial150",
     "telvar-2",
     {"read", "--save", "SAVE"},
     Server::kPyserial,
     milliseconds{150}},
    {"CheckTelvar3Ser2net150",
     "telvar-3",
     {"check", "FILErs485.tvs"},
     Server::kSer2net,
     milliseconds{150}},
    {"WriteTelvar1RawTcp150",
     "telvar-1",
     {"write", "FILEgeneral_purpose.tvs"},
     Server::kSer2netRawTcp,
     milliseconds{150}},
};

struct Arrival {
    long long at = 0;  // milliseconds
    std::string bytes;
};

std::vector<Arrival> ReadArrivals(const std::filesystem::path& path) {
    std::vector<Arrival> arrivals;
    std::istringstream lines(ReadFile(path));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Arrival arrival;
        std::string hex;
        fields >> arrival.at >> hex;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            arrival.bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        arrivals.push_back(std::move(arrival));
    }
    return arrivals;
}

std::string AllBytes(const std::vector<Arrival>& arrivals) {
    std::string bytes;
    for (const Arrival& arrival : arrivals) {
        bytes += arrival.bytes;
    }
    return bytes;
}

// What two runs share whatever their line: the link's own lines go.
std::string WithoutLinkLines(const std::string& text) {
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("(reached over a link")) {
            kept += line + "\n";
        }
    }
    return kept;
}

std::vector<std::string> SharedEvents(const std::string& log) {
    std::vector<std::string> events = TranscriptEvents(log);
    std::erase_if(events, [](const std::string& e) {
        return e.starts_with("link ") || e.starts_with("note ");
    });
    return events;
}

class SlowLinkTest : public ::testing::TestWithParam<SlowLinkCase> {
protected:
    // The server in front of device, and the name of the port through the proxy in front of it.
    std::string Serve(const SlowLinkCase& c, const std::string& device) {
        std::string direct;
        switch (c.server) {
            case Server::kSer2net:
            case Server::kSer2netRawTcp: {
                const auto accepter = c.server == Server::kSer2net
                                          ? Ser2netServer::Accepter::kRfc2217
                                          : Ser2netServer::Accepter::kRawTcp;
                Ser2netServer& server = ser2net_.emplace_back(
                    std::vector<Ser2netServer::Connection>{{accepter, device}}, dir_.Path());
                EXPECT_TRUE(server.Ready()) << "ser2net did not start";
                direct = server.PortName(0);
                break;
            }
            case Server::kPyserial: {
                PyserialServer& server = pyserial_.emplace_back(device);
                EXPECT_TRUE(server.Ready()) << "the python3-serial server did not start";
                direct = server.PortName();
                break;
            }
        }
        const DelayingProxy& proxy =
            proxies_.emplace_back(testing::TcpPortOf(direct), c.delay, c.delay / 5);
        EXPECT_TRUE(proxy.Ready()) << "the delaying proxy did not start";
        const std::string scheme = direct.substr(0, direct.find("://") + 3);
        const std::string name = scheme + "127.0.0.1:" + std::to_string(proxy.Port());
        // The proxy ends TCP on this machine, so the kernel sees no round trip: raw TCP is told.
        return c.server == Server::kSer2netRawTcp
                   ? name + "?latency=" + std::to_string(2 * c.delay.count())
                   : name;
    }

    ChildProcess Run(const SlowLinkCase& c, const std::string& port, const std::string& tag) {
        std::vector<std::string> args = {TELVAR_CLI};
        for (const std::string& word : c.verb) {
            if (word.starts_with("FILE")) {
                args.push_back((kData / word.substr(4)).string());
            } else if (word == "SAVE") {
                args.push_back((dir_ / (tag + ".tvs")).string());
            } else {
                args.push_back(word);
            }
        }
        args.insert(args.end(), {"--port", port, "--transcript", (dir_ / (tag + ".log")).string()});
        return ChildProcess(args);
    }

    TestFolder dir_{"telvar-e2e-slow-link"};
    SimulatedModems modems_{TELVAR_MODEM_SIM};
    std::deque<Ser2netServer> ser2net_;
    std::deque<PyserialServer> pyserial_;
    std::deque<DelayingProxy> proxies_;
};

TEST_P(SlowLinkTest, KeepsTheMessageTheBytesAndTheSilencesOfALocalLine) {
    const SlowLinkCase& c = GetParam();
    const std::string local =
        modems_.Start({"--kind", c.kind, "--arrivals", (dir_ / "local.arrivals").string()});
    const std::string far =
        modems_.Start({"--kind", c.kind, "--arrivals", (dir_ / "link.arrivals").string()});
    const std::string linked = Serve(c, far);
    ChildProcess onLocal = Run(c, local, "local");
    ChildProcess overLink = Run(c, linked, "link");
    const ChildProcess::Result localRun = onLocal.Wait(milliseconds{120000});
    const ChildProcess::Result linkRun = overLink.Wait(milliseconds{240000});

    EXPECT_EQ(linkRun.status, localRun.status) << linkRun.err;
    EXPECT_EQ(WithoutLinkLines(linkRun.out), localRun.out);
    if (c.verb.front() == "verify") {
        EXPECT_NE(linkRun.out.find("(reached over a link with a "), std::string::npos)
            << linkRun.out;
    }
    EXPECT_EQ(SharedEvents(ReadFile(dir_ / "link.log")),
              SharedEvents(ReadFile(dir_ / "local.log")));
    EXPECT_NE(ReadFile(dir_ / "link.log").find(" link round trip "), std::string::npos);
    if (std::find(c.verb.begin(), c.verb.end(), "SAVE") != c.verb.end()) {
        EXPECT_EQ(ReadFile(dir_ / "link.tvs"), ReadFile(dir_ / "local.tvs"));
    }

    const std::vector<Arrival> atLocal = ReadArrivals(dir_ / "local.arrivals");
    const std::vector<Arrival> overTheLink = ReadArrivals(dir_ / "link.arrivals");
    EXPECT_EQ(AllBytes(overTheLink), AllBytes(atLocal));
    // Each write of the program reaches the modem as one piece, the silences between them apart.
    ASSERT_FALSE(atLocal.empty());
    ASSERT_EQ(overTheLink.size(), atLocal.size());
    constexpr long long kReadingSlack = 3;  // the simulator's poll and the clock's grain
    for (std::size_t i = 1; i < atLocal.size(); ++i) {
        const long long localGap = atLocal[i].at - atLocal[i - 1].at;
        const long long linkGap = overTheLink[i].at - overTheLink[i - 1].at;
        EXPECT_GE(linkGap + kReadingSlack, localGap) << "before piece " << i;
    }
    std::cout << c.name << ": " << localRun.elapsed.count() << " ms on the local port, "
              << linkRun.elapsed.count() << " ms over the link, " << atLocal.size()
              << " pieces at the modem\n";
}

INSTANTIATE_TEST_SUITE_P(Runs, SlowLinkTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace telvar
