#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli_verb.h"

namespace telvar::cli {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, not as an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The example configuration kept with the configuration file tests.
std::filesystem::path PumpStation() {
    const char* data = std::getenv("TELVAR_TEST_DATA");
    const std::filesystem::path cliData = data != nullptr ? data : "data";
    // The variable names the data folder of the command-line tests, so two steps up lead to the
    // parent shared with config: tests/cli/data gives tests/config/data/pump_station.tvs. A
    // trailing slash would use up one of the steps.
    return cliData.parent_path().parent_path() / "config" / "data" / "pump_station.tvs";
}

class VerbShowSaveTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "telvar-cli-XXXXXX");
        // mkdtemp replaces the six X in place, so it needs the string's writable buffer, and the
        // folder's name can be taken only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        ASSERT_TRUE(std::filesystem::is_regular_file(PumpStation())) << PumpStation();
        example_ = Read(PumpStation());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    int Run(std::string_view verb, std::vector<std::string> args) {
        // Going through the table tests the verb's entry in it as well. Output is appended to the
        // streams, so a test that runs a verb twice has to clear them itself. An unknown name
        // fails the test and returns -1.
        for (const CliVerb& v : CliVerbs()) {
            if (v.name == verb) {
                return v.run(args, {out_, err_});
            }
        }
        ADD_FAILURE() << "no verb " << verb;
        return -1;
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
    std::string example_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(VerbShowSaveTest, ShowPrintsWhatSaveWouldWrite) {
    EXPECT_EQ(Run("show", {PumpStation().string()}), kExitOk);
    EXPECT_EQ(out_.str(), example_);
    EXPECT_EQ(err_.str(), "");
}

// Output that the disk refuses is a failed run with the system's reason, not silent success.
TEST_F(VerbShowSaveTest, OutputOnAFullDiskFailsWithItsReason) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const std::vector<std::vector<std::string>> lines = {
        {"show", PumpStation().string()},
        {"commands", PumpStation().string()},
    };
    for (const std::vector<std::string>& line : lines) {
        SCOPED_TRACE(line.front());
        std::ofstream full("/dev/full");
        std::ostringstream err;
        EXPECT_EQ(RunCli(line, {full, err}), kExitFailed);
        EXPECT_EQ(err.str(), "telvar-cli: cannot write the output (No space left on device)\n");
    }
}

// A hand-edited file comes out in the writer's order, with CRLF and the reader's corrections.
TEST_F(VerbShowSaveTest, ShowNormalisesAHandEditedFile) {
    std::string edited = example_;
    for (std::size_t at; (at = edited.find("\r\n")) != std::string::npos;) {
        edited.replace(at, 2, "\n");
    }
    // Lower-case letters and blanks around the = must be accepted, and the value 3 comes out as
    // 10. The count 13 is the length of "Send Delay=20".
    edited.replace(edited.find("Send Delay=20"), 13, "send delay = 3");
    // The comment and the [Extra] section are absent from the expected text: show drops both,
    // unlike a save onto the same file.
    Write(Path("edited.tvs"), "; comment\n[Extra]\nx=1\n" + edited);
    std::string expected = example_;
    expected.replace(expected.find("Send Delay=20"), 13, "Send Delay=10");

    EXPECT_EQ(Run("show", {Path("edited.tvs")}), kExitOk);
    EXPECT_EQ(out_.str(), expected);
}

TEST_F(VerbShowSaveTest, SaveIntoANewFileGivesTheSameBytes) {
    EXPECT_EQ(Run("save", {PumpStation().string(), Path("new.tvs")}), kExitOk);
    EXPECT_EQ(Read(Path("new.tvs")), example_);
    EXPECT_EQ(out_.str() + err_.str(), "");
}

// Saving a file onto itself keeps its other sections; the three rewritten ones move to the end.
TEST_F(VerbShowSaveTest, SaveOntoTheInputKeepsOtherSections) {
    Write(Path("same.tvs"), "[Extra]\r\nx=1\r\n" + example_);
    EXPECT_EQ(Run("save", {Path("same.tvs"), Path("same.tvs")}), kExitOk);
    // The RS422/RS485 section is not one of the three, so it stays behind [Extra], and the
    // expected text is the example turned round at this heading.
    const std::size_t rs485 = example_.find("[RS422/RS485 Settings]");
    EXPECT_EQ(Read(Path("same.tvs")),
              "[Extra]\r\nx=1\r\n" + example_.substr(rs485) + example_.substr(0, rs485));
}

// Open takes a name that does not exist as every default; show does the same and says so.
TEST_F(VerbShowSaveTest, ShowOfAMissingFileShowsTheDefaults) {
    Write(Path("empty.tvs"), "[Modem Settings]\r\n");
    ASSERT_EQ(Run("show", {Path("empty.tvs")}), kExitOk);
    const std::string defaults = out_.str();
    out_.str("");
    ASSERT_EQ(err_.str(), "");

    EXPECT_EQ(Run("show", {Path("absent.tvs")}), kExitOk);
    EXPECT_EQ(out_.str(), defaults);
    EXPECT_EQ(err_.str(),
              "telvar-cli: " + Path("absent.tvs") + " does not exist; showing the defaults\n");
    EXPECT_FALSE(std::filesystem::exists(Path("absent.tvs")));
}

TEST_F(VerbShowSaveTest, ShowRefusesAFileItMayNotRead) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    Write(Path("locked.tvs"), example_);
    // Deleting the file needs rights on the folder, not on the file, so TearDown can still remove
    // it.
    std::filesystem::permissions(Path("locked.tvs"), std::filesystem::perms::none);
    EXPECT_EQ(Run("show", {Path("locked.tvs")}), kExitUsage);
    EXPECT_EQ(out_.str(), "");
    EXPECT_TRUE(err_.str().starts_with("telvar-cli: Could not open the configuration file "))
        << err_.str();
}

// args is a function because the cases are built when the tests are registered, before SetUp has
// made the folder it receives. PrintTo makes a failing case appear by its name.
struct ErrorCase {
    const char* name;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
    std::string verb;
    std::function<std::vector<std::string>(const std::filesystem::path&)> args;
    int exitStatus;
    std::string errorStart;
};

class VerbErrorTest : public VerbShowSaveTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(VerbErrorTest, ReportsInOneLine) {
    const ErrorCase& c = GetParam();
    std::filesystem::create_directory(folder_ / "dir.tvs");
    ASSERT_EQ(::mkfifo(Path("pipe.tvs").c_str(), 0600), 0);
    // Serves as the target of failed saves and, in one case, as a regular file used like a folder.
    // The last check of the test expects this content untouched.
    Write(Path("out.tvs"), "[Keep]\r\n");
    EXPECT_EQ(Run(c.verb, c.args(folder_)), c.exitStatus);
    EXPECT_EQ(out_.str(), "");
    const std::string error = err_.str();
    EXPECT_TRUE(error.starts_with(c.errorStart)) << error;
    // Errors followed by the usage text span several lines and are exempt. For the rest the first
    // line feed must be the last character. An empty message would pass here, since npos equals
    // size() - 1 at size 0, but the prefix check above catches it.
    if (c.exitStatus != kExitUsage || error.find("usage:") == std::string::npos) {
        EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    }
    EXPECT_EQ(Read(Path("out.tvs")), "[Keep]\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, VerbErrorTest,
    testing::Values(
        ErrorCase{"ShowWithoutFile", "show",
                  [](const std::filesystem::path&) { return std::vector<std::string>{}; },
                  kExitUsage, "telvar-cli: show takes one configuration file\nusage:"},
        ErrorCase{
            "ShowFolder", "show",
            [](const std::filesystem::path& f) { return std::vector{(f / "dir.tvs").string()}; },
            kExitUsage, "telvar-cli: Could not open the configuration file "},
        ErrorCase{
            "ShowPipe", "show",
            [](const std::filesystem::path& f) { return std::vector{(f / "pipe.tvs").string()}; },
            kExitUsage, "telvar-cli: Could not open the configuration file "},
        ErrorCase{"ShowBelowAFile", "show",
                  [](const std::filesystem::path& f) {
                      return std::vector{(f / "out.tvs" / "x.tvs").string()};
                  },
                  kExitUsage, "telvar-cli: Could not open the configuration file "},
        ErrorCase{
            "SaveOneArgument", "save",
            [](const std::filesystem::path& f) { return std::vector{(f / "out.tvs").string()}; },
            kExitUsage, "telvar-cli: save takes an input and an output configuration file\nusage:"},
        ErrorCase{"SaveMissingInputLeavesOutput", "save",
                  [](const std::filesystem::path& f) {
                      // For save an absent input is an error, so the defaults do not replace what
                      // the output file holds.
                      return std::vector{(f / "absent.tvs").string(), (f / "out.tvs").string()};
                  },
                  kExitUsage, "telvar-cli: "},
        ErrorCase{"SaveUnreadableInput", "save",
                  [](const std::filesystem::path& f) {
                      return std::vector{(f / "dir.tvs").string(), (f / "out.tvs").string()};
                  },
                  kExitUsage, "telvar-cli: Could not open the configuration file "},
        ErrorCase{"SaveIntoMissingFolder", "save",
                  [](const std::filesystem::path& f) {
                      // The input is good in this case and the next, so the failure lies with the
                      // output and the status is kExitFailed, not kExitUsage.
                      return std::vector{PumpStation().string(), (f / "no/x.tvs").string()};
                  },
                  kExitFailed, "telvar-cli: Could not save the configuration to "},
        ErrorCase{"SaveOntoFolder", "save",
                  [](const std::filesystem::path& f) {
                      return std::vector{PumpStation().string(), (f / "dir.tvs").string()};
                  },
                  kExitFailed, "telvar-cli: Could not save the configuration to "}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace
}  // namespace telvar::cli
