#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli_verb.h"

namespace telvar::cli {
namespace {

const std::string kNoConfiguration =
    " holds no TELVAR configuration (no [Modem Settings], [COM Settings], [Self-Dial Settings] "
    "or [RS422/RS485 Settings])\n";

// What the verbs that send or compare make of a file, and what show says of it.
struct InputCase {
    const char* name;
    std::string content;
    int sendingExit;
    std::string sendingSays;  // "FILE" stands for the file's name; found in standard error
    std::string showSays;     // the same for show, which always goes on
};

void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.name;
}

const InputCase kCases[] = {
    {"Sheet", "Port,File,Answer Rings\r\nCOM2,site.tvs,3\r\n", kExitUsage,
     "telvar-cli: FILE" + kNoConfiguration, "telvar-cli: FILE" + kNoConfiguration},
    {"Binary",
     std::string("\x7f"
                 "ELF\x02\x01\x00\x00\xff\xfe[x]\n",
                 14),
     kExitUsage, "telvar-cli: FILE" + kNoConfiguration, "telvar-cli: FILE" + kNoConfiguration},
    {"Utf16", std::string("\xff\xfe[\0M\0o\0d\0e\0m\0 \0S\0e\0t\0t\0i\0n\0g\0s\0]\0\r\0\n\0", 38),
     kExitUsage, "telvar-cli: FILE" + kNoConfiguration, "telvar-cli: FILE" + kNoConfiguration},
    {"Empty", "", kExitUsage, "telvar-cli: FILE" + kNoConfiguration,
     "telvar-cli: FILE" + kNoConfiguration},
    {"HugeInteger", "[Modem Settings]\r\nAnswer Rings=99999999999999999999999\r\n", kExitUsage,
     "telvar-cli: FILE: Answer Rings=99999999999999999999999: Please enter an integer between 1 "
     "and 255. (allowed: 1 to 255)\ntelvar-cli: FILE: nothing was sent\n",
     ""},
    {"UnknownKey", "[Modem Settings]\r\nAnswer Rings=2\r\nAnswer Ring=3\r\n[Other]\r\nx=1\r\n",
     kExitOk, "telvar-cli: FILE:3: unknown key \"Answer Ring\" in [Modem Settings] is ignored\n",
     "telvar-cli: FILE:3: unknown key \"Answer Ring\" in [Modem Settings] is ignored\n"},
};

// Every COM number names a device that does not exist, so no case reaches a real port.
class InputChecksTest : public testing::TestWithParam<InputCase> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("telvar-input-" + std::to_string(::getpid()) + "-" +
                std::to_string(testing::UnitTest::GetInstance()->random_seed()) + GetParam().name);
        std::filesystem::create_directories(dir_);
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", dir_.c_str(), 1);
        std::ofstream(dir_ / "dunmere.ini")
            << "[Serial Ports]\r\nCOM2=/nonexistent/telvar-com2\r\n";
        std::ofstream(File(), std::ios::binary) << GetParam().content;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string File() const { return (dir_ / "input.tvs").string(); }

    // The expected text with the file's name in place of FILE.
    std::string Named(std::string text) const {
        for (std::size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE")) {
            text.replace(at, 4, File());
        }
        return text;
    }

    int Run(std::string_view verb, std::vector<std::string> args) {
        err_.str("");
        out_.str("");
        for (const CliVerb& v : CliVerbs()) {
            if (v.name == verb) {
                return v.run(args, {out_, err_});
            }
        }
        ADD_FAILURE() << "no verb " << verb;
        return -1;
    }

    std::filesystem::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_P(InputChecksTest, SendingVerbsRefuseWhatShowOnlyReports) {
    const InputCase& c = GetParam();
    const std::vector<std::vector<std::string>> sending = {{"write", File(), "--port", "COM2"},
                                                           {"check", File(), "--port", "COM2"},
                                                           {"commands", File()}};
    for (const std::vector<std::string>& args : sending) {
        const int status = Run(args[0], {args.begin() + 1, args.end()});
        EXPECT_NE(err_.str().find(Named(c.sendingSays)), std::string::npos)
            << args[0] << ": " << err_.str();
        if (c.sendingExit == kExitUsage) {
            EXPECT_EQ(status, kExitUsage) << args[0] << ": " << err_.str();
            EXPECT_EQ(out_.str(), "") << args[0];
        } else if (args[0] == "commands") {
            EXPECT_EQ(status, kExitOk) << err_.str();
        }
    }
    EXPECT_EQ(Run("show", {File()}), kExitOk);
    EXPECT_EQ(err_.str(), Named(c.showSays));
    EXPECT_NE(out_.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, InputChecksTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<InputCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace telvar::cli
