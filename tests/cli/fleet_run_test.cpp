#include <gtest/gtest.h>

#include <unistd.h>
#include "modem/outcome_texts.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/forwarding_port.h"
#include "fakes/simulated_run_records.h"
#include "fleet_report.h"
#include "link/virtual_clock.h"
#include "modem_verbs.h"
#include "pages/read_config.h"
#include "provisioning/fleet_run.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"
#include "simulated_line.h"

namespace telvar::cli {
namespace {

using telvar::testing::ForwardingFactory;
using telvar::testing::Ints;
using telvar::testing::Strings;
using telvar::testing::TimedWritesOf;
using telvar::testing::WaitsMsOf;

SimOptions Telvar2(const std::function<void(SimFaults&)>& fault = {}) {
    SimOptions options;
    options.kind = ModemKind::kTelvar2;
    if (fault) {
        fault(options.faults);
    }
    return options;
}

Configuration SelfDialingSite() {
    Configuration site;
    site.modemType = kTelvar2;
    site.selfDial.phoneNumber1 = "5551234";
    site.selfDial.idMessage = "PUMP 7";
    site.selfDial.ackMessage = "ACK";
    return site;
}

// What one run on one modem sent, when, and how long it waited.
struct LineRecord {
    Strings writes;
    Ints waits;
};

LineRecord RecordOf(const SimulatedLine& line) {
    return {TimedWritesOf(line.port), WaitsMsOf(line.clock)};
}

// The operation on each line at once, the lines' modems set up by options.
class FleetRunTest : public ::testing::Test {
protected:
    std::vector<PortOutcome> RunOn(const std::vector<SimOptions>& options,
                                   const PortOperation& operation = WriteOperation(false)) {
        std::vector<FleetPort> ports;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < options.size(); ++i) {
            SimulatedLine& line = lines.emplace_back(options[i]);
            const std::string name = "/dev/ttyFLEET" + std::to_string(i);
            names.push_back(name);
            ports.push_back(
                {DevicePort(name), SelfDialingSite(), {ForwardingFactory(line.port), line.clock}});
        }
        FleetProgress progress(names, std::chrono::milliseconds{0});
        return RunFleet(ports, operation, progress, [](FleetProgress& shown) {
            std::ostringstream ignored;
            shown.Show(ProgressDisplay::kNone, ignored, [] { return 80; });
        });
    }

    // A run on one modem alone, as the reference every port's run must equal.
    static std::pair<LineRecord, PortOutcome> SingleRun() {
        SimulatedLine line(Telvar2());
        auto app = SelfDialingSite();
        FleetProgress progress({"alone"}, std::chrono::milliseconds{0});
        const PortOutcome outcome =
            RunOnPort(app, DevicePort("alone"), WriteOperation(false),
                      {ForwardingFactory(line.port), line.clock}, progress.WindowsFor(0));
        return {RecordOf(line), outcome};
    }

    std::deque<SimulatedLine> lines;
};

TEST_F(FleetRunTest, EveryPortSendsAndWaitsAsASingleRun) {
    const auto [single, alone] = SingleRun();
    ASSERT_TRUE(alone.succeeded) << ShownMessages(alone);
    ASSERT_FALSE(single.writes.empty());

    const std::vector<PortOutcome> outcomes = RunOn({Telvar2(), Telvar2(), Telvar2(), Telvar2()});

    ASSERT_EQ(outcomes.size(), 4U);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        SCOPED_TRACE(outcomes[i].port);
        EXPECT_EQ(outcomes[i].port, "/dev/ttyFLEET" + std::to_string(i));
        EXPECT_TRUE(outcomes[i].succeeded);
        EXPECT_EQ(ShownMessages(outcomes[i]), ShownMessages(alone));
        EXPECT_EQ(RecordOf(lines[i]).writes, single.writes);
        EXPECT_EQ(RecordOf(lines[i]).waits, single.waits);
    }
    EXPECT_EQ(FleetExitStatus(outcomes), 0);
}

struct FaultCase {
    std::string name;
    std::function<void(SimFaults&)> fault;
    std::string message;  // how the failing port's closing message begins
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class FleetFaultTest : public FleetRunTest, public ::testing::WithParamInterface<FaultCase> {};

// One modem failing in any way fails its own port and the run's status, and nothing else.
TEST_P(FleetFaultTest, OnePortFailingLeavesTheOthersUntouched) {
    const auto [single, alone] = SingleRun();

    const std::vector<PortOutcome> outcomes =
        RunOn({Telvar2(), Telvar2(GetParam().fault), Telvar2()});

    EXPECT_FALSE(outcomes[1].succeeded);
    EXPECT_TRUE(ShownMessages(outcomes[1]).starts_with(GetParam().message))
        << ShownMessages(outcomes[1]);
    for (const std::size_t i : {0U, 2U}) {
        SCOPED_TRACE(outcomes[i].port);
        EXPECT_TRUE(outcomes[i].succeeded);
        EXPECT_EQ(ShownMessages(outcomes[i]), ShownMessages(alone));
        EXPECT_EQ(RecordOf(lines[i]).writes, single.writes);
        EXPECT_EQ(RecordOf(lines[i]).waits, single.waits);
    }
    EXPECT_EQ(FleetExitStatus(outcomes), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FleetFaultTest,
    ::testing::Values(FaultCase{"DeadLine", [](SimFaults& f) { f.silent = true; }, "ERROR"},
                      FaultCase{"Nak", [](SimFaults& f) { f.errorOn = {"AT&F"}; }, "ERROR"},
                      FaultCase{"HangUpHalfWay", [](SimFaults& f) { f.hangUpAfterBytes = 60; },
                                "COM1:\nI/O Error !\n"}),
    [](const auto& info) { return info.param.name; });

// The check finds the one modem that kept another number and delay, lists them in that port's
// block after its closing message and fails that port alone.
TEST_F(FleetRunTest, CheckFailsOnlyThePortWhoseModemStoredSomethingElse) {
    const std::vector<PortOutcome> outcomes = RunOn({Telvar2(), Telvar2([](SimFaults& f) {
                                                         f.storedNumber1 = "5550000";
                                                         f.storedSendDelay = 7;
                                                     })},
                                                    WriteOperation(true));

    EXPECT_TRUE(outcomes[0].succeeded);
    ASSERT_TRUE(outcomes[0].check);
    EXPECT_EQ(OutcomeText(outcomes[0]), "checked");
    EXPECT_FALSE(outcomes[1].succeeded);
    EXPECT_EQ(OutcomeText(outcomes[1]), "differs");
    EXPECT_EQ(FormatPortBlocks(outcomes, true),
              "==> /dev/ttyFLEET0 <==\n" + ShownMessages(outcomes[0]) +
                  "Checked: the modem holds this configuration.\n\n==> /dev/ttyFLEET1 <==\n" +
                  ShownMessages(outcomes[1]) +
                  "Differs: the modem does not hold this configuration.\nFirst Phone #: "
                  "configuration \"5551234\", modem \"5550000\"\nSend ID Delay: configuration 2 "
                  "s, modem 0.7 s\n");
    EXPECT_TRUE(ShownMessages(outcomes[1]).starts_with("Self-Dialing Modem Configuration Loaded."));
    EXPECT_EQ(FleetExitStatus(outcomes), 1);
}

// A modem that cannot list everything leaves its port partly checked: a success, unless the run
// asked for a strict check.
TEST_F(FleetRunTest, StrictCheckFailsAPortThatWasOnlyPartlyChecked) {
    const SimOptions unlisted = Telvar2([](SimFaults& f) { f.unlistedNumbers = true; });
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict);
        const std::vector<PortOutcome> outcomes = RunOn({unlisted}, WriteOperation(true, strict));
        EXPECT_EQ(OutcomeText(outcomes[0]), "partly checked");
        EXPECT_EQ(outcomes[0].succeeded, !strict);
        EXPECT_EQ(FleetExitStatus(outcomes), strict ? 1 : 0);
    }
}

struct CheckBlockCase {
    std::string name;
    WriteCheckResult check;
    std::string lines;  // after the closing message
    std::string outcome;
};

const UncheckedSetting kSecondNumber{"Phone Number2", "Second Phone #", Unread::kNotListed};

// What the check proved is said in the block in the wizard's words, never left out.
TEST(FleetBlockTest, ListsWhatTheCheckFoundAfterTheMessage) {
    const CheckBlockCase cases[] = {
        {"Checked",
         {true, "", {{"Dial Order"}, {}, {}}},
         "Checked: the modem holds this configuration.\n",
         "checked"},
        {"PartlyChecked",
         {true, "", {{"Dial Order"}, {}, {kSecondNumber}}},
         "Partly checked: the modem holds this configuration as far as it could be read.\nNot "
         "checked: Second Phone # (not listed)\n",
         "partly checked"},
        {"NotChecked",
         {true, "", {{}, {}, {{"Phone Number1", "First Phone #", Unread::kUncertainForm}}}},
         "Not checked: the modem's answer to AT&V is in a form that cannot be read for certain.\n",
         "not checked"},
        {"ReadBackFailed",
         {false, "ERROR: No response from microcontroller.", {}},
         "Check failed: ERROR: No response from microcontroller.\n",
         "failed"},
        {"Difference",
         {true,
          "",
          {{},
           {{"Dial Order", "Phone Number to Use", "Alternate Between 1st and 2nd",
             "First Number Only"}},
           {kSecondNumber}}},
         "Differs: the modem does not hold this configuration.\nPhone Number to Use: "
         "configuration Alternate Between 1st and 2nd, modem First Number Only\nNot checked: "
         "Second Phone # (not listed)\n",
         "differs"},
    };
    for (const CheckBlockCase& c : cases) {
        PortOutcome outcome;
        outcome.port = "COM2";
        outcome.notices = {"Loaded."};
        outcome.succeeded = true;
        outcome.check = c.check;
        EXPECT_EQ(FormatPortBlocks(std::span(&outcome, 1), false), "Loaded.\n" + c.lines) << c.name;
        EXPECT_EQ(OutcomeText(outcome), c.outcome) << c.name;
    }
}

// The summary names every port that failed, with what its check found when that says more, in
// the verb's own word for the ports it succeeded on.
TEST(FleetSummaryTest, CountsThePortsInTheVerbsWords) {
    const auto outcome = [](std::string port, bool succeeded,
                            std::optional<WriteCheckResult> check = std::nullopt) {
        PortOutcome made;
        made.port = std::move(port);
        made.succeeded = succeeded;
        made.check = std::move(check);
        return made;
    };
    const WriteCheckResult differs{
        true, "", {{}, {{"Dial Order", "Phone Number to Use", "a", "b"}}, {}}};
    struct SummaryCase {
        std::string name;
        PortOperation operation;
        std::vector<PortOutcome> outcomes;
        std::size_t leftOut;
        std::string line;
    };
    const SummaryCase cases[] = {
        {"Written",
         WriteVerb{},
         {outcome("COM1", true), outcome("COM7", false), outcome("COM8", true)},
         0,
         "3 ports: 2 written, 1 failed: COM7\n"},
        {"AllVerified",
         VerifyVerb{},
         {outcome("a", true), outcome("b", true)},
         0,
         "2 ports: 2 verified, 0 failed\n"},
        {"CheckedWithADifference",
         CheckVerb{},
         {outcome("COM1", true), outcome("COM2", false, differs), outcome("COM3", false)},
         0,
         "3 ports: 1 checked, 2 failed: COM2 (differs), COM3\n"},
        {"ReadBackAfterResume",
         ReadBackVerb{},
         {outcome("COM4", true)},
         15,
         "16 ports: 15 left out, 1 read back, 0 failed\n"},
        {"Read",
         ReadVerb{},
         {outcome("COM4", false), outcome("COM5", false)},
         0,
         "2 ports: 0 read, 2 failed: COM4, COM5\n"},
    };
    for (const SummaryCase& c : cases) {
        EXPECT_EQ(FormatRunSummary(c.outcomes, c.leftOut, DoneWord(c.operation)), c.line) << c.name;
    }
}

// Each port's read-back is saved under the port's name; a port whose read-back failed saves
// nothing.
TEST_F(FleetRunTest, SaveDirHoldsAFilePerPortThatReadBack) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("telvar-save-dir-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ModemVerbArgs args;
    args.saveDir = dir.string();

    const std::vector<PortOutcome> outcomes =
        RunOn({Telvar2(), Telvar2([](SimFaults& f) { f.silent = true; })}, ReadBackOperation(args));

    EXPECT_TRUE(outcomes[0].succeeded) << ShownMessages(outcomes[0]) << outcomes[0].errors;
    EXPECT_FALSE(outcomes[1].succeeded);
    std::ifstream saved(dir / "ttyFLEET0.tvs");
    std::ostringstream text;
    text << saved.rdbuf();
    EXPECT_TRUE(text.str().starts_with("[Modem Settings]\r\n")) << text.str();
    EXPECT_NE(text.str().find("[Self-Dial Settings]\r\n"), std::string::npos) << text.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "ttyFLEET1.tvs"));
    std::filesystem::remove_all(dir);
}

// The document names what each port learnt, and null for what it did not.
TEST_F(FleetRunTest, JsonReportsEachPortInOrder) {
    std::vector<PortOutcome> outcomes =
        RunOn({Telvar2(), Telvar2([](SimFaults& f) { f.silent = true; })});
    outcomes[0].device = "/dev/pts/7";

    const auto document =
        nlohmann::json::parse(FormatFleetJson(outcomes, std::chrono::milliseconds{17650}));

    EXPECT_EQ(document["seconds"], 17.65);
    ASSERT_EQ(document["ports"].size(), 2U);
    const auto& written = document["ports"][0];
    EXPECT_EQ(written["port"], "/dev/ttyFLEET0");
    EXPECT_EQ(written["device"], "/dev/pts/7");
    EXPECT_EQ(written["modem"], "TELVAR-2");
    EXPECT_EQ(written["microcontroller"], "V1.06");
    EXPECT_EQ(written["firmware"], "V3.21 TELVAR 33600 INDUSTRIAL Rev 1");
    EXPECT_EQ(written["success"], true);
    EXPECT_EQ(written["message"],
              "Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06");
    EXPECT_EQ(written["outcome"], "succeeded");
    EXPECT_EQ(written["differences"], nlohmann::json::array());
    EXPECT_EQ(written["notChecked"], nlohmann::json::array());
    EXPECT_TRUE(written["seconds"].is_number());
    const auto& dead = document["ports"][1];
    EXPECT_EQ(dead["port"], "/dev/ttyFLEET1");
    EXPECT_EQ(dead["success"], false);
    EXPECT_EQ(dead["outcome"], "failed");
    for (const char* unknown : {"device", "modem", "firmware", "microcontroller"}) {
        EXPECT_TRUE(dead[unknown].is_null()) << unknown;
    }
}

// A check's findings keep the file's key beside the page's label, for scripts.
TEST(FleetJsonTest, GivesTheCheckWithKeysLabelsAndReasons) {
    PortOutcome outcome;
    outcome.port = "COM2";
    outcome.check = WriteCheckResult{
        true,
        "",
        {{"Power Save"},
         {{"Send Delay", "Send ID Delay", "3 s", "2.5 s"}},
         {{"User String", "User-Defined \"AT\" String", Unread::kUsersOwnCommand}}}};

    const auto document = nlohmann::json::parse(
        FormatFleetJson(std::span(&outcome, 1), std::chrono::milliseconds{1000}));

    const auto& port = document["ports"][0];
    EXPECT_EQ(port["outcome"], "differs");
    EXPECT_EQ(port["differences"], nlohmann::json::parse(R"([{"key": "Send Delay",
        "label": "Send ID Delay", "file": "3 s", "modem": "2.5 s"}])"));
    EXPECT_EQ(port["notChecked"], nlohmann::json::parse(R"([{"key": "User String",
        "label": "User-Defined \"AT\" String", "reason": "the user's own command"}])"));
}

// Every byte value a modem can send, in every field that carries the modem's text, comes out as
// the Latin-1 character of that number: the document parses, and nothing is lost.
TEST(FleetJsonTest, HoldsEveryByteOfTheModemsText) {
    for (int value = 0; value < 256; ++value) {
        SCOPED_TRACE(value);
        const std::string byte(1, static_cast<char>(value));
        PortOutcome outcome;
        outcome.port = "COM2";
        outcome.notices = {"ATI3 " + byte + "!"};
        outcome.detected.firmware = byte;
        outcome.check = WriteCheckResult{
            true, "", {{}, {{"User String", "User-Defined \"AT\" String", "AT" + byte, byte}}, {}}};

        const std::string text =
            FormatFleetJson(std::span(&outcome, 1), std::chrono::milliseconds{1000});

        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
            return c == '\n' || (c >= 0x20 && c < 0x7F);
        })) << "a byte went out raw";
        const auto document = nlohmann::json::parse(text);
        const auto& port = document["ports"][0];
        const std::u32string expected(1, static_cast<char32_t>(value));
        const auto asUtf32 = [](const std::string& utf8) {
            std::u32string decoded;
            for (std::size_t i = 0; i < utf8.size();) {
                const auto lead = static_cast<unsigned char>(utf8[i]);
                if (lead < 0x80) {
                    decoded += lead;
                    ++i;
                } else {
                    decoded += static_cast<char32_t>(
                        ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
                    i += 2;
                }
            }
            return decoded;
        };
        EXPECT_EQ(asUtf32(port["firmware"].get<std::string>()), expected);
        EXPECT_EQ(asUtf32(port["message"].get<std::string>()), U"ATI3 " + expected + U"!");
        EXPECT_EQ(asUtf32(port["differences"][0]["modem"].get<std::string>()), expected);
        EXPECT_EQ(asUtf32(port["differences"][0]["file"].get<std::string>()), U"AT" + expected);
    }
}

// A device path need not be UTF-8; the document still parses, with U+FFFD for the broken byte.
TEST(FleetJsonTest, DevicePathThatIsNoUtf8StillGivesADocument) {
    PortOutcome outcome;
    outcome.port = "/dev/serial/by-id/usb-\xFF";
    outcome.device = "/dev/ttyUSB0";
    const auto document = nlohmann::json::parse(
        FormatFleetJson(std::span(&outcome, 1), std::chrono::milliseconds{0}));
    EXPECT_EQ(document["ports"][0]["port"], "/dev/serial/by-id/usb-\xEF\xBF\xBD");
}

}  // namespace
}  // namespace telvar::cli
