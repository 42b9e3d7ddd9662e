/*
 * Runs the read, write, verify and check operations against simulated modems and compares the
 * messages, saved files, JSON and report rows they give. Most tests take a simulated line from the
 * fixture, often write the site's configuration into it first, then run a second operation on that
 * same line, so what the second run finds is what the first one left. Faults are set when the line
 * is made and therefore act during the write as well. The tests on the fleet fixture go through
 * the verbs' own command lines instead, with device paths under /nonexistent where a port is
 * tried.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include "modem/outcome_texts.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "config/tvs_reader.h"
#include "fakes/event_log.h"
#include "fakes/forwarding_port.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/simulated_kind.h"
#include "fleet_report.h"
#include "fleet_verb_fixture.h"
#include "link/virtual_clock.h"
#include "modem/check/check_verdict.h"
#include "modem_verbs.h"
#include "pages/setting_words.h"
#include "provisioning/batch_report.h"
#include "provisioning/fleet_progress_feed.h"
#include "provisioning/sha256.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"
#include "simulated_line.h"

namespace telvar::cli {
namespace {

using telvar::testing::EventLog;
using telvar::testing::ForwardingFactory;
using telvar::testing::ModemTypeOf;
using telvar::testing::RecordingMessages;
using telvar::testing::RecordingProgressFactory;

// A site's configuration for a modem of the kind, away from the factory's where a write sends it.
void ConfigureSite(Configuration& app, ModemKind kind) {
    // The values depend on the kind alone. Tests rely on this: WrittenModem builds one copy to
    // write, and the test builds another to compare or check against, so both must come out equal.
    app.modemType = ModemTypeOf(kind);
    app.com = {0, 19200, Parity::kOdd, DataBits::kSeven, StopBits::kTwo, FlowControl::kSoftware};
    ModemSettings& modem = app.modem;
    modem.disableEcho = 1;
    modem.flowControl = FlowControl::kSoftware;
    modem.answerRings = 4;
    modem.powerSave = 1;
    modem.powerSaveTime = 5;
    SelfDialSettings& selfDial = app.selfDial;
    selfDial.phoneNumber1 = "5551234";
    selfDial.phoneNumber2 = "5559876";
    selfDial.enableSelfDial = 1;
    selfDial.dialOrder = DialOrder::kSecondAfterRetries;
    selfDial.idMessage = "PUMP 7";
    selfDial.ackMessage = "ACK";
    selfDial.resendCount = 3;
    // Counted in tenths of a second: 45 is shown as "4.5 s" in the check's difference line, beside
    // "0.7 s" for a modem that stored 7.
    selfDial.sendDelay = 45;
}

// The fault callback edits the options' faults in place. The default is an empty function, which
// would throw if called, hence the test before the call; a case table can pass {} for a faithful
// modem.
SimOptions Kind(ModemKind kind, const std::function<void(SimFaults&)>& fault = {}) {
    SimOptions options;
    options.kind = kind;
    if (fault) {
        fault(options.faults);
    }
    return options;
}

// Runs verbs' operations on simulated modems, one line each, as the fleet runs a port.
class ReadCheckRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep directories apart when several tests run at
        // once, so one test's ttyREAD0.tvs is not found by another.
        dir = std::filesystem::temp_directory_path() /
              ("telvar-read-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        saving.saveDir = dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Returns a reference into the deque, which stays valid when later lines are added at the end.
    // Tests depend on it when they hold one line while making another.
    SimulatedLine& Line(SimOptions options) { return lines.emplace_back(std::move(options)); }

    // The line's port and clock outlive the call, so a second Run on the same line meets the modem
    // as the first left it. The default name also decides the saved file's name: /dev/ttyREAD0
    // becomes ttyREAD0.tvs in the test's directory.
    PortOutcome Run(SimulatedLine& line, Configuration& app, const PortOperation& operation,
                    const std::string& name = "/dev/ttyREAD0") {
        // A feed for a single port, hence index 0 below. It is a local, so it must stay declared
        // ahead of the run that uses its windows.
        FleetProgress progress({name}, std::chrono::milliseconds{0});
        return RunOnPort(app, DevicePort(name), operation,
                         {ForwardingFactory(line.port), line.clock}, progress.WindowsFor(0));
    }

    // The site's configuration written into a new simulated modem of the kind.
    SimulatedLine& WrittenModem(ModemKind kind, const std::function<void(SimFaults&)>& fault = {}) {
        // The fault is already in force while the configuration is written, and the write is still
        // expected to succeed. Only faults a write gets past belong here; a silent modem has to be
        // made with Line instead. A failed write is reported with EXPECT, since gtest's ASSERT
        // macros cannot be used in a function that returns a value.
        SimulatedLine& line = Line(Kind(kind, fault));
        Configuration site;
        ConfigureSite(site, kind);
        EXPECT_TRUE(Run(line, site, WriteOperation(false)).succeeded);
        return line;
    }

    std::filesystem::path dir;
    // Only the directory is set, so a read given these arguments saves into a file named after the
    // port. The standard output test uses arguments of its own.
    ModemVerbArgs saving;
    // A deque rather than a vector: growth at the end must not move the lines, because tests keep
    // references to them.
    std::deque<SimulatedLine> lines;
};

// One run on a fresh modem and the facts it should yield; an empty fact means the run did not
// learn it. The firmware text is what the simulated modem is set up to give, while the expected
// firmware also carries the revision, as in the text followed by " Rev 1".
struct FactsCase {
    std::string name;
    ModemKind kind;
    PortOperation operation;
    ModemFacts facts;
    std::string firmwareText = kRev1FirmwareText;
    bool silent = false;
};

// Every verb names the modem and the versions the run itself told, on every kind: a TELVAR-1 by
// its firmware (or by the write's own success), a TELVAR-2 or -3 by its microcontroller; a
// firmware the modem did not name and a modem that never answered leave them out.
TEST_F(ReadCheckRunTest, NamesTheModemAndTheVersionsTheRunLearnt) {
    const std::string rev1 = std::string(kRev1FirmwareText) + " Rev 1";
    const std::string rev2 = std::string(kRev2FirmwareText) + " Rev 2";
    const std::string micro = "V1.06";
    // ReadTelvar2 expects no firmware although its modem has the default text, so that row pins
    // what a read learns on this kind, not a fault. NothingAnswered spells out the default
    // firmware text only to reach the silent flag behind it in the aggregate.
    const FactsCase cases[] = {
        {"VerifyTelvar1", ModemKind::kTelvar1, VerifyOperation(), {"TELVAR-1", rev1, {}}},
        {"VerifyTelvar2", ModemKind::kTelvar2, VerifyOperation(), {"TELVAR-2", rev1, micro}},
        {"VerifyTelvar3",
         ModemKind::kTelvar3,
         VerifyOperation(),
         {"TELVAR-3", rev2, micro},
         kRev2FirmwareText},
        {"VerifyFirmwareUnknown",
         ModemKind::kTelvar2,
         VerifyOperation(),
         {"TELVAR-2", {}, micro},
         "MODEM 33600"},
        {"WriteTelvar1", ModemKind::kTelvar1, WriteOperation(false), {"TELVAR-1", rev1, {}}},
        {"WriteTelvar2", ModemKind::kTelvar2, WriteOperation(false), {"TELVAR-2", rev1, micro}},
        {"WriteTelvar3", ModemKind::kTelvar3, WriteOperation(true), {"TELVAR-3", rev1, micro}},
        {"ReadTelvar1", ModemKind::kTelvar1, ReadOperation(saving), {"TELVAR-1", rev1, {}}},
        {"ReadTelvar2", ModemKind::kTelvar2, ReadOperation(saving), {"TELVAR-2", {}, micro}},
        {"CheckTelvar3", ModemKind::kTelvar3, CheckOperation(false), {"TELVAR-3", rev1, micro}},
        {"NothingAnswered",
         ModemKind::kTelvar2,
         WriteOperation(false),
         {},
         kRev1FirmwareText,
         true},
    };
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options = Kind(c.kind);
        options.firmwareText = c.firmwareText;
        options.faults.silent = c.silent;
        // A new line for each case, so a write in one row cannot change what a later row's modem
        // holds.
        SimulatedLine& line = Line(options);
        Configuration site;
        ConfigureSite(site, c.kind);
        const PortOutcome outcome = Run(line, site, c.operation);
        EXPECT_EQ(outcome.detected.modem, c.facts.modem) << ShownMessages(outcome);
        EXPECT_EQ(outcome.detected.firmware, c.facts.firmware) << ShownMessages(outcome);
        EXPECT_EQ(outcome.detected.microcontroller, c.facts.microcontroller)
            << ShownMessages(outcome);
    }
}

// A configuration written and then read into a file gives the same value for every setting the
// read names as read, on every kind; the document names them by the file's keys.
TEST_F(ReadCheckRunTest, ReadSavesWhatAWriteSent) {
    // All three kinds save to the same path, so from the second round on the file already exists.
    // The comparison of modemType below shows that the file now holds this round's reading and not
    // the previous one's.
    for (const ModemKind kind : {ModemKind::kTelvar1, ModemKind::kTelvar2, ModemKind::kTelvar3}) {
        SCOPED_TRACE(ModemTypeOf(kind));
        SimulatedLine& line = WrittenModem(kind);
        Configuration site;
        ConfigureSite(site, kind);
        Configuration read;
        // The technician names a TELVAR-1's line; the others report theirs, or not at all.
        if (kind == ModemKind::kTelvar1) {
            read.com = site.com;
        }
        // Runs on the line WrittenModem has just written, which is how the settings reach the read
        // at all.
        const PortOutcome outcome = Run(line, read, ReadOperation(saving));
        ASSERT_TRUE(outcome.succeeded) << ShownMessages(outcome) << outcome.errors;
        ASSERT_TRUE(outcome.reading);
        EXPECT_EQ(ShownMessages(outcome), ModemReadingSummary(*outcome.reading) + "\n");

        Configuration saved;
        ASSERT_TRUE(OpenConfiguration(saved, dir / "ttyREAD0.tvs").ok);
        EXPECT_EQ(saved.modemType, site.modemType);
        // Goes by the reading's own list, so settings the modem does not give back are not
        // compared. Values are compared as shown, and the descriptor is asserted first because it
        // is dereferenced on the next line.
        for (const ReadSetting& setting : outcome.reading->read) {
            const SettingDescriptor* words = FindSetting(setting.section, setting.key);
            ASSERT_NE(words, nullptr);
            EXPECT_EQ(ShownValue(*words, saved), ShownValue(*words, site)) << setting.key;
        }

        // A span of one turns the single outcome into a one-port fleet, so its entry is ports[0].
        // The element is copied out, as the parsed document is a temporary.
        const auto port = nlohmann::json::parse(
            FormatFleetJson(std::span(&outcome, 1), std::chrono::milliseconds{0}))["ports"][0];
        EXPECT_EQ(port["read"].size(), outcome.reading->read.size());
        // Fixed positions: for all three kinds the second setting read is Ignore DTR and the first
        // one not read is Description. Reordering the settings breaks these lines even if the
        // values stay right.
        EXPECT_EQ(port["read"][1],
                  (nlohmann::json{{"key", "Ignore DTR"}, {"label", "Ignore DTR (assume ON)"}}));
        const auto& notRead = port["notRead"];
        EXPECT_EQ(notRead.size(), outcome.reading->notRead.size());
        EXPECT_EQ(notRead[0], (nlohmann::json{{"key", "Description"},
                                              {"label", "Description"},
                                              {"reason", "not kept by the modem"},
                                              {"modem", nullptr}}));
    }
}

TEST_F(ReadCheckRunTest, ReadNamesASettingTheModemHoldsOtherwiseWithWhatItHolds) {
    // The write asks for software flow control, but the modem keeps 5 for "&K". The read then
    // lists Flow Control as not read, with the kept command and value joined as "&K5", where a
    // setting the modem does not keep has null.
    SimulatedLine& line = WrittenModem(ModemKind::kTelvar1, [](SimFaults& f) {
        f.keptSetting = {"&K", 5};
    });
    Configuration read;
    const PortOutcome outcome = Run(line, read, ReadOperation(saving));
    const auto notRead = nlohmann::json::parse(FormatFleetJson(
        std::span(&outcome, 1), std::chrono::milliseconds{0}))["ports"][0]["notRead"];
    // Searched by label, since its place in the list is not what is tested; the assertion below
    // guards the dereference of the iterator.
    const auto flow = std::find_if(notRead.begin(), notRead.end(),
                                   [](const auto& s) { return s["label"] == "Flow Control"; });
    ASSERT_NE(flow, notRead.end());
    EXPECT_EQ(*flow, (nlohmann::json{{"key", "Modem Settings/Flow Control"},
                                     {"label", "Flow Control"},
                                     {"reason", "held otherwise"},
                                     {"modem", "&K5"}}));
}

TEST_F(ReadCheckRunTest, AFailedReadSavesNothing) {
    SimulatedLine& line = Line(Kind(ModemKind::kTelvar1, [](SimFaults& f) { f.silent = true; }));
    Configuration read;
    const PortOutcome outcome = Run(line, read, ReadOperation(saving));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(ShownMessages(outcome), "No response from a modem.\n");
    // The directory was made for this test alone, so a file here could only come from the failed
    // read.
    EXPECT_FALSE(std::filesystem::exists(dir / "ttyREAD0.tvs"));
}

// "--save -" writes what a save into a new file would hold, byte for byte, and only once the
// read has succeeded; a stream that does not take it fails the port.
TEST_F(ReadCheckRunTest, ReadToStandardOutputGivesTheBytesOfANewFile) {
    // The same modem is read twice, first into a file and then to the stream. The byte comparison
    // therefore also needs the first read to leave unchanged what the second one reports.
    SimulatedLine& line = WrittenModem(ModemKind::kTelvar2);
    Configuration intoFile;
    ASSERT_TRUE(Run(line, intoFile, ReadOperation(saving)).succeeded);

    ModemVerbArgs toStream;
    toStream.save = "-";
    std::ostringstream printed;
    Configuration intoStream;
    const PortOutcome outcome = Run(line, intoStream, ReadOperation(toStream, &printed));
    ASSERT_TRUE(outcome.succeeded) << outcome.errors;
    std::ifstream file(dir / "ttyREAD0.tvs", std::ios::binary);
    EXPECT_EQ(printed.str(), std::string(std::istreambuf_iterator<char>(file), {}));
    // The dash must be taken as standard output and not as a file name in the working directory.
    EXPECT_FALSE(std::filesystem::exists("-"));

    std::ostringstream closed;
    // With badbit set, output to the stream fails from the start. The modem still answers, so the
    // failure can come only from writing the configuration out.
    closed.setstate(std::ios::badbit);
    Configuration refused;
    const PortOutcome unwritten = Run(line, refused, ReadOperation(toStream, &closed));
    EXPECT_FALSE(unwritten.succeeded);
    EXPECT_EQ(unwritten.errors, "telvar-cli: cannot write the configuration to standard output\n");

    SimulatedLine& silent = Line(Kind(ModemKind::kTelvar1, [](SimFaults& f) { f.silent = true; }));
    std::ostringstream nothing;
    Configuration unread;
    EXPECT_FALSE(Run(silent, unread, ReadOperation(toStream, &nothing)).succeeded);
    EXPECT_EQ(nothing.str(), "");
}

// With "--save -", standard output is the configuration's alone: the messages go to standard
// error, and --json, which would share it, is refused.
TEST_F(FleetVerbTest, SavingToStandardOutputKeepsItForTheConfiguration) {
    const VerbRun run = Run(RunRead, {"--port", "/nonexistent/ttyUSB9", "--save", "-"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("/nonexistent/ttyUSB9:\nThe selected COM port"), std::string::npos)
        << run.err;

    // Uses the read-back verb where the run above used read, so the option is covered on both.
    // Only the beginning of the error text is compared, leaving open what follows it.
    const VerbRun json = Run(RunReadBack, {"FILE", "--port", "COM1", "--save", "-", "--json"});
    EXPECT_EQ(json.status, kExitUsage);
    EXPECT_TRUE(json.err.starts_with(
        "telvar-cli: --save - prints the configuration; it cannot be used with --json\n"))
        << json.err;
}

struct AuditCase {
    const char* what;
    ModemKind kind;
    std::function<void(SimFaults&)> fault;
    bool strict;
    std::string outcome;
    bool succeeded;
    std::string verdict;  // the block's lines after how the modem named itself
};

// The audit of a modem written from the same configuration: what it proved decides the port,
// and the block says it in the pages' words after how the modem named itself.
TEST_F(ReadCheckRunTest, CheckSaysWhatTheModemHoldsOtherwise) {
    // Strict changes whether the port succeeds, not what the outcome is called: unlisted numbers
    // give "partly checked" in both rows, passing without strict and failing with it. The
    // differing delay comes from 45 written against 7 stored, shown as 4.5 s and 0.7 s.
    const AuditCase cases[] = {
        {"faithful",
         ModemKind::kTelvar2,
         {},
         true,
         "checked",
         true,
         "Checked: the modem holds this configuration.\n"},
        {"another send delay", ModemKind::kTelvar2, [](SimFaults& f) { f.storedSendDelay = 7; },
         false, "differs", false,
         "Differs: the modem does not hold this configuration.\nSend ID Delay: configuration "
         "4.5 s, modem 0.7 s\n"},
        {"numbers not listed", ModemKind::kTelvar3, [](SimFaults& f) { f.unlistedNumbers = true; },
         false, "partly checked", true,
         "Partly checked: the modem holds this configuration as far as it could be read.\nNot "
         "checked: First Phone #, Second Phone # (not listed)\n"},
        {"numbers not listed, strictly", ModemKind::kTelvar3,
         [](SimFaults& f) { f.unlistedNumbers = true; }, true, "partly checked", false,
         "Partly checked: the modem holds this configuration as far as it could be read.\nNot "
         "checked: First Phone #, Second Phone # (not listed)\n"},
    };
    for (const AuditCase& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedLine& line = WrittenModem(c.kind, c.fault);
        Configuration site;
        ConfigureSite(site, c.kind);
        const PortOutcome outcome = Run(line, site, CheckOperation(c.strict));
        EXPECT_EQ(OutcomeText(outcome), c.outcome);
        EXPECT_EQ(outcome.succeeded, c.succeeded);
        const std::string block = FormatPortBlocks(std::span(&outcome, 1), false);
        // Only the end of the block is compared: the microcontroller line has to come directly
        // before the verdict, and the lines ahead of it are left open.
        EXPECT_TRUE(block.ends_with("\nMicrocontroller version: V1.06\n" + c.verdict)) << block;
        // Covers just the two kinds in the table. A TELVAR-1 row would need its own name here and
        // no microcontroller version, since that kind gives none.
        EXPECT_EQ(outcome.detected.modem, c.kind == ModemKind::kTelvar2 ? "TELVAR-2" : "TELVAR-3");
        EXPECT_EQ(outcome.detected.microcontroller, "V1.06");
    }
}

TEST_F(ReadCheckRunTest, ACheckThatCannotReadFailsAndMayBeTriedAgain) {
    SimulatedLine& line = Line(Kind(ModemKind::kTelvar1, [](SimFaults& f) { f.silent = true; }));
    Configuration site;
    ConfigureSite(site, ModemKind::kTelvar1);
    const PortOutcome outcome = Run(line, site, CheckOperation(false));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(OutcomeText(outcome), "failed");
    EXPECT_EQ(FormatPortBlocks(std::span(&outcome, 1), false),
              "Check failed: No response from a modem.\n");
    // Kept apart from the outcome's text: "failed" says how the port ended, while the curable
    // cause marks a failure that a further try may get past.
    EXPECT_TRUE(outcome.curableCause) << "nothing came back at all";
}

// The wizard's "Check Modem Configuration" shows, for the same modem and configuration, the very
// block telvar-cli check prints: the same outcome, the same differences in the same words.
TEST_F(ReadCheckRunTest, TheWizardsCheckSaysWhatCheckSays) {
    // The modem's kind and the configuration's kind are separate so that a row can check one type
    // against the other. When a row is written, the configuration written is the one for the
    // modem's kind, so both must be the same there.
    struct WordsCase {
        const char* what;
        ModemKind modem;
        ModemKind configuration;
        bool written;  // the configuration was written into the modem first
        std::function<void(SimFaults&)> fault;
    };
    const WordsCase cases[] = {
        {"faithful", ModemKind::kTelvar2, ModemKind::kTelvar2, true, {}},
        {"another send delay", ModemKind::kTelvar2, ModemKind::kTelvar2, true,
         [](SimFaults& f) { f.storedSendDelay = 7; }},
        {"numbers not listed", ModemKind::kTelvar3, ModemKind::kTelvar3, true,
         [](SimFaults& f) { f.unlistedNumbers = true; }},
        {"another flow control", ModemKind::kTelvar1, ModemKind::kTelvar1, true,
         [](SimFaults& f) {
             f.keptSetting = {"&K", 5};
         }},
        {"fresh from the factory", ModemKind::kTelvar3, ModemKind::kTelvar3, false, {}},
        {"another type", ModemKind::kTelvar1, ModemKind::kTelvar2, false, {}},
        {"silent", ModemKind::kTelvar1, ModemKind::kTelvar1, false,
         [](SimFaults& f) { f.silent = true; }},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.what);
        Configuration site;
        ConfigureSite(site, c.configuration);
        // Makes a new modem at each call, so the two checks start from equal states and neither
        // sees traces of the other. The return type is spelled out because a deduced one would
        // drop the reference and return a copy.
        const auto modem = [&]() -> SimulatedLine& {
            return c.written ? WrittenModem(c.modem, c.fault) : Line(Kind(c.modem, c.fault));
        };
        const PortOutcome audited = Run(modem(), site, CheckOperation(false));

        SimulatedLine& wizardLine = modem();
        EventLog log;
        RecordingProgressFactory progress(log);
        RecordingMessages messages(log);
        CheckModemConfiguration(
            site, {ForwardingFactory(wizardLine.port), wizardLine.clock, progress, messages});

        // The wizard has to show the whole result in one message; this also guards the index
        // below. Its text lacks the final newline that the printed block has, so one is added
        // before comparing.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0] + "\n", FormatPortBlocks(std::span(&audited, 1), false));
    }
}

// A check's report rows say "check", and --resume leaves out only what an audit passed: the
// batch's write rows in the same report do not count.
TEST_F(FleetVerbTest, CheckResumesFromItsOwnRowsInTheBatchsReport) {
    WriteSheet("Port,ID Message\n/nonexistent/audited,A\n/nonexistent/written,B\n");
    // Hashes what the show verb prints for the port, giving the seeded rows the digest of that
    // port's present configuration. It reads the sheet, so the sheet must be written first.
    const auto digestOf = [this](const std::string& port) {
        return Sha256Hex(Run(RunShow, {"FILE", "--sheet", "SHEET", "--port", port}).out);
    };
    {
        std::string problem;
        auto report = ReportFile::Open(dir_ / "report.csv", problem);
        ASSERT_TRUE(report) << problem;
        // The last row pairs the verb "write" with the outcome "checked", so a resume that went by
        // the outcome alone would wrongly leave that port out. The first port has a passed check
        // besides its write and is the one to be skipped.
        for (const auto& [port, verb, outcome] :
             {std::tuple{"/nonexistent/audited", "write", "succeeded"},
              std::tuple{"/nonexistent/audited", "check", "checked"},
              std::tuple{"/nonexistent/written", "write", "checked"}}) {
            ReportRow row;
            row.port = port;
            row.verb = verb;
            row.outcome = outcome;
            row.digest = digestOf(port);
            // Append's result tests true on failure, hence ASSERT_FALSE for a row that went in.
            ASSERT_FALSE(report->Append(row));
        }
    }

    // The same report is both resumed from and added to. The seeding block above has ended by now,
    // so its own handle on the report is gone.
    const VerbRun run = Run(RunCheck, {"FILE", "--sheet", "SHEET", "--resume", "REPORT", "--report",
                                       "REPORT", "--quiet"});

    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_NE(run.err.find("/nonexistent/audited left out: a check passed with this configuration"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("/nonexistent/written left out"), std::string::npos) << run.err;
    const ReportReading reading = ReadReport(dir_ / "report.csv");
    // Three seeded rows and one new one. The audited port adds none because it was left out; the
    // other is tried, cannot be opened under its nonexistent path, and is recorded last, at index
    // 3, as a failed check.
    ASSERT_EQ(reading.tries.size(), 4u);
    EXPECT_EQ(reading.tries[3].port, "/nonexistent/written");
    EXPECT_EQ(reading.tries[3].verb, "check");
    EXPECT_EQ(reading.tries[3].outcome, "failed");
}

}  // namespace
}  // namespace telvar::cli
