// Any int a configuration file can load goes out without overflow: the AT lines carry the number
// as it is (the modem answers ERROR to what it cannot take), and every record field is clamped
// into its width so that each record keeps the length the microcontroller expects.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "modem/write/write_commands.h"

namespace telvar {
namespace {

struct ExtremeCase {
    const char* name;
    std::function<void(Configuration&)> set;
    const char* optionsLine;     // the modem options line of the command block
    const char* selfDialFields;  // the "S" record of TELVAR-2 without its sum
};

void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

// Record lengths with their sums: "I" and "K" a length byte and 32 text bytes, "S" three words
// and six bytes, "C" five bytes.
constexpr std::size_t kTextRecordLength = 1 + 2 + 64 + 2;
constexpr std::size_t kSelfDialRecordLength = 1 + 12 + 12 + 2;
constexpr std::size_t kRs485RecordLength = 1 + 10 + 2;

class ExtremeValuesTest : public testing::TestWithParam<ExtremeCase> {
protected:
    ExtremeValuesTest() {
        app.modem.powerSave = 1;
        app.selfDial.ackMessage = "OK";
        GetParam().set(app);
    }
    Configuration app;
};

TEST_P(ExtremeValuesTest, EveryTypeFormAndFirmwareSendsWellFormedLines) {
    for (const ModemType modemType : {kTelvar1, kTelvar2, kTelvar3}) {
        for (const int form : {1, 2}) {
            for (const int firmware : {0, 0x0105, 0x0106}) {
                SCOPED_TRACE(testing::Message() << "type " << modemType << ", form " << form
                                                << ", firmware " << firmware);
                app.modemType = modemType;
                app.selfDialFirmwareVersion = firmware;
                const std::vector<std::string> lines = WriteCommands(app, form);
                ASSERT_GE(lines.size(), 9u);
                EXPECT_EQ(lines[5], GetParam().optionsLine);
                for (std::size_t i = 1; i < 9; ++i) {
                    EXPECT_TRUE(lines[i].ends_with("\r\n")) << lines[i];
                }
                if (modemType == kTelvar2) {
                    ASSERT_EQ(lines.size(), 13u);
                    EXPECT_EQ(lines[9].size(), kTextRecordLength);
                    EXPECT_EQ(lines[10].size(), kTextRecordLength);
                    ASSERT_EQ(lines[11].size(), kSelfDialRecordLength);
                    EXPECT_EQ(lines[11].substr(0, kSelfDialRecordLength - 2),
                              GetParam().selfDialFields);
                } else if (modemType == kTelvar3) {
                    ASSERT_EQ(lines.size(), 10u);
                    EXPECT_EQ(lines[9].size(), kRs485RecordLength);
                }
            }
        }
    }
}

// The factory's delays and counts, self-dial off, no identification, 9600 bit/s, 8N1.
constexpr const char* kFactoryFields = "S0014001404B0000200000200";

INSTANTIATE_TEST_SUITE_P(
    Fields, ExtremeValuesTest,
    testing::Values(
        ExtremeCase{"AnswerRingsMin", [](Configuration& a) { a.modem.answerRings = INT_MIN; },
                    "AT&D0&K3S0=-2147483648S24=30\r\n", kFactoryFields},
        ExtremeCase{"AnswerRingsMax", [](Configuration& a) { a.modem.answerRings = INT_MAX; },
                    "AT&D0&K3S0=2147483647S24=30\r\n", kFactoryFields},
        ExtremeCase{"PowerSaveTimeMin", [](Configuration& a) { a.modem.powerSaveTime = INT_MIN; },
                    "AT&D0&K3S0=1S24=-10737418235\r\n", kFactoryFields},
        ExtremeCase{"PowerSaveTimeMax", [](Configuration& a) { a.modem.powerSaveTime = INT_MAX; },
                    "AT&D0&K3S0=1S24=10737418240\r\n", kFactoryFields},
        ExtremeCase{"DelaysAndCountsMin",
                    [](Configuration& a) {
                        SelfDialSettings& s = a.selfDial;
                        s.sendDelay = s.resendDelay = s.retryDelay = INT_MIN;
                        s.resendCount = s.retryCount = INT_MIN;
                    },
                    "AT&D0&K3S0=1S24=30\r\n", "S000000000000000000000200"},
        ExtremeCase{"DelaysAndCountsMax",
                    [](Configuration& a) {
                        SelfDialSettings& s = a.selfDial;
                        s.sendDelay = s.resendDelay = s.retryDelay = INT_MAX;
                        s.resendCount = s.retryCount = INT_MAX;
                    },
                    "AT&D0&K3S0=1S24=30\r\n", "SFFFFFFFFFFFFFFFF00000200"},
        ExtremeCase{"RatesAndDeviceMin",
                    [](Configuration& a) {
                        a.com.baudRate = a.com.device = INT_MIN;
                        a.modem.speed = a.modem.maxSpeed = INT_MIN;
                    },
                    "AT&D0&K3S0=1S24=30\r\n", kFactoryFields},
        ExtremeCase{"RatesAndDeviceMax",
                    [](Configuration& a) {
                        a.com.baudRate = a.com.device = INT_MAX;
                        a.modem.speed = a.modem.maxSpeed = INT_MAX;
                    },
                    "AT&D0&K3S0=1S24=30\r\n", kFactoryFields}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar
