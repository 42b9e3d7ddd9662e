#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "fakes/line_noise_port.h"
#include "fleet_report.h"
#include "modem_verbs.h"
#include "pages/read_config.h"
#include "provisioning/batch_record.h"
#include "provisioning/fleet_progress_feed.h"
#include "provisioning/fleet_run.h"
#include "provisioning/port_run.h"
#include "simulated_line.h"

namespace telvar::cli {
namespace {

using telvar::testing::LineNoiseFactory;

const std::string kLoaded =
    "Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06\n";
const std::string kDetected =
    "Self-dialing modem (TELVAR-2) Detected.\nMicrocontroller version: V1.06\n";
const std::string kChecked = "Checked: the modem holds this configuration.\n";
const std::string kParityError = "COM2:\nParity Error !\n";

SimOptions Telvar2() {
    SimOptions options;
    options.kind = ModemKind::kTelvar2;
    return options;
}

Configuration Site() {
    Configuration app;
    app.modemType = kTelvar2;
    app.selfDial.phoneNumber1 = "5551234";
    CorrectSelfDialSettings(app.selfDial);
    return app;
}

struct NoiseCase {
    std::string name;
    PortOperation operation;
    std::string noisyCommand;  // the command whose answer meets a parity error; "" for none
    int occurrence;            // that command's how-manieth sending
    std::string block;         // what the port's block says
    std::string outcome;
};

// A parity error that a read went past fails a write or a check, whatever it proved, and says so
// after the closing message and the verdict; the write's check is not run after a garbled write.
// Without noise the same runs succeed.
TEST(LineErrorRunTest, ALineErrorFailsAWriteOrACheck) {
    const NoiseCase cases[] = {
        {"CleanWrite", WriteOperation(false), "", 1, kLoaded, "succeeded"},
        {"NoisyWrite", WriteOperation(false), "AT&D0", 1, kLoaded + kParityError, "failed"},
        {"NoisyWriteIsNotChecked", WriteOperation(true), "AT&D0", 1, kLoaded + kParityError,
         "failed"},
        {"CleanWriteAndCheck", WriteOperation(true), "", 1, kLoaded + kChecked, "checked"},
        {"NoisyCheckAfterTheWrite", WriteOperation(true), "X", 3, kLoaded + kChecked + kParityError,
         "failed"},
        {"CleanCheck", CheckOperation(false), "", 1, kDetected + kChecked, "checked"},
        {"NoisyCheck", CheckOperation(false), "X", 1, kDetected + kChecked + kParityError,
         "failed"},
    };
    for (const NoiseCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedLine line(Telvar2());
        FleetProgress progress({"COM2"}, std::chrono::milliseconds{0});
        const NamedPort port = DevicePort("COM2");
        Configuration app = Site();
        if (std::holds_alternative<CheckVerb>(c.operation)) {
            ASSERT_TRUE(RunOnPort(app, port, WriteOperation(false),
                                  {LineNoiseFactory(line.port, ""), line.clock},
                                  progress.WindowsFor(0))
                            .succeeded);
        }

        const PortOutcome outcome =
            RunOnPort(app, port, c.operation,
                      {LineNoiseFactory(line.port, c.noisyCommand, c.occurrence), line.clock},
                      progress.WindowsFor(0));

        const bool clean = c.noisyCommand.empty();
        EXPECT_EQ(outcome.succeeded, clean);
        EXPECT_EQ(FleetExitStatus(std::span(&outcome, 1)), clean ? 0 : 1);
        EXPECT_EQ(OutcomeText(outcome), c.outcome);
        EXPECT_EQ(FormatPortBlocks(std::span(&outcome, 1), false), c.block);
        EXPECT_EQ(outcome.curableCause,
                  clean ? std::nullopt : std::optional<std::string>("errors on the line"));
        const bool checkRan = line.port.WrittenText().find("AT&V") != std::string::npos;
        EXPECT_EQ(checkRan, c.block.find(kChecked) != std::string::npos);

        const ReportRow row =
            ReportRowOf(FleetPort{port, app, {LineNoiseFactory(line.port, ""), line.clock}},
                        outcome, {}, VerbName(c.operation));
        EXPECT_EQ(row.outcome, c.outcome);
        EXPECT_EQ(row.message.ends_with(kParityError.substr(0, kParityError.size() - 1)), !clean)
            << row.message;
        const auto json = nlohmann::json::parse(FormatFleetJson(std::span(&outcome, 1), {}));
        const auto& shown = json["ports"][0];
        EXPECT_EQ(shown["success"], clean);
        EXPECT_EQ(shown["outcome"], c.outcome);
        EXPECT_EQ(shown["message"].get<std::string>().ends_with(clean ? "V1.06" : "Parity Error !"),
                  true)
            << shown["message"];
    }
}

// Shown as it goes, the line error is the last message, after the closing one.
TEST(LineErrorRunTest, AWriteShownAsItGoesEndsWithTheLineError) {
    SimulatedLine line(Telvar2());
    FleetProgress progress({"COM2"}, std::chrono::milliseconds{0});
    Configuration app = Site();
    std::ostringstream out;
    std::ostringstream err;
    const PortOutcome outcome = RunOnPort(app, DevicePort("COM2"), WriteOperation(false),
                                          {LineNoiseFactory(line.port, "AT&D0"), line.clock},
                                          progress.WindowsFor(0), {&out, &err});
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(out.str(), kLoaded + kParityError);
}

}  // namespace
}  // namespace telvar::cli
