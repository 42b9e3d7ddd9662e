#include "modem/write/rs485_record.h"

#include <gtest/gtest.h>

#include <string>

namespace telvar {
namespace {

struct Rs485Case {
    const char* name;
    Rs485Settings rs485;
    void (*changeCom)(ComSettings&);
    std::string expected;
};

void Com9600_8N1(ComSettings&) {}

TEST(BuildRS485Record, SendsModeStationsConstantAndLineCodes) {
    const Rs485Case cases[] = {
        {"documented example", {Rs485Mode::kTwoWireRs485, 1, 0}, Com9600_8N1, "C01011602001A"},
        {"4 wire RS422", {Rs485Mode::kFourWireRs422, 0, 0}, Com9600_8N1, "C03001602001B"},
        {"4 wire RS485", {Rs485Mode::kFourWireRs485, 0, 1}, Com9600_8N1, "C02021602001C"},
        {"port disabled is still sent", {Rs485Mode::kDisabled, 0, 0}, Com9600_8N1, "C000016020018"},
        {"master and end station", {Rs485Mode::kDisabled, 1, 1}, Com9600_8N1, "C00031602001B"},
        {"mode outside the list passes unchanged",
         {static_cast<Rs485Mode>(9), 0, 0},
         Com9600_8N1,
         "C090016020021"},
        {"mode beyond a byte is clamped",
         {static_cast<Rs485Mode>(300), 0, 0},
         Com9600_8N1,
         "CFF0016020017"},
        {"negative mode is clamped",
         {static_cast<Rs485Mode>(-1), 0, 0},
         Com9600_8N1,
         "C000016020018"},
        {"line codes from the COM page",
         {Rs485Mode::kDisabled, 1, 1},
         [](ComSettings& com) {
             com.baudRate = 57600;
             com.dataBits = DataBits::kSeven;  // "7"
             com.parity = Parity::kSpace;      // "Space"
             com.stopBits = StopBits::kTwo;    // "2"
         },
         "C000316060E2D"},
    };
    for (const Rs485Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComSettings com;
        c.changeCom(com);
        const std::string record = BuildRS485Record(c.rs485, com);
        EXPECT_EQ(record, c.expected);
        EXPECT_EQ(record.size(), kRs485RecordLength);
    }
}

}  // namespace
}  // namespace telvar
