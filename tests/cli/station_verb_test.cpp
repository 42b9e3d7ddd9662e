#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_verb.h"
#include "provisioning/batch_report.h"
#include "station_display.h"
#include "temp_folder.h"

namespace telvar::cli {
namespace {

const std::chrono::system_clock::time_point kNoon =
    std::chrono::sys_days{std::chrono::year{2027} / 1 / 4} + std::chrono::hours{12};

// Every station that cannot start is refused before it watches anything: status 2 and the
// problem on standard error, nothing on standard output.
TEST(StationVerbTest, RefusesWhatCannotStart) {
    test::TempFolder folder;
    test::WriteBytes(folder / "base.tvs",
                     "[Modem Settings]\r\nModem Type=TELVAR-1 (Industrial Modem)\r\n");
    test::WriteBytes(folder / "sheet.csv", "ID Message\r\nSTATION 1\r\n");
    test::WriteBytes(folder / "bad.csv", "Colour\r\nred\r\n");
    test::WriteBytes(folder / "batch.csv", ReportHeaderLine());
    const std::string base = (folder / "base.tvs").string();
    const std::string sheet = (folder / "sheet.csv").string();
    const std::string report = (folder / "report.csv").string();
    const std::string watch = folder.path().string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"no sheet", {base, "--report", report}, "--sheet is required"},
        {"no report", {base, "--sheet", sheet}, "--report is required"},
        {"a print without labels",
         {base, "--sheet", sheet, "--report", report, "--print", "QL"},
         "--print prints the labels: give --labels DIR too"},
        {"no modem at all",
         {base, "--sheet", sheet, "--report", report, "--once", "0"},
         "--once takes a number of modems from 1"},
        {"a check of another kind",
         {base, "--sheet", sheet, "--report", report, "--check=loose"},
         "--check takes no value but 'strict', not 'loose'"},
        {"a port that is none",
         {base, "--sheet", sheet, "--report", report, "--port", "rfc2217://host"},
         "the TCP port is missing"},
        {"a cable named twice",
         {base, "--sheet", sheet, "--report", report, "--port", "/dev/ttyUSB7", "--port",
          "/dev/ttyUSB7"},
         "/dev/ttyUSB7"},
        {"a missing base",
         {(folder / "none.tvs").string(), "--sheet", sheet, "--report", report, "--watch", watch},
         "none.tvs: no such file"},
        {"a missing label folder",
         {base, "--sheet", sheet, "--report", report, "--watch", watch, "--labels",
          (folder / "labels").string()},
         "labels: no such folder"},
        {"a watched folder that is a file",
         {base, "--sheet", sheet, "--report", report, "--watch", base},
         "base.tvs: not a folder"},
        {"a sheet with problems",
         {base, "--sheet", (folder / "bad.csv").string(), "--report", report, "--watch", watch},
         "1 problem; nothing was done"},
        {"a batch's report",
         {base, "--sheet", sheet, "--report", (folder / "batch.csv").string(), "--watch", watch},
         "not a station's report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        std::vector<std::string> args = {"station"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunCli(args, {out, err}), kExitUsage);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.problem), std::string::npos) << err.str();
    }
    EXPECT_FALSE(std::filesystem::exists(report));
}

StationEvent Done() {
    StationEvent event;
    event.kind = StationEventKind::kDone;
    event.time = kNoon;
    event.benchPort = "usb-A";
    event.line = 7;
    event.station = "STATION 7";
    event.outcome = "checked";
    return event;
}

// On a terminal the bench's lines are drawn over the last ones, cut to the width, and a modem
// done rings the bell; elsewhere each event is a line, or a JSON object.
TEST(StationVerbTest, ShowsTheBenchAsTheOutputAllows) {
    std::ostringstream live;
    StationDisplay terminal(live, StationView::kLive, 21);
    terminal.Show({"usb-A: waiting for a modem", "0 done"});
    terminal.Event(Done());
    terminal.Show({"usb-A: checked", "1 done"});
    EXPECT_EQ(live.str(),
              "usb-A: waiting for a\n0 done\n\a\x1b[F\x1b[2K\x1b[F\x1b[2Kusb-A: checked\n1 done\n");

    std::ostringstream lines;
    StationDisplay log(lines, StationView::kEvents);
    log.Show({"usb-A: waiting for a modem"});
    log.Event(Done());
    EXPECT_EQ(lines.str(), "usb-A: STATION 7: checked - unplug\n");

    std::ostringstream json;
    StationDisplay jig(json, StationView::kJson);
    jig.Event(Done());
    EXPECT_EQ(json.str().substr(0, 52), R"({"event":"done","time":"2027-01-04T12:00:00Z","bench)");
}

TEST(StationVerbTest, CutsLinesToTheTerminalByCharacters) {
    EXPECT_EQ(CutToWidth("STATION 7: writing\u2026 12 s left", 19), "STATION 7: writing\u2026");
    EXPECT_EQ(CutToWidth("short", 19), "short");
    EXPECT_EQ(CutToWidth("\u00e9\u00e9\u00e9", 2), "\u00e9\u00e9");
}

}  // namespace
}  // namespace telvar::cli
