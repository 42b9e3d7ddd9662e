#include <gtest/gtest.h>

#include "pages/countries.h"
#include "pages/value_lists.h"
#include "res/string_table.h"

namespace telvar {
namespace {

TEST(StringTable, NumberedRangesHaveTheirTexts) {
    for (int id = 23210; id <= 23225; ++id) {
        EXPECT_FALSE(LoadString(id).empty()) << id;
    }
    for (int id = 57344; id <= 57351; ++id) {
        EXPECT_FALSE(LoadString(id).empty()) << id;
    }
    EXPECT_EQ(LoadString(57344), "TORVEX TELVAR Wizard");
    EXPECT_EQ(LoadString(23223), "%1:\nI/O Error !");
}

TEST(StringTable, NumbersWithoutTextGiveEmpty) {
    for (int id : {0, 23209, 23236, 23259, 23262, 23268, 23274, 57352}) {
        EXPECT_TRUE(LoadString(id).empty()) << id;
    }
}

struct ListCase {
    ValueList list;
    std::vector<std::string_view> texts;
};

TEST(ValueLists, EachListHoldsItsTextsInOrder) {
    const ListCase cases[] = {
        {kBooleanList, {"FALSE", "TRUE"}},
        {kDetectSpeedList, {"Auto Detect Speed", "Fixed Speed"}},
        {kDialOrderList,
         {"First Number Only", "Alternate between 1st and 2nd", "Second number after retries"}},
        {kSpeedList,
         {"300", "1200", "2400", "4800", "9600", "14400", "19200", "28800", "33600", "38400",
          "57600", "115200"}},
        {kParityList, {"Even", "Odd", "None", "Mark", "Space"}},
        {kFlowControlList, {"None", "Hardware (RTS/CTS)", "Software (Xon/Xoff)"}},
        {kStopBitsList, {"1", "2"}},
        {kDataBitsList, {"7", "8"}},
        {kModemTypeList,
         {"TELVAR-1 (Industrial Modem)", "TELVAR-2 (PLC Self-Dialing Modem)",
          "TELVAR-3 (Modem with RS485 Port)"}},
        {kRs485ModeList,
         {"4 Wire RS422", "2 Wire RS485", "4 Wire RS485", "RS422/RS485 Port Disabled"}},
    };
    for (const ListCase& c : cases) {
        ASSERT_EQ(static_cast<std::size_t>(c.list.count), c.texts.size());
        for (int i = 0; i < c.list.count; ++i) {
            EXPECT_EQ(ListText(c.list, i), c.texts[static_cast<std::size_t>(i)]);
            EXPECT_EQ(FindListIndex(c.list, c.texts[static_cast<std::size_t>(i)], -7), i);
        }
        EXPECT_EQ(ListText(c.list, -1), "");
        EXPECT_EQ(ListText(c.list, c.list.count), "");
    }
}

TEST(ValueLists, MatchingIsExactElseFallback) {
    EXPECT_EQ(FindListIndex(kParityList, "none", 2), 2);
    EXPECT_EQ(FindListIndex(kParityList, "Odd", 2), 1);
    EXPECT_EQ(FindListIndex(kBooleanList, "true", 1), 1);
    EXPECT_EQ(FindListIndex(kBooleanList, "true", 0), 0);
    EXPECT_EQ(FindListIndex(kBooleanList, "TRUE ", 0), 0);
    EXPECT_EQ(FindListIndex(kDetectSpeedList, "TRUE", 0), 0);
    // "None" stands in two lists; each list finds its own entry.
    EXPECT_EQ(FindListIndex(kFlowControlList, "None", 1), 0);
}

TEST(Countries, SixtyOneNamesSpelledAsStored) {
    EXPECT_EQ(kCountries.size(), 61u);
    EXPECT_EQ(kCountries.front(), "Austria");
    EXPECT_EQ(kCountries.back(), "East Timor");
    EXPECT_NE(std::find(kCountries.begin(), kCountries.end(), "Columbia"), kCountries.end());
    EXPECT_NE(std::find(kCountries.begin(), kCountries.end(), "Phillipines"), kCountries.end());
    EXPECT_NE(std::find(kCountries.begin(), kCountries.end(), kFactoryCountry), kCountries.end());
}

}  // namespace
}  // namespace telvar
