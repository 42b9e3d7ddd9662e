#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "child_process.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;
using testing::ChildProcess;

struct EndToEndCase {
    std::string name;
    std::vector<std::string> simArgs;
    std::string message;
    int status;
    milliseconds mandatedWaits;  // the sum of the protocol's fixed waits for this run
};

const std::string kRev1 = "V3.21 TELVAR 33600 INDUSTRIAL Rev 1";

const EndToEndCase kCases[] = {
    {"Telvar1",
     {"--kind", "telvar-1"},
     "General purpose modem detected.\nModem Firmware version: " + kRev1 + "\n",
     0,
     milliseconds{5200}},
    {"Telvar2",
     {"--kind", "telvar-2"},
     "Self-dialing modem (TELVAR-2) Detected.\nModem Firmware version: " + kRev1 +
         "\nMicrocontroller version: V1.06\n",
     0,
     milliseconds{7450}},
    {"Telvar3",
     {"--kind", "telvar-3", "--micro-version", "1.10"},
     "Industrial Modem Plus (TELVAR-3) Detected.\nModem Firmware version: " + kRev1 +
         "\nMicrocontroller version: V1.10\n",
     0,
     milliseconds{11150}},
    {"NoModem",
     {"--kind", "telvar-1", "--silent"},
     "No response from a modem.\n",
     1,
     milliseconds{5200}},
};

void PrintTo(const EndToEndCase& c, std::ostream* out) {
    *out << c.name;
}

class VerifyEndToEndTest : public ::testing::TestWithParam<EndToEndCase> {};

// telvar-cli verify against telvar-modem-sim over a real pseudo-terminal, in real time.
TEST_P(VerifyEndToEndTest, PrintsTheMessageWithinTheMandatedWaits) {
    const EndToEndCase& c = GetParam();
    std::vector<std::string> simArgs = {TELVAR_MODEM_SIM};
    simArgs.insert(simArgs.end(), c.simArgs.begin(), c.simArgs.end());
    ChildProcess sim(simArgs);
    ASSERT_TRUE(sim.Started());
    const std::string device = sim.ReadLine(milliseconds{5000});
    ASSERT_FALSE(device.empty()) << "the simulator named no device";

    ChildProcess cli({TELVAR_CLI, "verify", "--port", device});
    ASSERT_TRUE(cli.Started());
    const ChildProcess::Result run = cli.Wait(c.mandatedWaits * 2 + milliseconds{5000});

    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.message);
    EXPECT_NE(run.err.find("Detecting Modem Type..."), std::string::npos) << run.err;
    EXPECT_GE(run.elapsed, c.mandatedWaits);
    EXPECT_LE(run.elapsed.count(), c.mandatedWaits.count() * 102 / 100);
    // Waiting must not burn the processor.
    EXPECT_LT(run.cpu, milliseconds{100});
    std::cout << c.name << ": mandated " << c.mandatedWaits.count() << " ms, took "
              << run.elapsed.count() << " ms (+"
              << 100.0 * static_cast<double>((run.elapsed - c.mandatedWaits).count()) /
                     static_cast<double>(c.mandatedWaits.count())
              << " %), cpu " << run.cpu.count() / 1000.0 << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Modems, VerifyEndToEndTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace telvar
