/*
 * Checks the waits that a run plan predicts for a modem operation against the waits the operation
 * takes on a simulated modem. A case gives a modem type, a verb and a baud rate; the fixture turns
 * them into one operation and one configuration, and both tests hand that pair to PlanOf and to
 * the simulator. The first test compares the single waits and their sum, the second the total
 * length over links with different timing. The simulated line's clock records the waits, so the
 * comparison is exact.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fakes/event_log.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "modem_verbs.h"
#include "pages/configuration.h"
#include "serial/forwarding_port.h"
#include "simulated_line.h"
#include "simulated_run_length.h"

namespace telvar::cli {
namespace {

enum class Verb { kVerify, kWrite, kWriteAndCheck, kReadBack, kRead, kCheck };

struct PlanCase {
    std::string name;
    ModemType modemType;
    Verb verb;
    int baudRate = 9600;
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

// kCheck breaks out to the final return, so the function returns a value on every path. With no
// default label, a compiler can warn about a new verb that has no case here.
PortOperation OperationFor(Verb verb, const ModemVerbArgs& noSave) {
    switch (verb) {
        case Verb::kVerify:
            return VerifyOperation();
        case Verb::kWrite:
            return WriteOperation(false);
        case Verb::kWriteAndCheck:
            return WriteOperation(true);
        case Verb::kReadBack:
            return ReadBackOperation(noSave);
        case Verb::kRead:
            return ReadOperation(noSave);
        case Verb::kCheck:
            break;
    }
    return CheckOperation(false);
}

// Every wait the operation takes against a simulated modem of the configuration's kind.
std::vector<std::chrono::milliseconds> SimulatedWaits(const PortOperation& operation,
                                                      Configuration& configuration) {
    SimOptions options;
    options.kind = SimulatedKind(configuration.modemType);
    SimulatedLine line(options);
    testing::EventLog log;
    testing::RecordingProgressFactory progress(log);
    testing::RecordingMessages messages(log);
    // The lambda holds a reference to the line, so the line must outlive the run. A further call
    // makes another ForwardingPort over the same simulated port.
    const ModemSeams seams{[&line] { return std::make_unique<ForwardingPort>(line.port); },
                           line.clock, progress, messages};
    std::ostringstream err;
    RunOperation(operation, configuration, DevicePort("/dev/ttyPLAN0"), seams, err);
    // The recorded waits account for the whole run only if nothing else moved the clock. ASSERT_EQ
    // would not compile here, because it returns without a value.
    EXPECT_EQ(line.clock.Now(), line.clock.TotalWaited()) << "time passed outside the waits";
    return line.clock.Waits();
}

class RunPlanAgainstSimulatorTest : public ::testing::TestWithParam<PlanCase> {
protected:
    // Members are initialised in the order of their declaration, so noSave has to stay above
    // operation, whose initialiser reads it.
    RunPlanAgainstSimulatorTest() : operation(OperationFor(GetParam().verb, noSave)) {
        configuration.modemType = GetParam().modemType;
        configuration.com.baudRate = GetParam().baudRate;
    }

    const ModemVerbArgs noSave;
    const PortOperation operation;
    Configuration configuration;
};

// The plan sizes the progress bars without a modem: it must take the waits, in their order,
// that the operation takes on a modem of the same kind.
TEST_P(RunPlanAgainstSimulatorTest, TakesTheSimulatedRunsWaits) {
    // The plan is made first because the simulated run takes the configuration by non-const
    // reference.
    const RunPlan plan = PlanOf(operation, configuration);
    const std::vector<std::chrono::milliseconds> simulated =
        SimulatedWaits(operation, configuration);
    EXPECT_EQ(plan.Lengths(), simulated);
    std::chrono::milliseconds total{0};
    for (const auto wait : simulated) {
        total += wait;
    }
    EXPECT_EQ(plan.Length(), total);
}

// Over a link the exchange stretches each silence and waits a round trip for each reply; the
// plan must know which of its waits are which, to the millisecond.
TEST_P(RunPlanAgainstSimulatorTest, LastsAsLongAsTheSimulatedRunOverALink) {
    const RunPlan plan = PlanOf(operation, configuration);
    using std::chrono::milliseconds;
    // Besides the default timing and a link with both values set, two links set one value to zero,
    // so a mistake in handling either value shows up on its own.
    const LinkTiming links[] = {{},
                                {milliseconds{800}, milliseconds{25}},
                                {milliseconds{300}, milliseconds{0}},
                                {milliseconds{0}, milliseconds{7}}};
    for (const LinkTiming& link : links) {
        EXPECT_EQ(plan.LengthOver(link), SimulatedRunLength(operation, configuration, link))
            << "round trip " << link.roundTrip.count() << " ms, variation "
            << link.variation.count() << " ms";
    }
}

// Three kinds times six verbs give 18 cases at PlanCase's default of 9600. Each of the two other
// speeds adds six Telvar1 cases and one Telvar2 write, 14 in all, which makes 32.
std::vector<PlanCase> EveryKindAndVerb() {
    const std::pair<const char*, ModemType> kinds[] = {
        {"Telvar1", kTelvar1}, {"Telvar2", kTelvar2}, {"Telvar3", kTelvar3}};
    const std::pair<const char*, Verb> verbs[] = {{"Verify", Verb::kVerify},
                                                  {"Write", Verb::kWrite},
                                                  {"WriteAndCheck", Verb::kWriteAndCheck},
                                                  {"ReadBack", Verb::kReadBack},
                                                  {"Read", Verb::kRead},
                                                  {"Check", Verb::kCheck}};
    std::vector<PlanCase> cases;
    for (const auto& [kindName, kind] : kinds) {
        for (const auto& [verbName, verb] : verbs) {
            cases.push_back({std::string(verbName) + kindName, kind, verb});
        }
    }
    // A general-purpose modem's waits follow the COM page's speed; the others talk at 9600.
    for (const int baud : {1200, 19200}) {
        for (const auto& [verbName, verb] : verbs) {
            cases.push_back(
                {std::string(verbName) + "Telvar1At" + std::to_string(baud), kTelvar1, verb, baud});
        }
        cases.push_back({"WriteTelvar2At" + std::to_string(baud), kTelvar2, Verb::kWrite, baud});
    }
    return cases;
}

// The names become part of the test names, which GoogleTest requires to be unique and free of
// spaces and dashes, as in WriteTelvar1At1200.
INSTANTIATE_TEST_SUITE_P(Operations, RunPlanAgainstSimulatorTest,
                         ::testing::ValuesIn(EveryKindAndVerb()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace telvar::cli
