#include <gtest/gtest.h>

#include <string>

#include "link/line_settings.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

struct ComCase {
    const char* label;
    ComSettings com;
    std::uint8_t portIndex;
    std::uint32_t baudRate;
    std::uint8_t parity;
    std::uint8_t dataBits;
    std::uint8_t stopBits;
    std::int32_t flowControl;
};

void PrintTo(const ComCase& c, std::ostream* os) {
    *os << c.label;
}

ComSettings Com(int device, int baud, int parity, int dataBits, int stopBits, int flow) {
    return ComSettings{device,
                       baud,
                       static_cast<Parity>(parity),
                       static_cast<DataBits>(dataBits),
                       static_cast<StopBits>(stopBits),
                       static_cast<FlowControl>(flow)};
}

class LineSettingsFromComTest : public testing::TestWithParam<ComCase> {};

TEST_P(LineSettingsFromComTest, TranslatesEachListIndex) {
    const ComCase& c = GetParam();
    const COXSerialCommConfig settings = LineSettingsFromCom(c.com);
    EXPECT_EQ(settings.portIndex, c.portIndex);
    EXPECT_EQ(settings.baudRate, c.baudRate);
    EXPECT_EQ(settings.parity, c.parity);
    EXPECT_EQ(settings.dataBits, c.dataBits);
    EXPECT_EQ(settings.stopBits, c.stopBits);
    EXPECT_EQ(settings.flowControl, c.flowControl);
    // The queue sizes and time-outs are never the caller's to change.
    EXPECT_EQ(settings.readTimeoutMs, 5000u);
    EXPECT_EQ(settings.writeTimeoutMs, 5000u);
    EXPECT_EQ(settings.receiveQueueSize, 4096u);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LineSettingsFromComTest,
    testing::Values(
        ComCase{"Factory", ComSettings{}, 0, 9600, kParityNone, 8, kOneStopBit, kFlowHardware},
        ComCase{"Even7Two", Com(2, 1200, 0, 0, 1, 0), 2, 1200, kParityEven, 7, kTwoStopBits,
                kFlowNone},
        ComCase{"Odd", Com(8, 300, 1, 1, 0, 2), 8, 300, kParityOdd, 8, kOneStopBit, kFlowXonXoff},
        ComCase{"Mark", Com(0, 115200, 3, 1, 0, 1), 0, 115200, kParityMark, 8, kOneStopBit,
                kFlowHardware},
        ComCase{"Space", Com(4, 33600, 4, 1, 0, 0), 4, 33600, kParitySpace, 8, kOneStopBit,
                kFlowNone},
        ComCase{"UnknownTextsTakeTheFallbacks", Com(0, 9600, 5, 2, 2, 3), 0, 9600, kParityEven, 8,
                kOneStopBit, kFlowNone},
        ComCase{"NegativeIndexesTakeTheFallbacks", Com(1, 9600, -1, -1, -1, -1), 1, 9600,
                kParityEven, 8, kOneStopBit, kFlowNone},
        ComCase{"DeviceOutOfRangeNamesNoPort", Com(-1, 9600, 2, 1, 0, 0), 255, 9600, kParityNone, 8,
                kOneStopBit, kFlowNone}),
    [](const auto& info) { return std::string(info.param.label); });

// The codes follow the entries' places in the page's lists: the entry the user saw at an index
// names the code that index gives.
TEST(LineSettingsFromComTest, CodesFollowTheListsTheUserSees) {
    struct Entry {
        ValueList list;
        int index;
        const char* text;
    };
    for (const Entry& e :
         {Entry{kParityList, 0, "Even"}, Entry{kParityList, 1, "Odd"},
          Entry{kParityList, 2, "None"}, Entry{kParityList, 3, "Mark"},
          Entry{kParityList, 4, "Space"}, Entry{kDataBitsList, 0, "7"},
          Entry{kDataBitsList, 1, "8"}, Entry{kStopBitsList, 0, "1"}, Entry{kStopBitsList, 1, "2"},
          Entry{kFlowControlList, 0, "None"}, Entry{kFlowControlList, 1, "Hardware (RTS/CTS)"},
          Entry{kFlowControlList, 2, "Software (Xon/Xoff)"}}) {
        EXPECT_EQ(ListText(e.list, e.index), e.text) << e.list.firstStringId << ":" << e.index;
    }
    // No list has an entry beyond those the codes cover.
    EXPECT_EQ(ListText(kParityList, 5), "");
    EXPECT_EQ(ListText(kDataBitsList, 2), "");
    EXPECT_EQ(ListText(kStopBitsList, 2), "");
    EXPECT_EQ(ListText(kFlowControlList, 3), "");
}

TEST(MicrocontrollerLineTest, IsNineSixHundredEightNoneOneWithoutFlowControl) {
    for (int device : {0, 5, 8}) {
        const COXSerialCommConfig settings = MicrocontrollerLine(device);
        EXPECT_EQ(settings.portIndex, device);
        EXPECT_EQ(settings.baudRate, 9600u);
        EXPECT_EQ(settings.dataBits, 8);
        EXPECT_EQ(settings.parity, kParityNone);
        EXPECT_EQ(settings.stopBits, kOneStopBit);
        EXPECT_EQ(settings.flowControl, kFlowNone);
    }
}

}  // namespace
}  // namespace telvar
