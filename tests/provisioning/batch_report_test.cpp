/*
 * Checks the CSV report of provisioning runs in both directions: a row becomes one quoted line
 * appended to a file, and a file is read back as a list of tries. Row builds the sample that the
 * tests vary, and the fixture gives each file test a fresh folder and report path. Many tests
 * compare the whole file, so that unwanted changes show as well. The cases cover files that are
 * new, empty, cut short, without the Verb column or no report at all, and the separation of batch
 * and station reports.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "provisioning/batch_report.h"
#include "provisioning/csv_table.h"
#include "temp_folder.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

// Has thirteen columns; kHeader repeats them in the same order and adds Verb as the fourteenth.
constexpr std::string_view kLegacyHeader =
    "\"Time\",\"Port\",\"Device\",\"Modem\",\"Firmware\",\"Microcontroller\",\"Outcome\","
    "\"Message\",\"Differences\",\"Not Checked\",\"Seconds\",\"Configuration SHA-256\","
    "\"Try\"\r\n";
// Written out in full and not taken from ReportHeaderLine, so a change to the header fails a test
// instead of changing the expectation with it.
constexpr std::string_view kHeader =
    "\"Time\",\"Port\",\"Device\",\"Modem\",\"Firmware\",\"Microcontroller\",\"Outcome\","
    "\"Message\",\"Differences\",\"Not Checked\",\"Seconds\",\"Configuration SHA-256\","
    "\"Try\",\"Verb\"\r\n";
// A row as reports wrote them before rows named their verb.
constexpr std::string_view kLegacyRow =
    "\"2024-05-01T12:34:56Z\",\"COM3\",\"/dev/pts/7\",\"TELVAR-1\",\"\",\"\",\"succeeded\","
    "\"General Purpose Modem Configuration Loaded\",\"\",\"\",\"10.6\",\"d3\",\"1\"\r\n";

// The verb is left at its default, which comes out as "write"; a test of another verb sets it
// itself.
ReportRow Row(std::string port, bool succeeded, std::string digest, int attempt = 1) {
    ReportRow row;
    // 1714566896 seconds after the start of 1970 is 2024-05-01T12:34:56Z, the text expected in the
    // Time column.
    row.time = std::chrono::system_clock::time_point{} + std::chrono::seconds{1714566896};
    row.port = std::move(port);
    row.device = "/dev/pts/7";
    row.modem = "TELVAR-2";
    row.firmware = "V3.21 TELVAR 33600 INDUSTRIAL Rev 1";
    row.microcontroller = "V1.06";
    row.outcome = succeeded ? kSucceededOutcome : kFailedOutcome;
    // The inner line break becomes a space and the one at the end is dropped, which keeps the row
    // on one line of the file.
    row.message = "Self-Dialing Modem Configuration Loaded.\nMicrocontroller version: V1.06\n";
    row.differences = "ID Message [ID Message]: configuration \"PUMP 7\", modem \"PUMP 8\"";
    row.notChecked = "User String (the user's own command)";
    // Seconds are written with one decimal: 17649 ms gives 17.6.
    row.duration = milliseconds{17649};
    row.digest = std::move(digest);
    row.attempt = attempt;
    return row;
}

TEST(ReportLineTest, OneQuotedLineWithEveryFieldOnIt) {
    EXPECT_EQ(ReportHeaderLine(), kHeader);
    EXPECT_EQ(ReportLine(Row("COM2", true, "ab12")),
              "\"2024-05-01T12:34:56Z\",\"COM2\",\"/dev/pts/7\",\"TELVAR-2\","
              "\"V3.21 TELVAR 33600 INDUSTRIAL Rev 1\",\"V1.06\",\"succeeded\","
              "\"Self-Dialing Modem Configuration Loaded. Microcontroller version: V1.06\","
              "\"ID Message [ID Message]: configuration \"\"PUMP 7\"\", modem \"\"PUMP 8\"\"\","
              "\"User String (the user's own command)\",\"17.6\",\"ab12\",\"1\",\"write\"\r\n");
    ReportRow failed = Row("/dev/ttyUSB0", false, "", 3);
    // The quotes come out doubled, and the comma stays inside the quoted field and starts no new
    // column.
    failed.message = "ERROR(1): \"x\", y";
    EXPECT_NE(ReportLine(failed).find(",\"failed\",\"ERROR(1): \"\"x\"\", y\","),
              std::string::npos);
}

// Cells that a spreadsheet program would run as formulas, and texts that merely look like what
// the report makes of them.
struct CellCase {
    const char* label;
    std::string text;
    // This is the value after the CSV quoting is undone, with the guarding apostrophe still in
    // front.
    std::string cell;  // as the CSV field holds it
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.label;
}

class ReportCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(ReportCellTest, IsWrittenAsTextAndReadBackAsItWas) {
    ReportRow row = Row(GetParam().text, true, "d1");
    row.device = GetParam().text;
    row.message = GetParam().text;
    // The header is records[0] and the row records[1], whose fields count from 0 at Time.
    const CsvTable table = ParseCsv(std::string(kHeader) + ReportLine(row));
    ASSERT_FALSE(table.problem);
    ASSERT_EQ(table.records.size(), 2u);
    const std::vector<std::string>& fields = table.records[1].fields;
    EXPECT_EQ(fields[1], GetParam().cell);  // Port
    EXPECT_EQ(fields[2], GetParam().cell);  // Device
    EXPECT_EQ(fields[7], GetParam().cell);  // Message
    // CellText takes the guard off again, which gives a reader the port's real name.
    EXPECT_EQ(CellText(fields[1]), GetParam().text);
}

// A text that starts with =, +, -, @ or a tab gets an apostrophe in front. So does one where
// apostrophes lead up to such a character: '=1 becomes ''=1, because if it were left alone,
// reading would strip its own apostrophe and give =1. The text 'quoted' needs nothing, as a plain
// letter follows its apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Cells, ReportCellTest,
    ::testing::Values(CellCase{"Equals", "=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
                      CellCase{"Plus", "+1-555", "'+1-555"}, CellCase{"Minus", "-2+3", "'-2+3"},
                      CellCase{"At", "@SUM(A1)", "'@SUM(A1)"}, CellCase{"Tab", "\t=1", "'\t=1"},
                      CellCase{"Plain", "COM3", "COM3"}, CellCase{"MinusInside", "a-b", "a-b"},
                      CellCase{"QuoteAlone", "'quoted'", "'quoted'"},
                      CellCase{"QuoteBeforeAFormula", "'=1", "''=1"},
                      CellCase{"TwoQuotesBeforeAFormula", "''@x", "'''@x"}),
    [](const auto& info) { return std::string(info.param.label); });

// What --resume goes by comes back as the row had it, quoted cells and the device included.
TEST(ReportReadBackTest, QuotedCellsAndTheDeviceReadBackAsWritten) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "report.csv";
    // Port and device both start with a guarded character, so the file holds '=COM2 and
    // '-/dev/odd, and reading has to remove the apostrophes.
    ReportRow row = Row("=COM2", true, "d1");
    row.device = "-/dev/odd";
    test::WriteBytes(path, ReportHeaderLine() + ReportLine(row));
    const ReportReading reading = ReadReport(path);
    ASSERT_FALSE(reading.problem) << *reading.problem;
    ASSERT_EQ(reading.tries.size(), 1u);
    EXPECT_EQ(reading.tries[0].port, "=COM2");
    EXPECT_EQ(reading.tries[0].device, "-/dev/odd");
}

class ReportFileTest : public ::testing::Test {
protected:
    std::unique_ptr<ReportFile> Open() {
        std::string problem;
        auto report = ReportFile::Open(path, problem);
        // Not an ASSERT, since a fatal assertion can only be used in a function that returns void.
        EXPECT_TRUE(report) << problem;
        return report;
    }

    // Has to stay above path, whose initializer uses it: members are initialized in the order of
    // their declaration.
    test::TempFolder folder;
    std::filesystem::path path = folder / "report.csv";
};

// The header comes once, when the file is new; every run appends below it.
TEST_F(ReportFileTest, AppendsRowsUnderOneHeader) {
    // The ReportFile is a temporary that ends with this statement, so the next Open meets an
    // existing file. Append returns a problem if there was one, so false means the row was
    // written.
    ASSERT_FALSE(Open()->Append(Row("COM1", false, "d1")));
    auto second = Open();
    ASSERT_FALSE(second->Append(Row("COM1", true, "d1", 2)));
    EXPECT_EQ(test::ReadBytes(path), std::string(kHeader) + ReportLine(Row("COM1", false, "d1")) +
                                         ReportLine(Row("COM1", true, "d1", 2)));
}

TEST_F(ReportFileTest, AnEmptyFileGetsTheHeader) {
    // The file exists but has no header to recognise, so it must count as new and not be refused
    // as something else.
    test::WriteBytes(path, "");
    ASSERT_FALSE(Open()->Append(Row("COM1", true, "d")));
    EXPECT_TRUE(test::ReadBytes(path).starts_with(kHeader));
}

// A row cut short (the machine went down mid-write) is dropped rather than joined to the next.
TEST_F(ReportFileTest, ARowCutShortIsDropped) {
    const std::string whole = std::string(kHeader) + ReportLine(Row("COM1", true, "d1"));
    // The missing line end marks the last row as unfinished. If it were left in place, the COM2
    // row would continue on the same line.
    test::WriteBytes(path, whole + "\"2024-05-01T12:3");
    ASSERT_FALSE(Open()->Append(Row("COM2", true, "d2")));
    EXPECT_EQ(test::ReadBytes(path), whole + ReportLine(Row("COM2", true, "d2")));
}

// Lowers the limit on the size of files this process writes while it lasts; a write past it
// comes back short instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // The signal is ignored in the initializer, before the body lowers the limit, because the
    // default action of SIGXFSZ ends the process.
    explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        // Only the soft limit changes. A process may raise that again up to the hard limit, while
        // a lowered hard limit takes privileges to restore.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the steps in reverse: the limit goes back while the signal is still ignored, so no
    // write meets the low limit with the default action in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }
    // A copy would restore the limit and the handler a second time, perhaps while the original is
    // still meant to hold them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*signal_)(int);
};

// A row the disk takes only part of is taken back, so the next row starts on a line of its own.
TEST_F(ReportFileTest, ARowWrittenInPartIsTakenBack) {
    auto report = Open();
    const std::string header = test::ReadBytes(path);
    {
        // Leaves room for the first 10 bytes of the row and no more. The limit covers the whole
        // process, and the braces end it before the next append.
        const FileSizeLimit limit(header.size() + 10);
        const auto problem = report->Append(Row("COM1", true, "d1"));
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find("cannot write the report"), std::string::npos) << *problem;
    }
    EXPECT_EQ(test::ReadBytes(path), header);
    // The same open report is used again, so the failed append must leave it ready to write right
    // after the header.
    ASSERT_FALSE(report->Append(Row("COM2", true, "d2")));
    EXPECT_EQ(test::ReadBytes(path), header + ReportLine(Row("COM2", true, "d2")));
}

// A file of something else is never appended to or cut.
TEST_F(ReportFileTest, RefusesAFileThatIsNoReport) {
    // The last line has no line end, just like a row cut short, so the file must be recognised as
    // foreign before any such tail is removed.
    test::WriteBytes(path, "my notes\nno line end");
    std::string problem;
    EXPECT_FALSE(ReportFile::Open(path, problem));
    EXPECT_EQ(problem, path.string() +
                           ": not a report of telvar-cli; name a new file or the report of an "
                           "earlier run");
    EXPECT_EQ(test::ReadBytes(path), "my notes\nno line end");
    EXPECT_FALSE(ReportFile::Open(folder / "no" / "such.csv", problem));
    EXPECT_NE(problem.find("cannot write the report"), std::string::npos) << problem;
}

// A FIFO by the report's name is refused at once, for writing and for --resume alike.
TEST_F(ReportFileTest, FifoIsRefusedNotWaitedOn) {
    // Opening a FIFO normally blocks until its other end is opened, which nobody does here, so
    // without a check the test would hang and not fail.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string problem;
    EXPECT_FALSE(ReportFile::Open(path, problem));
    EXPECT_EQ(problem, path.string() + ": cannot write the report (not a regular file)");
    const ReportReading reading = ReadReport(path);
    ASSERT_TRUE(reading.problem);
    EXPECT_NE(reading.problem->find("cannot read the report"), std::string::npos)
        << *reading.problem;
}

// A batch's report from before the Verb column takes the audits that follow it: its header gets
// the column, its rows stay as they were and read as writes.
TEST_F(ReportFileTest, AnOlderReportGetsTheVerbColumnAndKeepsItsRows) {
    test::WriteBytes(path, std::string(kLegacyHeader) + std::string(kLegacyRow));
    ReportRow audit = Row("COM3", true, "d3");
    audit.outcome = "checked";
    audit.verb = "check";
    ASSERT_FALSE(Open()->Append(audit));
    // The old row keeps its 13 fields under a header of 14, so reading has to accept the shorter
    // row and supply "write" for the verb.
    EXPECT_EQ(test::ReadBytes(path),
              std::string(kHeader) + std::string(kLegacyRow) + ReportLine(audit));

    const ReportReading reading = ReadReport(path);
    ASSERT_FALSE(reading.problem) << *reading.problem;
    ASSERT_EQ(reading.tries.size(), 2u);
    EXPECT_EQ(reading.tries[0].verb, "write");
    EXPECT_EQ(reading.tries[0].digest, "d3");
    EXPECT_EQ(reading.tries[1].verb, "check");
    EXPECT_EQ(reading.tries[1].outcome, "checked");
}

TEST_F(ReportFileTest, AnOlderReportReadsAsWrites) {
    test::WriteBytes(path, std::string(kLegacyHeader) + std::string(kLegacyRow));
    const ReportReading reading = ReadReport(path);
    ASSERT_FALSE(reading.problem) << *reading.problem;
    ASSERT_EQ(reading.tries.size(), 1u);
    EXPECT_EQ(reading.tries[0].verb, "write");
    EXPECT_EQ(reading.tries[0].outcome, "succeeded");
    // Reading alone leaves the old header as it is; the column is added when the report is opened
    // for appending.
    EXPECT_EQ(test::ReadBytes(path), std::string(kLegacyHeader) + std::string(kLegacyRow));
}

TEST_F(ReportFileTest, ReadsBackTheTriesInFileOrder) {
    auto report = Open();
    ASSERT_FALSE(report->Append(Row("COM1", false, "d1")));
    ASSERT_FALSE(report->Append(Row("com1", true, "d1", 2)));
    ASSERT_FALSE(report->Append(Row("/dev/ttyUSB0", true, "d2")));
    report.reset();
    // A last line without its line end is no row.
    test::WriteBytes(path, test::ReadBytes(path) + "\"2024\",\"/dev/ttyUSB0\",\"half");

    const ReportReading reading = ReadReport(path);
    ASSERT_FALSE(reading.problem) << *reading.problem;
    ASSERT_EQ(reading.tries.size(), 3u);
    EXPECT_EQ(reading.tries[1].line, 3);
    EXPECT_EQ(reading.tries[1].port, "com1");
    EXPECT_EQ(reading.tries[1].outcome, "succeeded");
    EXPECT_EQ(reading.tries[1].digest, "d1");
    EXPECT_EQ(reading.tries[1].time, "2024-05-01T12:34:56Z");

    const auto latest = LatestTries(reading.tries, [](std::string_view port) {
        return port == "com1" ? std::string("COM1") : std::string(port);
    });
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest.at("COM1").line, 3);
    EXPECT_EQ(latest.at("/dev/ttyUSB0").digest, "d2");
}

struct ReadingCase {
    const char* name;
    std::string content;  // empty: no file
    bool exists;
    const char* problem;  // a part of it, or nullptr
};

// A missing file is no problem and only reports that it does not exist, whereas foreign or
// malformed content exists and carries a problem.
const ReadingCase kReadings[] = {
    {"Missing", "", false, nullptr},
    {"NotAReport", "a,b\n1,2\n", true, "r.csv:1: not a report of telvar-cli"},
    // What follows the header of something else is not read.
    {"NotAReportMalformedLater", "a,b\n\"x\"y\n", true, "r.csv:1: not a report of telvar-cli"},
    {"Malformed", std::string(kHeader) + "\"x\"y\n", true, "malformed CSV"},
};

class ReportReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReportReadingTest, SaysWhyAReportCannotBeGoneBy) {
    const test::TempFolder folder;
    const ReadingCase& c = GetParam();
    if (!c.content.empty()) {
        test::WriteBytes(folder / "r.csv", c.content);
    }
    const ReportReading reading = ReadReport(folder / "r.csv");
    EXPECT_EQ(reading.exists, c.exists);
    EXPECT_TRUE(reading.tries.empty());
    if (c.problem == nullptr) {
        EXPECT_FALSE(reading.problem);
    } else {
        ASSERT_TRUE(reading.problem);
        EXPECT_NE(reading.problem->find(c.problem), std::string::npos) << *reading.problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReportReadingTest, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// A station's report: the batch's columns in their order, then the station's; read back with
// the sheet line and the row key, and kept apart from a batch's report.
TEST_F(ReportFileTest, AStationsRowsCarryTheirLineBenchPortSerialAndKey) {
    const std::string header = ReportHeaderLine(ReportKind::kStation);
    // Cutting two characters removes the "\r\n" of the batch header, so the station's four columns
    // continue the same line and the batch columns keep their positions.
    EXPECT_EQ(header, std::string(kHeader).substr(0, kHeader.size() - 2) +
                          ",\"Line\",\"Bench Port\",\"USB Serial\",\"Row Key\"\r\n");
    std::string problem;
    auto report = ReportFile::Open(path, problem, ReportKind::kStation);
    ASSERT_TRUE(report) << problem;
    ReportRow row = Row("/dev/serial/by-id/usb-A", true, "d1");
    row.outcome = "checked";
    row.station = StationColumns{7, "usb-A", "A10KZP3B", "7-d1-20240501T123456Z"};
    ASSERT_FALSE(report->Append(row));
    report.reset();
    // The match starts at the verb, left at its default, and so shows that the station's columns
    // follow it directly.
    EXPECT_TRUE(test::ReadBytes(path).ends_with(
        ",\"write\",\"7\",\"usb-A\",\"A10KZP3B\",\"7-d1-20240501T123456Z\"\r\n"));
    const ReportReading reading = ReadReport(path);
    ASSERT_FALSE(reading.problem) << *reading.problem;
    ASSERT_EQ(reading.tries.size(), 1u);
    EXPECT_EQ(reading.tries[0].sheetLine, 7);
    EXPECT_EQ(reading.tries[0].rowKey, "7-d1-20240501T123456Z");
    EXPECT_EQ(reading.tries[0].outcome, "checked");

    // Each kind refuses the other's file, so rows with and without the station's columns do not
    // mix under one header.
    EXPECT_FALSE(ReportFile::Open(path, problem, ReportKind::kBatch));
    EXPECT_NE(problem.find("not a report of telvar-cli"), std::string::npos) << problem;
    const auto batch = folder / "batch.csv";
    // The header line alone is enough here, since it is what tells the two kinds apart.
    test::WriteBytes(batch, std::string(kHeader));
    EXPECT_FALSE(ReportFile::Open(batch, problem, ReportKind::kStation));
    EXPECT_NE(problem.find("not a station's report"), std::string::npos) << problem;
}

}  // namespace
}  // namespace telvar
