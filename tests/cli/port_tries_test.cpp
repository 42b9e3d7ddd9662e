#include <gtest/gtest.h>

#include "modem/outcome_texts.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "fakes/forwarding_port.h"
#include "link/virtual_clock.h"
#include "modem_verbs.h"
#include "pages/read_config.h"
#include "provisioning/fleet_progress_feed.h"
#include "provisioning/port_tries.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar::cli {
namespace {

using std::chrono::milliseconds;
using telvar::testing::ForwardingPort;

// What a port's first try meets: a modem that misbehaves, or a port that does not open, for a
// reason of each kind a local port or a device server gives.
enum class FirstTry {
    kSilent,
    kBusy,
    kServerBusy,
    kServerRefuses,
    kServerSilent,
    kHostNotFound,
    kSettingRefused,
    kLineError,
    kHangUp,
    kWrongType,
    kRefusedRecord,
    kKept,
};

// The kind of open failure the first try meets; kNone when the port opens.
PortFailureKind OpenFailureOf(FirstTry first) {
    switch (first) {
        case FirstTry::kBusy:
            return PortFailureKind::kBusyLocal;
        case FirstTry::kServerBusy:
            return PortFailureKind::kBusyServer;
        case FirstTry::kServerRefuses:
            return PortFailureKind::kRefused;
        case FirstTry::kServerSilent:
            return PortFailureKind::kNoAnswer;
        case FirstTry::kHostNotFound:
            return PortFailureKind::kNotFound;
        case FirstTry::kSettingRefused:
            return PortFailureKind::kBadSetting;
        default:
            return PortFailureKind::kNone;
    }
}

// A port that does not open, for a failure of the given kind. The message is the same for
// every kind: retries go by the kind alone.
class UnopenablePort : public ForwardingPort {
public:
    UnopenablePort(SerialPort& port, PortFailureKind kind) : ForwardingPort(port), kind_(kind) {}
    bool Open(const COXSerialCommConfig&, COXSerialCommException* failure) override {
        *failure = COXSerialCommException(kCauseCannotOpen, "COM3", "It cannot be opened.", kind_);
        return false;
    }

private:
    PortFailureKind kind_;
};

// Noise on the line from the moment the port opens.
class NoisyPort : public ForwardingPort {
public:
    NoisyPort(SimulatedSerialPort& port) : ForwardingPort(port), port_(port) {}
    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override {
        const bool opened = ForwardingPort::Open(settings, failure);
        port_.RaiseLineError(kCauseParity);
        return opened;
    }

private:
    SimulatedSerialPort& port_;
};

SimOptions Telvar2() {
    SimOptions options;
    options.kind = ModemKind::kTelvar2;
    return options;
}

SimOptions FirstModem(FirstTry first) {
    SimOptions options = Telvar2();
    switch (first) {
        case FirstTry::kSilent:
            options.faults.silent = true;
            break;
        case FirstTry::kHangUp:
            options.faults.hangUpAfterBytes = 40;
            break;
        case FirstTry::kWrongType:
            options.kind = ModemKind::kTelvar1;
            break;
        case FirstTry::kRefusedRecord:
            options.faults.errorOn = {"S"};
            break;
        case FirstTry::kKept:
            options.faults.keptSetting = KeptSetting{"&K", 0};
            break;
        default:
            break;
    }
    return options;
}

struct TryCase {
    const char* name;
    FirstTry first;
    bool laterCured;  // later tries meet a faithful modem, else the same as the first
    int retries;
    int tries;
    bool succeeded;
    const char* cause;  // why the first try was tried again, or nullptr
};

const TryCase kTries[] = {
    {"AnswersFromTheSecondTry", FirstTry::kSilent, true, 3, 2, true, "no answer"},
    {"NeverAnswers", FirstTry::kSilent, false, 2, 3, false, "no answer"},
    {"NoRetriesAsked", FirstTry::kSilent, true, 0, 1, false, nullptr},
    {"BusyPort", FirstTry::kBusy, true, 1, 2, true, "the port was busy"},
    {"BusyServer", FirstTry::kServerBusy, true, 1, 2, true, "the device server was busy"},
    {"RefusedConnection", FirstTry::kServerRefuses, true, 1, 2, true,
     "the device server refused the connection"},
    {"SilentServer", FirstTry::kServerSilent, true, 2, 2, true, "no answer"},
    {"ServerNeverAnswers", FirstTry::kServerSilent, false, 2, 3, false, "no answer"},
    {"HostNotFound", FirstTry::kHostNotFound, true, 3, 1, false, nullptr},
    {"SettingRefused", FirstTry::kSettingRefused, true, 3, 1, false, nullptr},
    {"LineErrors", FirstTry::kLineError, true, 1, 2, true, "errors on the line"},
    {"HungUp", FirstTry::kHangUp, true, 1, 2, true, "the line dropped"},
    {"WrongModemType", FirstTry::kWrongType, true, 3, 1, false, nullptr},
    {"RefusedRecord", FirstTry::kRefusedRecord, true, 3, 1, false, nullptr},
    {"FailedCheck", FirstTry::kKept, true, 3, 1, false, nullptr},
};

class PortTriesTest : public ::testing::TestWithParam<TryCase> {
protected:
    // Each try meets the modem of its own number; the first one as the case says.
    SerialPortFactory Ports() {
        return [this]() -> std::unique_ptr<SerialPort> {
            const TryCase& c = GetParam();
            const bool first = ended_.empty() || !c.laterCured;
            while (modems_.size() <= ended_.size()) {
                modems_.emplace_back(first ? FirstModem(c.first) : Telvar2());
                ports_.emplace_back(modems_.back(), clock_);
            }
            SimulatedSerialPort& port = ports_[ended_.size()];
            if (const PortFailureKind kind = OpenFailureOf(c.first);
                first && kind != PortFailureKind::kNone) {
                return std::make_unique<UnopenablePort>(port, kind);
            }
            if (first && c.first == FirstTry::kLineError) {
                return std::make_unique<NoisyPort>(port);
            }
            return std::make_unique<ForwardingPort>(port);
        };
    }

    VirtualClock clock_;
    std::deque<ModemSimulator> modems_;
    std::deque<SimulatedSerialPort> ports_;
    std::vector<PortOutcome> ended_;  // every try, as it ended
    std::vector<std::string> pauses_;
};

// A try that failed for a cause another try can cure is tried again 2 s later, up to the number
// of retries; every try is heard of as it ends.
TEST_P(PortTriesTest, TriesAgainOnlyWhatAnotherTryMayCure) {
    const TryCase& c = GetParam();
    Configuration app;
    app.modemType = kTelvar2;
    app.selfDial.phoneNumber1 = "5551234";
    CorrectSelfDialSettings(app.selfDial);
    FleetProgress progress({"COM3"}, milliseconds{0});
    std::vector<std::string> notes;
    const PortLine line{Ports(), clock_,
                        [&notes](std::string_view note) { notes.emplace_back(note); }};
    const PortRetries retries{
        c.retries, [this](const PortOutcome& outcome, auto) { ended_.push_back(outcome); },
        [this](std::string_view caption) { pauses_.emplace_back(caption); }};

    const PortOutcome outcome = RunWithRetries(app, {"COM3", {2, {}}}, WriteOperation(true), line,
                                               progress.WindowsFor(0), retries);

    EXPECT_EQ(outcome.tries, c.tries);
    EXPECT_EQ(outcome.succeeded, c.succeeded) << ShownMessages(outcome) << outcome.errors;
    ASSERT_EQ(ended_.size(), static_cast<std::size_t>(c.tries));
    for (std::size_t i = 0; i < ended_.size(); ++i) {
        EXPECT_EQ(ended_[i].tries, static_cast<int>(i) + 1);
        EXPECT_EQ(ended_[i].succeeded, c.succeeded && i + 1 == ended_.size());
    }
    EXPECT_EQ(pauses_.size(), ended_.size() - 1);
    const auto waits = clock_.Waits();
    EXPECT_EQ(std::count(waits.begin(), waits.end(), milliseconds{2000}),
              static_cast<long>(ended_.size() - 1));
    if (c.cause != nullptr) {
        EXPECT_NE(outcome.errors.find(std::string("telvar-cli: try 1 failed (") + c.cause +
                                      "); trying again in 2 s\n"),
                  std::string::npos)
            << outcome.errors;
    } else {
        EXPECT_EQ(outcome.errors.find("trying again"), std::string::npos) << outcome.errors;
    }
    if (c.retries > 0) {
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front(), "try 1 of at most " + std::to_string(c.retries + 1));
    }
}

// After SIGINT or SIGTERM the try under way is the last, whatever its cause; it is still heard
// of, for its report row.
TEST_P(PortTriesTest, NoFurtherTryOnceTheProgramIsToEnd) {
    Configuration app;
    app.modemType = kTelvar2;
    app.selfDial.phoneNumber1 = "5551234";
    CorrectSelfDialSettings(app.selfDial);
    FleetProgress progress({"COM3"}, milliseconds{0});
    const PortLine line{Ports(), clock_, {}};
    const PortRetries retries{
        GetParam().retries,
        [this](const PortOutcome& outcome, auto) { ended_.push_back(outcome); },
        {},
        [] { return true; }};

    const PortOutcome outcome = RunWithRetries(app, {"COM3", {2, {}}}, WriteOperation(true), line,
                                               progress.WindowsFor(0), retries);

    EXPECT_EQ(outcome.tries, 1);
    EXPECT_EQ(ended_.size(), 1u);
    const auto waits = clock_.Waits();
    EXPECT_EQ(std::count(waits.begin(), waits.end(), milliseconds{2000}), 0);
}

INSTANTIATE_TEST_SUITE_P(Causes, PortTriesTest, ::testing::ValuesIn(kTries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::cli
