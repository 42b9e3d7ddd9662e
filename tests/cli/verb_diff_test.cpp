#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_verb.h"
#include "fleet_verb_fixture.h"

namespace telvar::cli {
namespace {

namespace fs = std::filesystem;

// The files every case may name, relative to the folder the cases run in, so that the sides are
// printed as a user would have typed them.
const std::pair<const char*, const char*> kFiles[] = {
    {"a.tvs",
     "[Modem Settings]\r\nDescription=Pump 4\r\nModem Type=TELVAR-2 (PLC Self-Dialing Modem)\r\n"
     "[Self-Dial Settings]\r\nSend Delay=30\r\nPhone Number1=5551234\r\n"},
    {"b.tvs",
     "[Modem Settings]\r\nDescription=Pump 5\r\nModem Type=TELVAR-2 (PLC Self-Dialing Modem)\r\n"
     "[Self-Dial Settings]\r\nSend Delay=25\r\nPhone Number1=5551234\r\n"},
    // a.tvs as a hand would edit it: other order and case, LF, a comment.
    {"edited.tvs",
     "; pump 4\n[self-dial settings]\nPhone Number1=5551234\nsend delay = 30\n"
     "[Modem Settings]\nModem Type=TELVAR-2 (PLC Self-Dialing Modem)\nDescription=Pump 4\n"},
    // Open corrects a delay below the least the page takes to that least.
    {"short.tvs", "[Self-Dial Settings]\r\nSend Delay=3\r\n"},
    {"least.tvs", "[Self-Dial Settings]\r\nSend Delay=10\r\n"},
    {"s.csv", "Port,File,Send Delay,Phone Number1\nCOM2,a.tvs,25,\nCOM3,b.tvs,,5550003\n"},
    {"t.csv", "Port,File\nCOM2,b.tvs\n"},
    {"plain.csv", "Port,Description\nCOM4,Pump 4\n"},
};

struct DiffCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string errStart;  // the start of standard error
};

void PrintTo(const DiffCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture's COM names stand for devices that do not exist, whatever this machine has.
class VerbDiffTest : public FleetVerbTest, public testing::WithParamInterface<DiffCase> {
protected:
    void SetUp() override {
        FleetVerbTest::SetUp();
        fs::create_directories(dir_ / "dir.tvs");
        for (const auto& [name, text] : kFiles) {
            std::ofstream(dir_ / name, std::ios::binary) << text;
        }
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        FleetVerbTest::TearDown();
    }

    fs::path previous_;
};

TEST_P(VerbDiffTest, PrintsEachSettingHeldOtherwise) {
    const DiffCase& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunDiff(c.args, {out, err}), c.status);
    EXPECT_EQ(out.str(), c.out);
    if (c.errStart.empty()) {
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_TRUE(err.str().starts_with(c.errStart)) << err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, VerbDiffTest,
    testing::Values(
        DiffCase{"SameFile", {"a.tvs", "a.tvs"}, kExitOk, "", ""},
        DiffCase{"TwoFiles",
                 {"a.tvs", "b.tvs"},
                 kExitFailed,
                 "Description: a.tvs \"Pump 4\", b.tvs \"Pump 5\"\n"
                 "Send ID Delay: a.tvs 3 s, b.tvs 2.5 s\n",
                 ""},
        DiffCase{"SidesInTheOrderGiven",
                 {"b.tvs", "a.tvs"},
                 kExitFailed,
                 "Description: b.tvs \"Pump 5\", a.tvs \"Pump 4\"\n"
                 "Send ID Delay: b.tvs 2.5 s, a.tvs 3 s\n",
                 ""},
        DiffCase{"HandEditedFileAsOpenLoadsIt", {"a.tvs", "edited.tvs"}, kExitOk, "", ""},
        DiffCase{"CorrectedValueAsOpenLoadsIt", {"short.tvs", "least.tvs"}, kExitOk, "", ""},
        DiffCase{"FileAndRow",
                 {"a.tvs", "--sheet", "s.csv", "--port", "COM2"},
                 kExitFailed,
                 "Send ID Delay: a.tvs 3 s, s.csv[COM2] 2.5 s\n",
                 ""},
        DiffCase{"RowAndFileWithEqualsSigns",
                 {"--sheet=s.csv", "--port=COM2", "a.tvs"},
                 kExitFailed,
                 "Send ID Delay: s.csv[COM2] 2.5 s, a.tvs 3 s\n",
                 ""},
        DiffCase{"TwoRowsOfOneSheet",
                 {"--sheet", "s.csv", "--port", "COM2", "--port", "COM3"},
                 kExitFailed,
                 "Description: s.csv[COM2] \"Pump 4\", s.csv[COM3] \"Pump 5\"\n"
                 "First Phone #: s.csv[COM2] \"5551234\", s.csv[COM3] \"5550003\"\n",
                 ""},
        DiffCase{"RowsOfTwoSheets",
                 {"--sheet", "t.csv", "--port", "COM2", "--sheet", "s.csv", "--port", "COM3"},
                 kExitFailed,
                 "First Phone #: t.csv[COM2] \"5551234\", s.csv[COM3] \"5550003\"\n",
                 ""},
        DiffCase{"RowOnABase",
                 {"--sheet", "plain.csv", "--base", "b.tvs", "--port", "COM4", "a.tvs"},
                 kExitFailed,
                 "Send ID Delay: plain.csv[COM4] 2.5 s, a.tvs 3 s\n",
                 ""},
        DiffCase{"SecondRowKeepsTheBase",
                 {"--sheet", "plain.csv", "--port", "COM4", "--base", "a.tvs", "--port", "COM4"},
                 kExitOk,
                 "",
                 ""},
        DiffCase{"MissingFileIsNoDefaults",
                 {"a.tvs", "absent.tvs"},
                 kExitUsage,
                 "",
                 "telvar-cli: absent.tvs: no such file; diff compares what files hold and does "
                 "not take a missing one for the defaults\n"},
        DiffCase{"Folder",
                 {"dir.tvs", "a.tvs"},
                 kExitUsage,
                 "",
                 "telvar-cli: Could not open the configuration file "},
        DiffCase{"OneSide",
                 {"a.tvs"},
                 kExitUsage,
                 "",
                 "telvar-cli: diff compares two configurations, not 1\nusage:"},
        DiffCase{"ThreeSides",
                 {"a.tvs", "b.tvs", "--sheet", "s.csv", "--port", "COM2"},
                 kExitUsage,
                 "",
                 "telvar-cli: diff compares two configurations, not 3\nusage:"},
        DiffCase{"PortWithoutSheet",
                 {"a.tvs", "--port", "COM2", "b.tvs"},
                 kExitUsage,
                 "",
                 "telvar-cli: --port takes a row of a sheet: give --sheet before it\nusage:"},
        DiffCase{"SheetWithoutPort",
                 {"a.tvs", "--sheet", "s.csv"},
                 kExitUsage,
                 "",
                 "telvar-cli: --sheet s.csv needs --port to choose the row\nusage:"},
        DiffCase{"BaseWithoutSheet",
                 {"a.tvs", "--base", "b.tvs"},
                 kExitUsage,
                 "",
                 "telvar-cli: --base names the file a sheet's rows stand on: give --sheet "
                 "before it\nusage:"},
        DiffCase{"BaseTwice",
                 {"a.tvs", "--sheet", "plain.csv", "--base", "a.tvs", "--base", "b.tvs"},
                 kExitUsage,
                 "",
                 "telvar-cli: --base given twice for one row\nusage:"},
        DiffCase{"EmptyPort",
                 {"a.tvs", "--sheet", "s.csv", "--port", ""},
                 kExitUsage,
                 "",
                 "telvar-cli: --port needs "},
        DiffCase{"RowTheSheetLacks",
                 {"a.tvs", "--sheet", "s.csv", "--port", "COM9"},
                 kExitUsage,
                 "",
                 "telvar-cli: s.csv has no row for COM9\n"},
        DiffCase{"RowWithoutFileOrBase",
                 {"a.tvs", "--sheet", "plain.csv", "--port", "COM4"},
                 kExitUsage,
                 "",
                 "plain.csv:2: column File: no file given, and no base file\n"},
        DiffCase{"MissingBase",
                 {"a.tvs", "--sheet", "plain.csv", "--base", "absent.tvs", "--port", "COM4"},
                 kExitUsage,
                 "",
                 "telvar-cli: absent.tvs: no such file\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::cli
