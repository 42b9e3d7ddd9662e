/*
 * Runs the write, check, show and commands verbs with sheets and reports, and checks their exit
 * status, standard output, standard error and report file. The refusal cases show that bad input
 * is reported before any port is opened. The resume tests share one path: run show, hash what it
 * prints, append a report row with that digest, then run write with --resume and see which ports
 * are left out. The digest ties the steps together, because a row counts only if it matches the
 * configuration the port would get now. One test calls WhyLeftOut directly to go through the
 * combinations of verb, outcome, digest and strictness.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fleet_verb_fixture.h"
#include "provisioning/batch_record.h"
#include "provisioning/batch_report.h"
#include "provisioning/sha256.h"

namespace telvar::cli {
namespace {

// The fixture's site.tvs is a TELVAR-2 on COM2; every COM number names a device that does not
// exist, so a run fails at once without a modem.
struct SheetRefusalCase {
    std::string name;
    Verb verb;
    std::string sheet;
    std::vector<std::string> args;
    std::vector<std::string> problems;  // each on a line of its own on standard error
};

// Lets GoogleTest name the case in a failure instead of dumping the struct's bytes.
void PrintTo(const SheetRefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// FleetVerbTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SheetRefusalTest : public FleetVerbTest,
                         public ::testing::WithParamInterface<SheetRefusalCase> {};

// Nothing starts: status 2, nothing on standard output, every problem on standard error.
TEST_P(SheetRefusalTest, RefusesBeforeAnyPortIsOpened) {
    const SheetRefusalCase& c = GetParam();
    WriteSheet(c.sheet);
    const VerbRun run = Run(c.verb, c.args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    // Taken by value because the placeholder is replaced in the text, and the parameter itself is
    // const.
    for (std::string problem : c.problems) {
        // Messages quote the sheet's full path, which depends on the fixture's directory. SHEET:2:
        // therefore becomes the path of sheet.csv followed by :2:. The search is case-sensitive,
        // so the option name --sheet in a message stays as it is.
        const auto sheetAt = problem.find("SHEET");
        if (sheetAt != std::string::npos) {
            problem.replace(sheetAt, 5, (dir_ / "sheet.csv").string());
        }
        EXPECT_NE(run.err.find(problem), std::string::npos) << problem << "\n" << run.err;
    }
    // Some cases pass --report, and a refused run must not leave even an empty report behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "report.csv"));
}

const std::string kPorts = "Port,ID Message\n";

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetRefusalTest,
    ::testing::Values(
        SheetRefusalCase{
            "EveryProblemAtOnce",
            RunWrite,
            kPorts + "modem,A\nCOM2,B\ncom2,C\nCOM3,123456789012345678901234567890123\nttyS4,E\n",
            {"FILE", "--sheet", "SHEET", "--report", "REPORT"},
            {"SHEET:2: column Port: must be COM1 ... COM9, a device path, rfc2217://HOST:PORT or "
             "tcp://HOST:PORT, not 'modem'\n",
             "SHEET:4: column Port: the port com2 is named twice\n",
             "SHEET:5: column ID Message: Please enter no more than 32 characters.\n",
             "SHEET:6: column Port: must be COM1 ... COM9, a device path, rfc2217://HOST:PORT or "
             "tcp://HOST:PORT, not 'ttyS4'; did you mean /dev/ttyS4?\n",
             "telvar-cli: SHEET: 4 problems; nothing was done\n"}},
        SheetRefusalCase{"ComAndItsDevice",
                         RunWrite,
                         kPorts + "COM3,A\n/nonexistent/telvar-com3,B\n",
                         {"FILE", "--sheet", "SHEET"},
                         {"SHEET:3: column Port: COM3 and /nonexistent/telvar-com3 are the same "
                          "port"}},
        SheetRefusalCase{"TwoDevicesOneFileName",
                         RunWrite,
                         kPorts + "/nonexistent/a/ttyUSB0,A\n/nonexistent/b/ttyUSB0,B\n",
                         {"FILE", "--sheet", "SHEET", "--transcript", "LOGrun.log"},
                         {"SHEET:3: column Port: /nonexistent/a/ttyUSB0 and "
                          "/nonexistent/b/ttyUSB0 would share the file name 'ttyUSB0'"}},
        SheetRefusalCase{"SheetAndPort",
                         RunWrite,
                         kPorts + "COM1,A\n",
                         {"FILE", "--sheet", "SHEET", "--port", "COM2"},
                         {"--sheet names the ports; it cannot be used with --port or "
                          "--ports-from"}},
        SheetRefusalCase{"NoSheetFile",
                         RunWrite,
                         "",
                         {"FILE", "--sheet", "/nonexistent/sheet.csv"},
                         {"/nonexistent/sheet.csv: cannot read the sheet (no such file)"}},
        SheetRefusalCase{"NoBaseFile",
                         RunWrite,
                         kPorts + "COM1,A\n",
                         {"/nonexistent/base.tvs", "--sheet", "SHEET"},
                         {"telvar-cli: /nonexistent/base.tvs: no such file"}},
        SheetRefusalCase{"RetriesNotANumber",
                         RunWrite,
                         "",
                         {"FILE", "--retries", "twice"},
                         {"--retries must be a whole number from 0 to 100, not 'twice'"}},
        SheetRefusalCase{"TooManyRetries",
                         RunWrite,
                         "",
                         {"FILE", "--retries", "101"},
                         {"--retries must be a whole number from 0 to 100, not '101'"}},
        SheetRefusalCase{"ResumeFromAFileThatIsNoReport",
                         RunWrite,
                         "",
                         {"FILE", "--port", "COM1", "--resume", "FILE"},
                         {"site.tvs:1: not a report of telvar-cli"}},
        SheetRefusalCase{"ReportIntoAFileThatIsNoReport",
                         RunWrite,
                         "",
                         {"FILE", "--port", "COM1", "--report", "FILE"},
                         {"site.tvs: not a report of telvar-cli; name a new file"}},
        SheetRefusalCase{"ShowWithoutThePort",
                         RunShow,
                         kPorts + "COM1,A\n",
                         {"FILE", "--sheet", "SHEET"},
                         {"--sheet needs --port to choose the row"}},
        SheetRefusalCase{"ShowPortWithoutSheet",
                         RunShow,
                         "",
                         {"FILE", "--port", "COM1"},
                         {"--port takes a row of a sheet: give --sheet too"}},
        SheetRefusalCase{"ShowPortTheSheetLacks",
                         RunShow,
                         kPorts + "COM1,A\n",
                         {"FILE", "--sheet", "SHEET", "--port", "COM5"},
                         {"SHEET has no row for COM5"}},
        // An audit of a bad sheet is bad usage too, not a port that failed.
        SheetRefusalCase{"CheckOfABrokenSheet",
                         RunCheck,
                         kPorts + "COM1,A\nCOM2,123456789012345678901234567890123\n",
                         {"FILE", "--sheet", "SHEET", "--report", "REPORT"},
                         {"SHEET:3: column ID Message: Please enter no more than 32 characters.\n",
                          "telvar-cli: SHEET: 1 problem; nothing was done\n"}},
        SheetRefusalCase{"CommandsOfABrokenSheet",
                         RunCommands,
                         kPorts + "COM1,A\nCOM1,B\n",
                         {"FILE", "--sheet", "SHEET", "--port", "COM1"},
                         {"SHEET:3: column Port: the port COM1 is named twice"}}),
    [](const auto& info) { return info.param.name; });

// What show prints for a port is its row over the base, and what commands lists is what a write
// of that would send.
TEST_F(FleetVerbTest, ShowAndCommandsPrintWhatThePortWouldGet) {
    // The second row leaves its phone number empty, and the sheet has no Modem Type column, so
    // that value in the output below can only come from the base file.
    WriteSheet("Port,ID Message,Phone Number1\nCOM1,PUMP 1,5550001\n/dev/ttyUSB4,PUMP 4,\n");
    const VerbRun shown = Run(RunShow, {"FILE", "--sheet", "SHEET", "--port", "/dev/ttyUSB4"});
    EXPECT_EQ(shown.status, kExitOk) << shown.err;
    // With a line break on both sides the search matches a complete line, not the tail of a longer
    // name or the start of a longer value.
    EXPECT_NE(shown.out.find("\r\nID Message=PUMP 4\r\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\r\nModem Type=TELVAR-2 (PLC Self-Dialing Modem)\r\n"),
              std::string::npos);

    // The port is typed in lower case and must still find the sheet's COM1 row, whose phone number
    // appears in the listed command.
    const VerbRun listed = Run(RunCommands, {"FILE", "--sheet", "SHEET", "--port", "com1"});
    EXPECT_EQ(listed.status, kExitOk) << listed.err;
    // The listing spells out the command's line ending as the four characters \r\n and then ends
    // its own line with a real newline.
    EXPECT_NE(listed.out.find("AT&Z0=5550001\\r\\n\n"), std::string::npos) << listed.out;
}

// A sheet a spreadsheet saved in a European locale is read, and standard error says how, one
// line each, before anything else.
TEST_F(FleetVerbTest, ASpreadsheetsExportIsReadWithANotice) {
    // The byte E4 followed by a quotation mark is not valid UTF-8, which forces the other
    // encoding. The header separates its columns with semicolons, which leaves the comma free to
    // be the decimal sign in 2,5 s.
    WriteSheet(
        "Port;First Phone #;Send Delay\r\nCOM1;5550001;\"2,5 s\"\r\n"
        "COM2;\"55\xE4\";3 s\r\n");
    const VerbRun shown = Run(RunShow, {"FILE", "--sheet", "SHEET", "--port", "COM1"});
    EXPECT_EQ(shown.status, kExitOk) << shown.err;
    // The heading First Phone # fills the field that show prints as Phone Number1, so a column may
    // go by more than one heading.
    EXPECT_NE(shown.out.find("\r\nPhone Number1=5550001\r\n"), std::string::npos) << shown.out;
    // The value is kept in tenths of a second: 2,5 s becomes 25.
    EXPECT_NE(shown.out.find("\r\nSend Delay=25\r\n"), std::string::npos) << shown.out;
    const std::string sheet = (dir_ / "sheet.csv").string();
    // Compares all of standard error, so the order is fixed, with the encoding notice before the
    // separator notice, and any additional output fails the test.
    EXPECT_EQ(shown.err, "telvar-cli: " + sheet +
                             ": the sheet is not UTF-8; read as Windows-1252\n"
                             "telvar-cli: " +
                             sheet + ": the header holds ';' and no ','; read as ';'-separated\n");
}

// --resume leaves out exactly the ports whose latest row succeeded with the configuration they
// would get now; the others run and each try is reported with that configuration's digest.
TEST_F(FleetVerbTest, ResumeLeavesOutWhatWasWrittenAndReportsTheRest) {
    WriteSheet(
        "Port,ID Message\n/nonexistent/done,A\n/nonexistent/changed,B\n"
        "/nonexistent/failed,C\n/nonexistent/new,D\n");
    // A configuration's digest is the SHA-256 of what show prints for the port. The rows below
    // must carry exactly this value for --resume to recognise the configuration.
    const auto digestOf = [this](const std::string& port) {
        const VerbRun shown = Run(RunShow, {"FILE", "--sheet", "SHEET", "--port", port});
        EXPECT_EQ(shown.status, kExitOk) << shown.err;
        return Sha256Hex(shown.out);
    };
    {
        // The surrounding block destroys the report object before the run below opens the same
        // file to append to it.
        std::string problem;
        auto report = ReportFile::Open(dir_ / "report.csv", problem);
        ASSERT_TRUE(report) << problem;
        // Leaves the row's other fields at their defaults; port, outcome and digest are what this
        // test varies.
        const auto row = [](const std::string& port, bool ok, const std::string& digest) {
            ReportRow reported;
            reported.port = port;
            reported.outcome = ok ? kSucceededOutcome : kFailedOutcome;
            reported.digest = digest;
            return reported;
        };
        // The order of the rows matters, since the latest one for a port decides. done failed and
        // then succeeded, so it is left out; failed did the reverse, so it runs again. changed
        // succeeded with a digest that cannot match, and new has no row. Append's result tests
        // false on success.
        ASSERT_FALSE(
            report->Append(row("/nonexistent/done", false, digestOf("/nonexistent/done"))));
        ASSERT_FALSE(report->Append(row("/nonexistent/done", true, digestOf("/nonexistent/done"))));
        ASSERT_FALSE(report->Append(row("/nonexistent/changed", true, "0123")));
        ASSERT_FALSE(
            report->Append(row("/nonexistent/failed", true, digestOf("/nonexistent/failed"))));
        ASSERT_FALSE(
            report->Append(row("/nonexistent/failed", false, digestOf("/nonexistent/failed"))));
    }

    // The same file serves as the report to resume from and the one to add to, so the new tries
    // land after the five rows above.
    const VerbRun run = Run(RunWrite, {"FILE", "--sheet", "SHEET", "--resume", "REPORT", "--report",
                                       "REPORT", "--retries", "3", "--quiet"});

    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_NE(run.err.find("telvar-cli: /nonexistent/done left out: written with this "
                           "configuration at "),
              std::string::npos)
        << run.err;
    // Searches again from just past the first match: a second hit would mean that more than one
    // port was left out.
    EXPECT_EQ(run.err.find("left out", run.err.find("left out") + 1), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("/nonexistent/done"), std::string::npos) << run.out;
    const ReportReading reading = ReadReport(dir_ / "report.csv");
    ASSERT_FALSE(reading.problem);
    // Five prepared rows and one try for each of the three ports that run. Had --retries 3 applied
    // to a missing device, there would be more rows. The check also has to stop the test, as the
    // loop relies on the size.
    ASSERT_EQ(reading.tries.size(), 8u);  // a missing device is no cause to try again
    std::set<std::string> written;
    // Index 5 is the first row the run itself added.
    for (std::size_t i = 5; i < reading.tries.size(); ++i) {
        const ReportedTry& reported = reading.tries[i];
        written.insert(reported.port);
        EXPECT_EQ(reported.outcome, "failed");
        // A failed try is recorded with the digest of the configuration it was meant to write, not
        // with an empty one.
        EXPECT_EQ(reported.digest, digestOf(reported.port)) << reported.port;
    }
    // Three new rows that name three different ports also prove that no port was tried twice. The
    // set leaves the order of the ports open.
    EXPECT_EQ(written, (std::set<std::string>{"/nonexistent/changed", "/nonexistent/failed",
                                              "/nonexistent/new"}));
}

// A write that succeeded is left out whatever its check could prove; one whose modem held
// something else, or whose configuration has changed since, is written again. An audit leaves
// out what an audit passed, as strictly as it is asked. Only the rows of the same verb count:
// the latest row of another verb leaves nothing out.
TEST(ResumeTest, LeavesOutWhatTheSameVerbDidWithTheSameConfiguration) {
    // The configuration asked about has the digest ab12, so rows with cd34 stand for one that has
    // changed since. The two partly checked audit rows differ only in strict: without it the port
    // is left out, with it the port is audited again. For a write, the same outcome is enough.
    const struct {
        const char* rowVerb;
        const char* outcome;
        const char* digest;
        const char* verb;
        bool strict;
        bool leftOut;
    } cases[] = {
        {"write", "succeeded", "ab12", "write", false, true},
        {"write", "checked", "ab12", "write", false, true},
        {"write", "partly checked", "ab12", "write", false, true},
        {"write", "not checked", "ab12", "write", false, true},
        {"write", "differs", "ab12", "write", false, false},
        {"write", "failed", "ab12", "write", false, false},
        {"write", "checked", "cd34", "write", false, false},
        {"check", "checked", "ab12", "write", false, false},
        {"write", "checked", "ab12", "check", false, false},
        {"write", "succeeded", "ab12", "check", false, false},
        {"check", "checked", "ab12", "check", false, true},
        {"check", "checked", "ab12", "check", true, true},
        {"check", "partly checked", "ab12", "check", false, true},
        {"check", "partly checked", "ab12", "check", true, false},
        {"check", "differs", "ab12", "check", false, false},
        {"check", "failed", "ab12", "check", false, false},
        {"check", "checked", "cd34", "check", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rowVerb) + " " + c.outcome + " " + c.digest + " " + c.verb +
                     (c.strict ? " strict" : ""));
        // With no device behind any COM number, the port's identity depends on its name alone. The
        // same resolver must build the map's key and be passed to WhyLeftOut, or the two
        // identities might not match.
        const PortResolver noDevices = [](int) -> std::optional<std::filesystem::path> {
            return std::nullopt;
        };
        // The row spells the port com2 while the key is made from COM2; the lookup goes by the
        // key.
        const std::map<std::string, ReportedTry> latest = {
            {PortIdentity("COM2", noDevices),
             {2, "2024-05-01T12:34:56Z", "com2", c.outcome, c.digest, c.rowVerb, ""}}};
        const auto why = WhyLeftOut(latest, NamedPort{"COM2", PortName{1, {}, std::nullopt}},
                                    "ab12", c.verb, c.strict, noDevices);
        EXPECT_EQ(why.has_value(), c.leftOut);
    }
}

// A port written as COM5 is the device server's port that dunmere.ini maps COM5 to, and the
// other way round: --resume leaves it out under either name.
TEST_F(FleetVerbTest, ResumeKnowsAPortByWhatItStandsFor) {
    std::ofstream(dir_ / "dunmere.ini") << "[Serial Ports]\r\nCOM5=rfc2217://127.0.0.1:4001\r\n";
    // Without a sheet each port gets the base file unchanged, so this one digest fits whichever
    // name the port is given.
    const VerbRun shown = Run(RunShow, {"FILE"});
    ASSERT_EQ(shown.status, kExitOk) << shown.err;
    const std::pair<std::string, std::string> names[] = {
        {"COM5", "rfc2217://127.0.0.1:4001"},
        {"tcp://127.0.0.1:4001", "com5"},
    };
    for (const auto& [reported, named] : names) {
        SCOPED_TRACE(reported + " / " + named);
        // A row left from the round before stands for the same port and would let this round pass
        // whatever its own row says.
        std::filesystem::remove(dir_ / "report.csv");
        std::string problem;
        auto report = ReportFile::Open(dir_ / "report.csv", problem);
        ASSERT_TRUE(report) << problem;
        ReportRow done;
        done.port = reported;
        done.outcome = kSucceededOutcome;
        done.digest = Sha256Hex(shown.out);
        ASSERT_FALSE(report->Append(done));

        // The only port named is left out, so the run has nothing to open and ends with success.
        const VerbRun run = Run(RunWrite, {"FILE", "--port", named, "--resume", "REPORT"});

        EXPECT_EQ(run.status, kExitOk) << run.err;
        // The message repeats the port as it was typed for this run, not as the report spells it.
        EXPECT_NE(run.err.find(named + " left out: written with this configuration"),
                  std::string::npos)
            << run.err;
    }
}

// A row counts only for the device the port stood for when it was written: COM5 pointed at
// another modem since is that modem's first write.
TEST_F(FleetVerbTest, ResumeWritesAPortAgainThatNowStandsForAnotherDevice) {
    std::ofstream(dir_ / "dunmere.ini") << "[Serial Ports]\r\nCOM5=/nonexistent/modem-b\r\n";
    const VerbRun shown = Run(RunShow, {"FILE"});
    ASSERT_EQ(shown.status, kExitOk) << shown.err;
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/modem-a",
         "COM5 not left out: it stood for /nonexistent/modem-a at report line 2 and now stands "
         "for /nonexistent/modem-b"},
        {"/nonexistent/modem-b", "COM5 left out: written with this configuration"},
    };
    for (const auto& [reportedDevice, said] : cases) {
        SCOPED_TRACE(reportedDevice);
        std::filesystem::remove(dir_ / "report.csv");
        std::string problem;
        auto report = ReportFile::Open(dir_ / "report.csv", problem);
        ASSERT_TRUE(report) << problem;
        ReportRow done;
        done.port = "COM5";
        // Records what COM5 stood for at the time of the write, which the run compares with what
        // the ini file makes of COM5 now.
        done.device = reportedDevice;
        done.outcome = kSucceededOutcome;
        done.digest = Sha256Hex(shown.out);
        ASSERT_FALSE(report->Append(done));

        const VerbRun run = Run(RunWrite, {"FILE", "--port", "COM5", "--resume", "REPORT"});

        // Checks only the message, since the two cases end differently: in the first the port
        // still has to be written, in the second nothing remains to be done.
        EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    }
}

// A run given several ports reads as one however many --resume leaves: the port left to run
// keeps its heading, and the summary counts the ports left out.
TEST_F(FleetVerbTest, ResumeLeavingOnePortStillHeadsItsBlockAndSumsUp) {
    // Two ports are given, one is left out and one runs. If the output were shaped by the ports
    // remaining, it would look like a run for a single port, with no heading or summary.
    WriteSheet("Port,ID Message\n/nonexistent/done,A\n/nonexistent/new,B\n");
    const VerbRun shown = Run(RunShow, {"FILE", "--sheet", "SHEET", "--port", "/nonexistent/done"});
    std::string problem;
    auto report = ReportFile::Open(dir_ / "report.csv", problem);
    ASSERT_TRUE(report) << problem;
    ReportRow done;
    done.port = "/nonexistent/done";
    done.outcome = kSucceededOutcome;
    done.digest = Sha256Hex(shown.out);
    ASSERT_FALSE(report->Append(done));

    const VerbRun run =
        Run(RunWrite, {"FILE", "--sheet", "SHEET", "--resume", "REPORT", "--quiet"});

    // The port that runs names a device that does not exist, so its write fails and so does the
    // whole run.
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_TRUE(run.out.starts_with("==> /nonexistent/new <==\n/nonexistent/new:\n")) << run.out;
    // The counts have to add up to the ports given: 1 left out, 0 written and 1 failed make 2, and
    // the failed port is named at the end.
    EXPECT_TRUE(
        run.out.ends_with("\n\n2 ports: 1 left out, 0 written, 1 failed: /nonexistent/new\n"))
        << run.out;
    // The port's name is put before the message that its own run printed, so that the lines of
    // several ports can be told apart.
    EXPECT_NE(run.err.find("/nonexistent/new: telvar-cli: /nonexistent/new does not exist;"),
              std::string::npos)
        << run.err;
}

// When no port remains, the run counts as a success: standard output stays empty, with no heading
// and no summary, and standard error gives the reason.
TEST_F(FleetVerbTest, NothingToDoWhenEveryPortWasWritten) {
    WriteSheet("Port,ID Message\n/nonexistent/done,A\n");
    const VerbRun shown = Run(RunShow, {"FILE", "--sheet", "SHEET", "--port", "/nonexistent/done"});
    std::string problem;
    auto report = ReportFile::Open(dir_ / "report.csv", problem);
    ReportRow done;
    done.port = "/nonexistent/done";
    done.outcome = kSucceededOutcome;
    // Must be the digest for this port's row of the sheet, ID message included; the digest of the
    // bare base file would not match and the port would be written again.
    done.digest = Sha256Hex(shown.out);
    ASSERT_FALSE(report->Append(done));

    const VerbRun run = Run(RunWrite, {"FILE", "--sheet", "SHEET", "--resume", "REPORT"});

    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("every port was left out; nothing to write"), std::string::npos);
}

}  // namespace
}  // namespace telvar::cli
