#include "modem/rs485_record.h"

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
        {"documented example", {1, 1, 0}, Com9600_8N1, "C01011602001A"},
        {"4 wire RS422", {0, 0, 0}, Com9600_8N1, "C03001602001B"},
        {"4 wire RS485", {2, 0, 1}, Com9600_8N1, "C02021602001C"},
        {"port disabled is still sent", {3, 0, 0}, Com9600_8N1, "C000016020018"},
        {"master and end station", {3, 1, 1}, Com9600_8N1, "C00031602001B"},
        {"only the lowest bit of a station flag counts", {3, 2, 3}, Com9600_8N1, "C00021602001A"},
        {"mode outside the list passes unchanged", {9, 0, 0}, Com9600_8N1, "C090016020021"},
        {"mode beyond a byte is clamped", {300, 0, 0}, Com9600_8N1, "CFF0016020017"},
        {"negative mode is clamped", {-1, 0, 0}, Com9600_8N1, "C000016020018"},
        {"line codes from the COM page",
         {3, 1, 1},
         [](ComSettings& com) {
             com.baudRate = 57600;
             com.dataBits = 0;  // "7"
             com.parity = 4;    // "Space"
             com.stopBits = 1;  // "2"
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
