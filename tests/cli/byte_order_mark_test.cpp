// A UTF-8 byte-order mark, as Windows editors write one, in front of every kind of text the
// program reads: each reads the same with it as without it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "config/byte_order_mark.h"
#include "config/dunmere_ini.h"
#include "config/tvs_reader.h"
#include "provisioning/batch_report.h"
#include "provisioning/port_list.h"
#include "serial/com_port_map.h"

namespace telvar::cli {
namespace {

namespace fs = std::filesystem;

// One kind of file with the reader that takes it. Each reader has its own result type, so read
// boils it down to a string and one test body serves them all.
struct BomCase {
    const char* label;
    const char* fileName;
    std::string content;
    // What the program makes of the file, as one text.
    std::function<std::string(const fs::path& file)> read;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label where it would otherwise
// dump the struct's bytes.
void PrintTo(const BomCase& c, std::ostream* os) {
    *os << c.label;
}

class ByteOrderMarkTest : public testing::TestWithParam<BomCase> {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable string and
        // holds the real folder name afterwards.
        std::string pattern = testing::TempDir() + "bom-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string ReadWith(const std::string& prefix) const {
        const fs::path file = folder_ / GetParam().fileName;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before read opens it. Opening truncates, so a second call replaces the first
        // content.
        std::ofstream(file, std::ios::binary) << prefix << GetParam().content;
        return GetParam().read(file);
    }

    fs::path folder_;
};

TEST_P(ByteOrderMarkTest, IsSkipped) {
    // The run without the mark shows that the expected text is right by itself; a failure of the
    // next line alone then points to the mark.
    EXPECT_EQ(ReadWith(""), GetParam().expected);
    EXPECT_EQ(ReadWith(std::string(kUtf8ByteOrderMark)), GetParam().expected);
}

std::string IniCom1(const fs::path& file) {
    // The lambda stands in for the search for the ini file. A port without an entry gives "none",
    // which differs from the expected path.
    return IniConfiguredPaths([file] { return std::optional<fs::path>(file); })("COM1")
        .value_or("none")
        .string();
}

std::string TvsAnswerRings(const fs::path& file) {
    Configuration configuration;
    const OpenResult opened = OpenConfiguration(configuration, file);
    // A failed open returns its error text, so the mismatch in the test output tells why.
    return opened.ok ? std::to_string(configuration.modem.answerRings) : opened.error;
}

std::string FirstListedPort(const fs::path& file) {
    const PortListResult listed = ReadPortList(file);
    if (listed.problem) {
        return *listed.problem;
    }
    // The mark touches the first line of the file, so the first port is the one it could spoil.
    return listed.ports.empty() ? "none" : listed.ports.front().name;
}

std::string FirstReportedPort(const fs::path& file) {
    const ReportReading reading = ReadReport(file);
    if (reading.problem) {
        return *reading.problem;
    }
    // Here the first line is the column header; the port comes out right only if the rows after it
    // are still read.
    return reading.tries.empty() ? "none" : reading.tries.front().port;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ByteOrderMarkTest,
    testing::Values(
        BomCase{"DunmereIni", "dunmere.ini", "[Serial Ports]\r\nCOM1=/dev/ttyUSB3\r\n", IniCom1,
                "/dev/ttyUSB3"},
        BomCase{"Configuration", "site.tvs", "[Modem Settings]\r\nAnswer Rings=4\r\n",
                TvsAnswerRings, "4"},
        BomCase{"PortList", "ports.txt", "COM3\nCOM4\n", FirstListedPort, "COM3"},
        BomCase{"Report", "report.csv",
                "Time,Port,Device,Modem,Firmware,Microcontroller,Outcome,Message,Differences,"
                "Not Checked,Seconds,Configuration SHA-256,Try,Verb\r\n"
                "2027-01-04T05:00:00Z,COM2,/dev/ttyUSB0,TELVAR-2,,,succeeded,,,,12,ab,1,write\r\n",
                FirstReportedPort, "COM2"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace telvar::cli
