#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "modem/check/check_verdict.h"
#include "modem/check/write_check.h"
#include "modem/listing/profile_listing.h"

namespace telvar {
namespace {

using KeysAndReasons = std::vector<std::pair<std::string, Unread>>;

// What the simulated modem lists after writing the factory configuration.
const std::string kFactoryListing =
    "ACTIVE PROFILE:\r\nE1 &C1 &D0 &K3 \\N3 %C1 %E1\r\nS00:001 S24:000\r\n"
    "+MS:11,1,300,9600\r\n";

struct AtCase {
    const char* name;
    std::function<void(ModemSettings&)> configure;
    std::string listing;
    std::vector<CheckDifference> differences;
    KeysAndReasons notChecked;
};

void PrintTo(const AtCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Listing(std::string_view entries) {
    return "ACTIVE PROFILE:\r\n" + std::string(entries) + "\r\n";
}

KeysAndReasons All(std::vector<std::string> keys, Unread why) {
    KeysAndReasons all;
    for (std::string& key : keys) {
        all.emplace_back(std::move(key), why);
    }
    return all;
}

const std::vector<std::string> kFactorySent = {
    "Power Save",   "Ignore DTR", "Auto-Answer", "Answer Rings", "Modem Settings/Flow Control",
    "Detect Speed", "Max Speed"};

const AtCase kAtCases[] = {
    {"FactoryAsListed", [](ModemSettings&) {}, kFactoryListing, {}, {}},
    {"EchoKeptOn",
     [](ModemSettings& m) { m.disableEcho = 1; },
     kFactoryListing,
     {{"Disable Echo", "Disable Command Echo", "on", "off"}},
     {}},
    // A flag the write only ever switches off is not compared while it is off.
    {"UnsentFlagNotCompared",
     [](ModemSettings& m) { m.ignoreDtr = 0; },
     Listing("E0 &C0 &D2 &K3 %E1\r\nS00:001 S24:000\r\n+MS:11,1,300,9600"),
     {},
     {}},
    {"CorrectionNeedsBoth",
     [](ModemSettings& m) {
         m.disableCorrection = 1;
         m.disableCompression = 1;
     },
     Listing("&D0 &K3 \\N0 %C0 %E1 S00:001 S24:000\r\n+MS:11,1,300,9600"),
     {{"Disable Correction", "Disable Error Correction", "on", "off"},
      {"Disable Compression", "Disable Data Compression", "on", "off"}},
     {}},
    {"PowerSaveTime",
     [](ModemSettings& m) {
         m.powerSave = 1;
         m.powerSaveTime = 2;
     },
     Listing("&D0 &K3 S00:001 S24:020\r\n+MS:11,1,300,9600"),
     {{"Power Save Time", "Save Power After", "15 s", "20 s"}},
     {}},
    // A time the page cannot offer is still a difference, in the page's unit.
    {"PowerSaveTimeOffTheList",
     [](ModemSettings& m) {
         m.powerSave = 1;
         m.powerSaveTime = 0;
     },
     Listing("&D0 &K3 S00:001 S24:007\r\n+MS:11,1,300,9600"),
     {{"Power Save Time", "Save Power After", "5 s", "7 s"}},
     {}},
    {"RingsAndFlowControl",
     [](ModemSettings& m) {
         m.answerRings = 3;
         m.flowControl = FlowControl::kNone;
     },
     Listing("&D0 &K5 S00:004 S24:000\r\n+MS:11,1,300,9600"),
     {{"Answer Rings", "Auto-Answer on", "3 rings", "4 rings"},
      {"Modem Settings/Flow Control", "Flow Control", "None", "&K5"}},
     {}},
    {"NotAnswering",
     [](ModemSettings&) {},
     Listing("&D0 &K3 S00:000 S24:000\r\n+MS:11,1,300,9600"),
     {{"Auto-Answer", "Enable Auto-Answer", "on", "off"},
      {"Answer Rings", "Auto-Answer on", "1 rings", "0 rings"}},
     {}},
    {"FixedSpeed",
     [](ModemSettings& m) {
         m.detectSpeed = DetectSpeed::kFixed;
         m.speed = 9600;
     },
     Listing("&D0 &K3 S00:001 S24:000\r\n+MS:V34,0,2400,9600"),
     {{"Speed", "Fixed Speed", "9600 bit/s", "2400 to 9600 bit/s"}},
     {}},
    {"AutoDetectTurnedOff",
     [](ModemSettings&) {},
     Listing("&D0 &K3 S00:001 S24:000\r\n+MS:V34,0,9600,9600"),
     {{"Detect Speed", "Modem to Modem Speed", "Auto-detect", "Fixed"}},
     {}},
    {"WhatIsNotListed",
     [](ModemSettings& m) { m.userString = "ATS7=60"; },
     Listing("E1 &K3 S00:001"),
     {},
     {{"Power Save", Unread::kNotListed},
      {"Ignore DTR", Unread::kNotListed},
      {"Detect Speed", Unread::kNotListed},
      {"Max Speed", Unread::kNotListed},
      {"User String", Unread::kUsersOwnCommand}}},
    {"NoActiveProfile",
     [](ModemSettings&) {},
     "\r\nOK\r\n",
     {},
     All(kFactorySent, Unread::kNotListed)},
    {"ListingInAnUncertainForm",
     [](ModemSettings&) {},
     "E1 &D0 &K3\r\nS00:001 S24:000\r\nOK\r\n",
     {},
     All(kFactorySent, Unread::kUncertainForm)},
};

class AtSettingsCheckTest : public ::testing::TestWithParam<AtCase> {};

TEST_P(AtSettingsCheckTest, ComparesWhatTheWriteSentWithTheListing) {
    Configuration app;
    GetParam().configure(app.modem);
    const ListedSettings listed =
        ReadListedSettings(ReadProfileListing(WholeAnswer{GetParam().listing, false}));
    const WriteCheck check = CompareAtSettings(app, listed);
    EXPECT_EQ(check.differences, GetParam().differences);
    KeysAndReasons notChecked;
    for (const UncheckedSetting& setting : check.notChecked) {
        notChecked.emplace_back(setting.key, setting.why);
    }
    EXPECT_EQ(notChecked, GetParam().notChecked);
}

INSTANTIATE_TEST_SUITE_P(Listings, AtSettingsCheckTest, ::testing::ValuesIn(kAtCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct VerdictCase {
    const char* name;
    WriteCheckResult result;
    CheckOutcome outcome;
    CheckVerdict verdict;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

const UncheckedSetting kUserString{"User String", "User-Defined \"AT\" String",
                                   Unread::kUsersOwnCommand};
const UncheckedSetting kFirstNumber{"Phone Number1", "First Phone #", Unread::kNotListed};
const UncheckedSetting kSecondNumber{"Phone Number2", "Second Phone #", Unread::kNotListed};

const VerdictCase kVerdicts[] = {
    {"Holds",
     {true, "", {{"Disable Echo"}, {}, {}}},
     CheckOutcome::kChecked,
     {"Checked: the modem holds this configuration.", MessageIcon::kInformation}},
    {"ReadBackFailed",
     {false, "ERROR: Modem readback was unsuccessful.", {}},
     CheckOutcome::kFailed,
     {"Check failed: ERROR: Modem readback was unsuccessful.", MessageIcon::kExclamation}},
    {"Differs",
     {true,
      "",
      {{"Disable Echo"},
       {{"Send Delay", "Send ID Delay", "3 s", "2.5 s"},
        {"Phone Number1", "First Phone #", "\"5551234\"", "\"5550000\""}},
       {kUserString}}},
     CheckOutcome::kDiffers,
     {"Differs: the modem does not hold this configuration.\nSend ID Delay: configuration 3 s, "
      "modem 2.5 s\nFirst Phone #: configuration \"5551234\", modem \"5550000\"\nNot checked: "
      "User-Defined \"AT\" String (the user's own command)",
      MessageIcon::kExclamation}},
    {"PartlyChecked",
     {true, "", {{"Disable Echo"}, {}, {kFirstNumber, kUserString, kSecondNumber}}},
     CheckOutcome::kPartlyChecked,
     {"Partly checked: the modem holds this configuration as far as it could be read.\nNot "
      "checked: First Phone #, Second Phone # (not listed); User-Defined \"AT\" String (the "
      "user's own command)",
      MessageIcon::kExclamation}},
    // Nothing could be read: the verdict names why, not every setting.
    {"NothingRead",
     {true,
      "",
      {{},
       {},
       {kUserString,
        {"Power Save", "Save Power", Unread::kCutOff},
        {"Phone Number1", "First Phone #", Unread::kCutOff}}}},
     CheckOutcome::kNotChecked,
     {"Not checked: the modem's answer to AT&V was cut off.", MessageIcon::kExclamation}},
    {"NothingListed",
     {true, "", {{}, {}, {kFirstNumber}}},
     CheckOutcome::kNotChecked,
     {"Not checked: the modem's answer to AT&V lists none of the settings written.",
      MessageIcon::kExclamation}},
};

class CheckVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(CheckVerdictTest, SaysWhatWasProven) {
    EXPECT_EQ(OutcomeOf(GetParam().result), GetParam().outcome);
    EXPECT_EQ(CheckVerdictOf(GetParam().result), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(Results, CheckVerdictTest, ::testing::ValuesIn(kVerdicts),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a full proof passes a strict check; a difference or a failed read-back never passes. The
// words go to reports and are read back from them.
TEST(CheckOutcomeTest, PassesAsItProvesAndIsNamedByItsWord) {
    const struct {
        CheckOutcome outcome;
        const char* word;
        bool passes;
        bool passesStrict;
    } cases[] = {
        {CheckOutcome::kChecked, "checked", true, true},
        {CheckOutcome::kPartlyChecked, "partly checked", true, false},
        {CheckOutcome::kNotChecked, "not checked", true, false},
        {CheckOutcome::kDiffers, "differs", false, false},
        {CheckOutcome::kFailed, "failed", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(OutcomePasses(c.outcome, false), c.passes);
        EXPECT_EQ(OutcomePasses(c.outcome, true), c.passesStrict);
        EXPECT_EQ(OutcomeWord(c.outcome), c.word);
        EXPECT_EQ(OutcomeNamed(c.word), c.outcome);
    }
    EXPECT_EQ(OutcomeNamed("succeeded"), std::nullopt);
}

}  // namespace
}  // namespace telvar
