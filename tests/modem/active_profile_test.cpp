#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "modem/active_profile.h"

namespace telvar {
namespace {

struct ProfileCase {
    const char* name;
    std::string listing;
    std::optional<ActiveProfile> profile;
};

ActiveProfile Profile(std::map<std::string, int> commands, std::map<int, int> registers,
                      std::optional<ReportedModulation> modulation = std::nullopt) {
    return {std::move(commands), std::move(registers), std::move(modulation)};
}

const ProfileCase kProfiles[] = {
    {"AsTheSimulatorListsIt",
     "\r\nACTIVE PROFILE:\r\nE1 L1 &C1 &D0 &K3 \\N3 %C1 %E1\r\nS00:002 S24:015\r\n"
     "+MS:V34,1,300,9600\r\n\r\nTELEPHONE NUMBERS:\r\n0=5551234    1=\r\n\r\nOK\r\n",
     Profile(
         {{"E", 1}, {"L", 1}, {"&C", 1}, {"&D", 0}, {"&K", 3}, {"\\N", 3}, {"%C", 1}, {"%E", 1}},
         {{0, 2}, {24, 15}}, ReportedModulation{"V34", 1, 300, 9600})},
    // The stored profiles after it hold other values, which are not the modem's settings now.
    {"StoredProfilesAfterIt",
     "ACTIVE PROFILE:\r\nB0 E1 T V1 &K3 &Y0\r\nS00:000 S01:000\r\n\r\n"
     "STORED PROFILE 0:\r\nB0 E0 &K0\r\nS00:005\r\n",
     Profile({{"B", 0}, {"E", 1}, {"V", 1}, {"&K", 3}, {"&Y", 0}}, {{0, 0}, {1, 0}})},
    {"NextHeadingWithoutBlankLine", "ACTIVE PROFILE:\nE0\nSTORED PROFILE 0:\nE1\n",
     Profile({{"E", 0}}, {})},
    {"BlankLineUnderTheHeading", "ACTIVE PROFILE:\r\n\r\nE0 &K4\r\n\r\nX\r\n",
     Profile({{"E", 0}, {"&K", 4}}, {})},
    {"EntriesOnTheHeadingsLine", "ACTIVE PROFILE: E0 S07:060\r\n", Profile({{"E", 0}}, {{7, 60}})},
    {"ModulationWithBlanks", "ACTIVE PROFILE:\r\nE1\r\n+MS: V34, 0, 9600, 9600\r\n",
     Profile({{"E", 1}}, {}, ReportedModulation{"V34", 0, 9600, 9600})},
    // Other forms are no entries; of one listed twice the first counts.
    {"OtherFormsLeftOut", "ACTIVE PROFILE:\r\ne1 S0 S:1 E &K SX:001 E1 E0 S24:005 S24:010\r\n",
     Profile({{"E", 1}}, {{24, 5}})},
    {"NoBlock", "OK\r\n", std::nullopt},
    {"Nothing", "", std::nullopt},
};

class ActiveProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ActiveProfileTest, TakesTheEntriesOfTheActiveProfileOnly) {
    EXPECT_EQ(ParseActiveProfile(GetParam().listing), GetParam().profile);
}

INSTANTIATE_TEST_SUITE_P(Listings, ActiveProfileTest, ::testing::ValuesIn(kProfiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar
