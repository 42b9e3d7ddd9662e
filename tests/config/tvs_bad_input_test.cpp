#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <ostream>

#include <random>
#include <string>

#include "app/modem_wizard_app.h"
#include "config/file_io.h"
#include "config/tvs_reader.h"
#include "temp_folder.h"
#include "wizard_files.h"

namespace telvar {
namespace {

using test::TempFolder;
using test::WriteBytes;

std::string Noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string bytes;
    bytes.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        bytes += piece;
    }
    return bytes;
}

std::string ManyNames(const char* before, const char* after, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += before + std::to_string(i) + after;
    }
    return bytes;
}

struct Shape {
    const char* name;
    friend void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }
    std::function<std::string()> bytes;
};

class TvsBadInputTest : public testing::TestWithParam<Shape> {
protected:
    TempFolder folder_;
};

// Whatever the bytes, the file loads, and what it does not hold takes the format's defaults.
TEST_P(TvsBadInputTest, LoadsTheDefaults) {
    const std::filesystem::path file = folder_ / "bad.tvs";
    WriteBytes(file, GetParam().bytes());
    CModemWizardApp app;
    const OpenResult result = test::OpenInWizard(app, file);
    ASSERT_TRUE(result.ok) << result.error;

    CModemWizardApp defaults;
    ASSERT_TRUE(test::OpenInWizard(defaults, folder_ / "absent.tvs").ok);
    EXPECT_EQ(app.description, defaults.description);
    EXPECT_EQ(app.ModemType(), defaults.ModemType());
    EXPECT_EQ(app.comSetup.committed, defaults.comSetup.committed);
    EXPECT_EQ(app.modemSetup.committed, defaults.modemSetup.committed);
    EXPECT_EQ(app.selfdialSetup.committed, defaults.selfdialSetup.committed);
    EXPECT_EQ(app.rs485Setup.committed, defaults.rs485Setup.committed);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TvsBadInputTest,
    testing::Values(
        Shape{"BinaryNoise", [] { return Noise(1 << 20, 1); }},
        Shape{"NulBytes", [] { return std::string(1 << 20, '\0'); }},
        Shape{"NulInsideSectionName",
              [] { return std::string("[Modem\0Settings]\r\nModem Type=x", 30); }},
        Shape{"OneLineWithoutEnd", [] { return std::string(4 << 20, 'x'); }},
        Shape{"OpenBracketsWithoutEnd", [] { return std::string(1 << 20, '['); }},
        Shape{"EqualsSignsOnly", [] { return std::string(1 << 20, '='); }},
        Shape{"LineEndsOnly", [] { return Repeat("\r\n\n\r", 1 << 20); }},
        Shape{"Bom",
              [] { return std::string("\xEF\xBB\xBF[Modem Settings]\r\nModem Type=x\r\n"); }},
        Shape{"ManySections", [] { return ManyNames("[S", "]\n", 200000); }},
        Shape{"ManyKeysInAnUnknownSection",
              [] { return "[Other]\n" + ManyNames("K", "=v\n", 200000); }},
        Shape{"ManyDuplicateSections", [] { return Repeat("[COM Settings]\r\n", 200000); }},
        Shape{"UnknownSectionsAndKeys",
              [] { return std::string("[modem]\r\nModemType=TELVAR-2\r\n[COM]\r\nBaud=1\r\n"); }}),
    [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

class TvsLargeInputTest : public testing::Test {
protected:
    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "large.tvs";
    CModemWizardApp app_;
};

// Keys after very long lines, or behind thousands of other keys, are still found.
TEST_F(TvsLargeInputTest, KeysBehindLongLinesAndManyKeysAreFound) {
    WriteBytes(file_, "[Modem Settings]\r\nDescription=" + std::string(1 << 20, 'd') + "\r\n" +
                          ManyNames("Key", "=1\r\n", 100000) +
                          "Modem Type=TELVAR-3 (Modem with RS485 Port)\r\n[COM Settings]\r\n" +
                          std::string(1 << 20, 'x') + "\r\nBaud Rate=2400");
    ASSERT_TRUE(test::OpenInWizard(app_, file_).ok);
    EXPECT_EQ(app_.description, std::string(1023, 'd'));
    EXPECT_EQ(app_.ModemType(), kTelvar3);
    EXPECT_EQ(app_.comSetup.committed.baudRate, 2400);
}

struct RefusedCase {
    const char* name;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(const std::filesystem::path&)> make;
    std::string reason;
};

class TvsRefusedInputTest : public testing::TestWithParam<RefusedCase> {
protected:
    TempFolder folder_;
};

// Neither a FIFO (which would block a reader) nor a huge file is read; both are reported.
TEST_P(TvsRefusedInputTest, ReportedWithoutReading) {
    const std::filesystem::path file = folder_ / "special.tvs";
    GetParam().make(file);
    CModemWizardApp app;
    const OpenResult result = test::OpenInWizard(app, file);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error,
              "Could not open the configuration file " + file.string() + ": " + GetParam().reason);
    EXPECT_EQ(app.currentFileName, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, TvsRefusedInputTest,
    testing::Values(RefusedCase{"Fifo",
                                [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                                "Not a regular file"},
                    RefusedCase{"Folder",
                                [](const auto& p) { std::filesystem::create_directory(p); },
                                "Is a directory"},
                    RefusedCase{"LargerThanAnyConfiguration",
                                [](const auto& p) {
                                    WriteBytes(p, "");
                                    std::filesystem::resize_file(p, kMaxProfileFileSize + 1);
                                },
                                "File too large"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace telvar
