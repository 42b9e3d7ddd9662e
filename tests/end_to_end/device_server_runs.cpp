#include "device_server_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "child_process.h"
#include "run_files.h"

namespace telvar::testing {
namespace {

using std::chrono::milliseconds;

const std::filesystem::path kData = TELVAR_END_TO_END_DATA;

const std::string kRev1 = "V3.21 TELVAR 33600 INDUSTRIAL Rev 1";

const OperationCase kOperations[] = {
    {"VerifyTelvar1",
     {"--kind", "telvar-1"},
     {"verify"},
     "General purpose modem detected.\nModem Firmware version: " + kRev1 + "\n",
     milliseconds{5200}},
    {"VerifyTelvar2",
     {"--kind", "telvar-2"},
     {"verify"},
     "Self-dialing modem (TELVAR-2) Detected.\nModem Firmware version: " + kRev1 +
         "\nMicrocontroller version: V1.06\n",
     milliseconds{7450}},
    {"VerifyTelvar3",
     {"--kind", "telvar-3", "--micro-version", "1.10"},
     {"verify"},
     "Industrial Modem Plus (TELVAR-3) Detected.\nModem Firmware version: " + kRev1 +
         "\nMicrocontroller version: V1.10\n",
     milliseconds{11150}},
    {"WriteTelvar1",
     {"--kind", "telvar-1"},
     {"write", "FILEgeneral_purpose.tvs"},
     "General Purpose Modem Configuration Loaded\n",
     milliseconds{10650}},
    {"WriteTelvar2",
     {"--kind", "telvar-2"},
     {"write", "FILEself_dialing.tvs"},
     "Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06\n",
     milliseconds{17600}},
    {"WriteTelvar3",
     {"--kind", "telvar-3"},
     {"write", "FILErs485.tvs"},
     "RS485/RS422 Modem Configuration Loaded.\nMicrocontroller version: V1.06\n",
     milliseconds{15100}},
    {"ReadBackTelvar2",
     {"--kind", "telvar-2"},
     {"readback", "FILEself_dialing.tvs"},
     "Self-Dialing Modem Readback Successful.\nMicrocontroller version: V1.06\n",
     milliseconds{12600}},
    // Only a TELVAR-2 has self-dial settings to read back; the others are told apart and refused.
    {"ReadBackTelvar1",
     {"--kind", "telvar-1"},
     {"readback", "FILEself_dialing.tvs"},
     "ERROR: Self-Dial Modem was not detected.\nNo microcontroller answered on PORT: the modem is "
     "a "
     "TELVAR-1, or it is not connected or not powered. Verify Modem Status tells which.\n",
     milliseconds{2700},
     1},
    {"ReadBackTelvar3",
     {"--kind", "telvar-3"},
     {"readback", "FILEself_dialing.tvs"},
     "ERROR: Self-Dial settings cannot be read from a modem with an RS485 port.\nPlease check the "
     "modem type on the Read Configuration Page.\n",
     milliseconds{3200},
     1},
};

// The case's message as a run on port gives it: PORT stands for the name the user gave the port.
std::string MessageOn(const OperationCase& c, const std::string& port) {
    std::string message = c.message;
    if (const std::size_t at = message.find("PORT"); at != std::string::npos) {
        message.replace(at, 4, port);
    }
    return message;
}

}  // namespace

void PrintTo(const OperationCase& c, std::ostream* out) {
    *out << c.name;
}

std::span<const OperationCase> DeviceServerOperations() {
    return kOperations;
}

double PercentOver(milliseconds took, milliseconds mandated) {
    return 100.0 * static_cast<double>((took - mandated).count()) /
           static_cast<double>(mandated.count());
}

void ExpectRunsAsOnTheLocalPort(const OperationCase& c, SimulatedModems& modems,
                                const TestFolder& dir, const std::string& serverKind,
                                const std::function<std::string(const std::string&)>& serve) {
    const std::string local = modems.Start(c.simArgs);
    const std::string server = serve(modems.Start(c.simArgs));
    std::vector<std::string> verb = c.verb;
    for (std::string& word : verb) {
        if (word.starts_with("FILE")) {
            word = (kData / word.substr(4)).string();
        }
    }
    const auto run = [&](const std::string& port, const std::string& log) {
        std::vector<std::string> args = {TELVAR_CLI};
        args.insert(args.end(), verb.begin(), verb.end());
        args.insert(args.end(), {"--port", port, "--transcript", (dir / log).string()});
        return ChildProcess(args);
    };
    ChildProcess onLocal = run(local, "local.log");
    ChildProcess onServer = run(server, "server.log");
    const auto limit = c.mandatedWaits * 2 + milliseconds{5000};
    const ChildProcess::Result localRun = onLocal.Wait(limit);
    const ChildProcess::Result serverRun = onServer.Wait(limit);

    EXPECT_EQ(localRun.status, c.status) << localRun.err;
    EXPECT_EQ(localRun.out, MessageOn(c, local));
    EXPECT_EQ(serverRun.status, c.status) << serverRun.err;
    EXPECT_EQ(serverRun.out, MessageOn(c, server));
    EXPECT_EQ(TranscriptEvents(ReadFile(dir / "server.log")),
              TranscriptEvents(ReadFile(dir / "local.log")));
    EXPECT_GE(serverRun.elapsed, c.mandatedWaits);
    // Both runs start a program and open a line; what a busy machine adds to that falls on both
    // alike, so the device server may take 2 % of the mandated waits more than the slower of the
    // local run and the waits themselves.
    EXPECT_LE(serverRun.elapsed,
              std::max(localRun.elapsed, c.mandatedWaits) + c.mandatedWaits * 2 / 100);
    std::cout << c.name << " through " << serverKind << ": mandated " << c.mandatedWaits.count()
              << " ms, took " << serverRun.elapsed.count() << " ms (+"
              << PercentOver(serverRun.elapsed, c.mandatedWaits) << " %); on the local port "
              << localRun.elapsed.count() << " ms\n";
}

}  // namespace telvar::testing
