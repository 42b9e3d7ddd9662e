/*
 * Checks how the text a modem answers to "AT&V" is turned into four separate readings: the active
 * profile, phone numbers 1 and 2, and stored profile 0. Each reading holds either a value or the
 * reason why nothing was read. The small helpers build expected readings, a table pairs answers
 * with them, and one parameterized test runs ReadProfileListing over the table. A second test
 * feeds the same answers marked as cut off and expects all four readings to be refused, so a new
 * row is tested both ways.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "modem/listing/profile_listing.h"

namespace telvar {
namespace {

using ProfileReading = SettingReading<ActiveProfile>;
using NumberReading = SettingReading<std::string>;

// Commands are keyed by their letter together with its prefix, registers by their number. "E1 &K3
// S00:001" is therefore written as {{"E", 1}, {"&K", 3}}, {{0, 1}}. Both are maps, so the order in
// which a modem prints its settings plays no part in the comparison.
ProfileReading Profile(std::map<std::string, int> commands, std::map<int, int> registers = {},
                       std::optional<ReportedModulation> modulation = std::nullopt) {
    // The braces fill the profile by position: commands, registers, modulation. A change to the
    // order of those members has to be followed here.
    return ProfileReading::Read({std::move(commands), std::move(registers), std::move(modulation)});
}

// The reason is part of what a row expects. An answer with nothing but "OK" gives kNotListed, a
// profile that contradicts itself gives kUncertainForm, and an empty answer gives kNoAnswer.
ProfileReading NoProfile(Unread why) {
    return ProfileReading::Not(why);
}

// An empty string is a number that was read: a slot printed as "1=" with nothing behind it is
// expected as Number(""), which is not the same as a slot that is missing from the listing.
NumberReading Number(std::string number) {
    return NumberReading::Read(std::move(number));
}

// The default reason fits listings that have no number section and no line starting with slot 0,
// so such rows can leave their numbers out.
NumberReading NoNumber(Unread why = Unread::kNotListed) {
    return NumberReading::Not(why);
}

// Listings written for these tests in the layouts modems print, one trait a row.
struct ListingCase {
    // Also becomes part of the test's name, so it has to be unique in the table and may hold only
    // letters, digits and underscores.
    const char* name;
    // The raw text as it comes from the modem, with echo, line ends and final result where the
    // layout has them. Some rows leave these out on purpose, as the reader must cope without them.
    std::string answer;
    // Register values are decimal even with leading zeros: "S07:060" is expected as 60 and
    // "S02:043" as 43. Only a trailing H makes them hexadecimal, so "S27:40H" is expected as 0x40.
    ProfileReading profile;
    // Slot "0=" of the listing is number 1 and slot "1=" is number 2. Slots 2 and 3 appear in some
    // answers but have no reading here.
    NumberReading number1 = NoNumber();
    NumberReading number2 = NoNumber();
    // A row whose answer holds a profile 0 has to state it even when the row is about something
    // else, since this default is compared too.
    ProfileReading stored = NoProfile(Unread::kNotListed);  // profile 0
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListingCase. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.name;
}

// Two kinds of doubt are kept apart. An entry in a form that is not understood is dropped alone:
// of "S24:005 S14:AA" only register 24 is kept, since AA has no H, and a bare "T" or "P" between
// commands leaves no trace. A contradiction spoils the whole block: "E0 &K3" followed by "E1"
// gives no profile, not even &K. Without a profile heading the rule is stricter, and one unclear
// line such as "waiting for dial tone" makes the profile uncertain.
const ListingCase kListings[] = {
    {"AsTheSimulatorListsIt",
     "AT&V\r\r\nACTIVE PROFILE:\r\nE1 L1 &C1 &D0 &K3 \\N3 %C1 %E1\r\nS00:002 S24:015\r\n"
     "+MS:V34,1,300,9600\r\n\r\nTELEPHONE NUMBERS:\r\n0=5551234" +
         std::string(27, ' ') + "1=\r\n2=" + std::string(34, ' ') + "3=\r\n\r\nOK\r\n",
     Profile(
         {{"E", 1}, {"L", 1}, {"&C", 1}, {"&D", 0}, {"&K", 3}, {"\\N", 3}, {"%C", 1}, {"%E", 1}},
         {{0, 2}, {24, 15}}, ReportedModulation{"V34", 1, 300, 9600}),
     Number("5551234"), Number("")},
    {"HeadingWithoutColonInAnyCase", "active Profile\r\nE0 &K4\r\nOK\r\n",
     Profile({{"E", 0}, {"&K", 4}})},
    {"EntriesOnTheHeadingsLine", "ACTIVE PROFILE: E0 S07:060\r\n", Profile({{"E", 0}}, {{7, 60}})},
    // The active profile is the one under its heading, wherever it stands among the stored ones.
    {"StoredProfilesAfterIt",
     "ACTIVE PROFILE:\r\nB0 E1 T V1 &K3 &Y0\r\nS00:000 S01:000\r\n\r\n"
     "STORED PROFILE 0:\r\nB0 E0 &K0\r\nS00:005\r\n",
     Profile({{"B", 0}, {"E", 1}, {"V", 1}, {"&K", 3}, {"&Y", 0}}, {{0, 0}, {1, 0}}), NoNumber(),
     NoNumber(), Profile({{"B", 0}, {"E", 0}, {"&K", 0}}, {{0, 5}})},
    {"StoredProfilesBeforeIt",
     "Stored Profile 0:\r\nE1 &K3 S00:001\r\n\r\nSTORED PROFILE 1\r\nE1 &K4\r\n\r\n"
     "ACTIVE PROFILE:\r\nE0 &K0 S00:002\r\n\r\nOK\r\n",
     Profile({{"E", 0}, {"&K", 0}}, {{0, 2}}), NoNumber(), NoNumber(),
     Profile({{"E", 1}, {"&K", 3}}, {{0, 1}})},
    {"DefaultAndUserProfilesAfterIt",
     "Active Profile:\r\nE0 &D0\r\nDEFAULT PROFILE:\r\nE1 &D2\r\nUser Profile 0:\r\nE1 &D1\r\n",
     Profile({{"E", 0}, {"&D", 0}}), NoNumber(), NoNumber(), Profile({{"E", 1}, {"&D", 1}})},
    {"NextHeadingWithoutBlankLine", "ACTIVE PROFILE:\nE0\nSTORED PROFILE 0:\nE1\n",
     Profile({{"E", 0}}), NoNumber(), NoNumber(), Profile({{"E", 1}})},
    {"BlankLinesAndTrailingSpacesInside",
     "ACTIVE PROFILE:   \r\n\r\nE0 &D0   \r\n\r\n   S00:001   \r\n\r\nOK\r\n",
     Profile({{"E", 0}, {"&D", 0}}, {{0, 1}})},
    {"BlockEndsAtTheFinalResult", "ACTIVE PROFILE:\r\nE0\r\nOK\r\nE1 &K4\r\n", Profile({{"E", 0}})},
    {"CommandsAndRegistersOnOneLine", "ACTIVE PROFILE:\r\n&X0 &Y0 S00:002 S01:000\r\n",
     Profile({{"&X", 0}, {"&Y", 0}}, {{0, 2}, {1, 0}})},
    {"BackslashAndPercentCommands", "ACTIVE PROFILE:\r\n\\N3 %C0 %E2 \\V1\r\n",
     Profile({{"\\N", 3}, {"%C", 0}, {"%E", 2}, {"\\V", 1}})},
    {"PrefixApartFromItsLetter", "ACTIVE PROFILE:\r\nE1 & K3 \\ N0\r\n",
     Profile({{"E", 1}, {"&K", 3}, {"\\N", 0}})},
    // "QO" is not Q0, and the "O" is no command either.
    {"LetterOTypedForZero", "ACTIVE PROFILE:\r\nE1 QO V1\r\n", Profile({{"E", 1}, {"V", 1}})},
    {"OtherFormsLeftOut", "ACTIVE PROFILE:\r\ne1 S0 S:1 E &K SX:001 E1 S24:005 S14:AA\r\n",
     Profile({{"E", 1}}, {{24, 5}})},
    {"RegistersPaddedOrNot", "ACTIVE PROFILE:\r\nS0:2 S07=060 S100:5 S02:043 S3=13\r\n",
     Profile({}, {{0, 2}, {7, 60}, {100, 5}, {2, 43}, {3, 13}})},
    {"HexRegisters", "ACTIVE PROFILE:\r\nS14:AAH S22:76H S00:000H\r\n",
     Profile({}, {{14, 0xAA}, {22, 0x76}, {0, 0}})},
    {"RegistersRunTogether", "ACTIVE PROFILE:\r\nS25:005S26:001S027:40H\r\n",
     Profile({}, {{25, 5}, {26, 1}, {27, 0x40}})},
    {"ModulationWithBlanks", "ACTIVE PROFILE:\r\nE1\r\n+MS: V34, 0, 9600, 9600\r\n",
     Profile({{"E", 1}}, {}, ReportedModulation{"V34", 0, 9600, 9600})},
    {"ModulationWithReceiveRates", "ACTIVE PROFILE:\r\n+MS: V90,1,300,33600,0,0\r\n",
     Profile({}, {}, ReportedModulation{"V90", 1, 300, 33600})},
    // Without a profile heading, records and descriptions are read when all of them are clear.
    {"RecordsWrappedOverLines",
     "AT&V\r\n&C: 1; &D: 2; &K: 3;\r\nE: 1; S0: 0; S7:\r\n 50; +MS: V34,1,300,33600;\r\nOK\r\n",
     Profile({{"&C", 1}, {"&D", 2}, {"&K", 3}, {"E", 1}}, {{0, 0}, {7, 50}},
             ReportedModulation{"V34", 1, 300, 33600})},
    {"DescribedSettings",
     "AT&V\r\nModel: T-336\r\nFlow-Control: RTS/CTS (&K3)\r\nDTR: Normal (&D2)\r\n"
     "Echo: Off (E0)\r\nAuto-Answer: after 2 rings (S0=2)\r\nError Correction: V.42 (LAPM) "
     "(\\N3)\r\n\r\nOK\r\n",
     Profile({{"&K", 3}, {"&D", 2}, {"E", 0}, {"\\N", 3}}, {{0, 2}})},
    // The echo, in any case and form, and what a modem sent before it are passed over.
    {"UnsolicitedLinesBeforeTheEcho", "RING\r\n\r\nNO CARRIER\r\nat&v\r\n&C: 1; E: 0;\r\nOK\r\n",
     Profile({{"&C", 1}, {"E", 0}})},
    {"NoiseBeforeAShortEcho", "~\x7f\r\n&V\r\nE: 0;\r\nOK\r\n", Profile({{"E", 0}})},
    {"UnsolicitedLinesWithoutEcho", "\r\nRING\r\n\r\nE: 0; &K: 4;\r\nOK\r\n",
     Profile({{"E", 0}, {"&K", 4}})},
    // What is not certain is not read.
    {"OnlyStoredProfiles", "STORED PROFILE 0:\r\nE0 &K3\r\nSTORED PROFILE 1:\r\nE1\r\nOK\r\n",
     NoProfile(Unread::kUncertainForm), NoNumber(), NoNumber(), Profile({{"E", 0}, {"&K", 3}})},
    // Profile 0 is the one "AT&W0" stores into; a modem with one stored profile lists it without
    // a number. Profile 1 and the default profile say nothing of it.
    {"StoredProfilesOfHayesStyleModems",
     "AT&V\r\nACTIVE PROFILE:\r\n\r\nB0 E0 L1 M1 N1 Q0 T V1 W0 X4 Y0 &C1 &D2 &K3 &Q5 &Y0\r\n\r\n"
     "S00:000 S02:043 S07:090\r\n\r\nSTORED PROFILE 0:\r\n\r\nB0 E0 L1 M0 N1 P Q0 V1 &C1 &D2 "
     "&K3\r\n\r\nS00:002 S02:043 S07:090\r\n\r\nSTORED PROFILE 1:\r\n\r\nB1 E1 &K0\r\n\r\n"
     "S00:000\r\n\r\nTELEPHONE NUMBERS:\r\n0=5551234" +
         std::string(33, ' ') + "1=\r\n\r\nOK\r\n",
     Profile({{"B", 0},
              {"E", 0},
              {"L", 1},
              {"M", 1},
              {"N", 1},
              {"Q", 0},
              {"V", 1},
              {"W", 0},
              {"X", 4},
              {"Y", 0},
              {"&C", 1},
              {"&D", 2},
              {"&K", 3},
              {"&Q", 5},
              {"&Y", 0}},
             {{0, 0}, {2, 43}, {7, 90}}),
     Number("5551234"), Number(""),
     Profile({{"B", 0},
              {"E", 0},
              {"L", 1},
              {"M", 0},
              {"N", 1},
              {"Q", 0},
              {"V", 1},
              {"&C", 1},
              {"&D", 2},
              {"&K", 3}},
             {{0, 2}, {2, 43}, {7, 90}})},
    {"OnlyUserProfile", "ACTIVE PROFILE:\r\nE1 &K3\r\nUSER PROFILE\r\nE0 &K4 S00:001\r\n",
     Profile({{"E", 1}, {"&K", 3}}), NoNumber(), NoNumber(),
     Profile({{"E", 0}, {"&K", 4}}, {{0, 1}})},
    {"OnlyProfileOneStored", "ACTIVE PROFILE:\r\nE1\r\nSTORED PROFILE 1:\r\nE0\r\n",
     Profile({{"E", 1}})},
    {"ProfileZeroListedTwice",
     "ACTIVE PROFILE:\r\nE1\r\nSTORED PROFILE 0:\r\nE0\r\nSTORED PROFILE 0:\r\nE0\r\n",
     Profile({{"E", 1}}), NoNumber(), NoNumber(), NoProfile(Unread::kUncertainForm)},
    {"StoredProfileInAnUncertainForm",
     "ACTIVE PROFILE:\r\nE1\r\nSTORED PROFILE 0:\r\nE0 &K3 E1\r\n", Profile({{"E", 1}}), NoNumber(),
     NoNumber(), NoProfile(Unread::kUncertainForm)},
    {"TwoActiveProfiles", "ACTIVE PROFILE:\r\nE0\r\nACTIVE PROFILE:\r\nE1\r\n",
     NoProfile(Unread::kUncertainForm)},
    {"SettingListedWithTwoValues", "ACTIVE PROFILE:\r\nE0 &K3\r\nE1\r\n",
     NoProfile(Unread::kUncertainForm)},
    {"CommandsWithoutAHeading", "AT&V\r\nE0 Q0 &K3\r\nS00:002\r\nOK\r\n",
     NoProfile(Unread::kUncertainForm)},
    {"RecordInAnotherForm", "&C: 1; &D: two;\r\nOK\r\n", NoProfile(Unread::kUncertainForm)},
    {"DescriptionWithoutACommand", "Echo: On (E1)\r\nCompression: V.42bis (V.42bis)\r\nOK\r\n",
     NoProfile(Unread::kUncertainForm)},
    {"LineOfAnotherForm", "Echo: On (E1)\r\nwaiting for dial tone\r\nOK\r\n",
     NoProfile(Unread::kUncertainForm)},
    {"OnlyTheFinalResult", "AT&V\r\nOK\r\n", NoProfile(Unread::kNotListed)},
    {"NoAnswer", "", NoProfile(Unread::kNoAnswer), NoNumber(Unread::kNoAnswer),
     NoNumber(Unread::kNoAnswer), NoProfile(Unread::kNoAnswer)},
    // Numbers only ever come from their section, or from a line that starts with slot 0.
    {"RegisterTextIsNoNumber", "ACTIVE PROFILE:\r\nE1\r\nS00=002 S01=000\r\nOK\r\n",
     Profile({{"E", 1}}, {{0, 2}, {1, 0}})},
    {"SlotsWithTheirCommand",
     "ACTIVE PROFILE:\r\nE1\r\nTELEPHONE NUMBERS: &Z0= 5551234 &Z1= 0W98765\r\nOK\r\n",
     Profile({{"E", 1}}), Number("5551234"), Number("0W98765")},
    {"SlotsWithBlanksAroundTheirSign",
     "ACTIVE PROFILE:\r\nE1\r\ntelephone numbers:\r\n0 = 555 1234   1 = \r\n2 =    3 = 9\r\n",
     Profile({{"E", 1}}), Number("555 1234"), Number("")},
    {"OneSlotALine", "ACTIVE PROFILE:\r\nE1\r\nTELEPHONE NUMBERS:\r\n&Z0=\r\n&Z1=5559876\r\n",
     Profile({{"E", 1}}), Number(""), Number("5559876")},
    {"ClassicNumberLine", "0=123   1=456\r\n", NoProfile(Unread::kNotListed), Number("123"),
     Number("456")},
    {"ClassicLineWithTheSecondOnTheNextLine", "0=123\r\n1=456\r\n", NoProfile(Unread::kNotListed),
     Number("123"), NoNumber()},
    {"NumbersSectionInAnotherForm",
     "ACTIVE PROFILE:\r\nE1\r\nTELEPHONE NUMBERS:\r\nfirst 5551234\r\n", Profile({{"E", 1}}),
     NoNumber(Unread::kUncertainForm), NoNumber(Unread::kUncertainForm)},
    // "=" is no dialling character: the number runs into the next slot, which is not clear.
    {"SlotsWithoutBlankBetween", "0=1234X1=456\r\n", NoProfile(Unread::kNotListed),
     NoNumber(Unread::kUncertainForm), NoNumber(Unread::kUncertainForm)},
};

class ProfileListingTest : public ::testing::TestWithParam<ListingCase> {};

// The four readings are judged independently. In "NumbersSectionInAnotherForm" the active profile
// is read as E1 although both numbers are uncertain, and in "TwoActiveProfiles" the numbers are
// merely not listed while the profile is uncertain.
TEST_P(ProfileListingTest, ReadsWhatTheListingSaysForCertain) {
    const ListingCase& c = GetParam();
    // The second member of WholeAnswer says whether the answer was cut off; false presents the
    // text as complete.
    const ProfileListing listing = ReadProfileListing(WholeAnswer{c.answer, false});
    EXPECT_EQ(listing.profile, c.profile);
    EXPECT_EQ(listing.phoneNumber1, c.number1);
    EXPECT_EQ(listing.phoneNumber2, c.number2);
    EXPECT_EQ(listing.storedProfile, c.stored);
}

// The name generator builds a std::string because the case keeps its name as a plain character
// pointer.
INSTANTIATE_TEST_SUITE_P(Layouts, ProfileListingTest, ::testing::ValuesIn(kListings),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer that was cut off says nothing, however complete what arrived looks.
TEST(ProfileListingCutOffTest, ReadsNothingFromAnAnswerCutOff) {
    // Going through the whole table shows that being cut off outranks the content. The row
    // "NoAnswer" has an empty text and expects kNoAnswer above, yet here it has to give kCutOff
    // like the complete listings do.
    for (const ListingCase& c : kListings) {
        // All rows run inside one test here, so a failure would not say which listing caused it
        // without this trace.
        SCOPED_TRACE(c.name);
        const ProfileListing listing = ReadProfileListing(WholeAnswer{c.answer, true});
        EXPECT_EQ(listing.profile, NoProfile(Unread::kCutOff));
        EXPECT_EQ(listing.phoneNumber1, NoNumber(Unread::kCutOff));
        EXPECT_EQ(listing.phoneNumber2, NoNumber(Unread::kCutOff));
        EXPECT_EQ(listing.storedProfile, NoProfile(Unread::kCutOff));
    }
}

}  // namespace
}  // namespace telvar
