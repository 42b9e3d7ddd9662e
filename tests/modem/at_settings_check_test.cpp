#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modem/check_verdict.h"
#include "modem/write_check.h"

namespace telvar {
namespace {

using Strings = std::vector<std::string>;

// What the simulated modem lists after writing the factory configuration.
const std::string kFactoryListing =
    "ACTIVE PROFILE:\r\nE1 &C1 &D0 &K3 \\N3 %C1 %E1\r\nS00:001 S24:000\r\n"
    "+MS:11,1,300,9600\r\n";

struct AtCase {
    const char* name;
    std::function<void(ModemSettings&)> configure;
    std::string listing;
    std::vector<CheckDifference> differences;
    Strings notChecked;
};

std::string Listing(std::string_view entries) {
    return "ACTIVE PROFILE:\r\n" + std::string(entries) + "\r\n";
}

const AtCase kAtCases[] = {
    {"FactoryAsListed", [](ModemSettings&) {}, kFactoryListing, {}, {}},
    {"EchoKeptOn",
     [](ModemSettings& m) { m.disableEcho = 1; },
     kFactoryListing,
     {{"Disable Echo", "TRUE", "FALSE"}},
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
     {{"Disable Correction", "TRUE", "FALSE"}, {"Disable Compression", "TRUE", "FALSE"}},
     {}},
    {"PowerSaveTime",
     [](ModemSettings& m) {
         m.powerSave = 1;
         m.powerSaveTime = 2;
     },
     Listing("&D0 &K3 S00:001 S24:020\r\n+MS:11,1,300,9600"),
     {{"Power Save Time", "15", "20"}},
     {}},
    {"RingsAndFlowControl",
     [](ModemSettings& m) {
         m.answerRings = 3;
         m.flowControl = 0;
     },
     Listing("&D0 &K5 S00:004 S24:000\r\n+MS:11,1,300,9600"),
     {{"Answer Rings", "3", "4"}, {"Modem Settings/Flow Control", "None", "&K5"}},
     {}},
    {"FixedSpeed",
     [](ModemSettings& m) {
         m.detectSpeed = 1;
         m.speed = 9600;
     },
     Listing("&D0 &K3 S00:001 S24:000\r\n+MS:V34,0,2400,9600"),
     {{"Speed", "9600", "2400 to 9600"}},
     {}},
    {"AutoDetectTurnedOff",
     [](ModemSettings&) {},
     Listing("&D0 &K3 S00:001 S24:000\r\n+MS:V34,0,9600,9600"),
     {{"Detect Speed", "Auto Detect Speed", "Fixed Speed"}},
     {}},
    {"WhatIsNotListed",
     [](ModemSettings& m) { m.userString = "ATS7=60"; },
     Listing("E1 &K3 S00:001"),
     {},
     {"Power Save", "Ignore DTR", "Detect Speed", "Max Speed", "User String"}},
    {"NoActiveProfile",
     [](ModemSettings& m) { m.disableEcho = 1; },
     "\r\nOK\r\n",
     {},
     {"Power Save", "Ignore DTR", "Auto-Answer", "Answer Rings", "Disable Echo",
      "Modem Settings/Flow Control", "Detect Speed", "Max Speed"}},
};

class AtSettingsCheckTest : public ::testing::TestWithParam<AtCase> {};

TEST_P(AtSettingsCheckTest, ComparesWhatTheWriteSentWithTheListing) {
    CModemWizardApp app;
    GetParam().configure(app.modemSetup.committed);
    const WriteCheck check = CompareAtSettings(app, GetParam().listing);
    EXPECT_EQ(check.differences, GetParam().differences);
    EXPECT_EQ(check.notChecked, GetParam().notChecked);
}

INSTANTIATE_TEST_SUITE_P(Listings, AtSettingsCheckTest, ::testing::ValuesIn(kAtCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct VerdictCase {
    const char* name;
    WriteCheckResult result;
    CheckVerdict verdict;
};

const VerdictCase kVerdicts[] = {
    {"Holds", {true, "", {}}, {"The modem holds this configuration.", MessageIcon::kInformation}},
    {"ReadBackFailed",
     {false, "ERROR: Modem readback was unsuccessful.", {}},
     {"ERROR: Modem readback was unsuccessful.", MessageIcon::kExclamation}},
    {"Differs",
     {true,
      "",
      {{{"Disable Echo", "TRUE", "FALSE"}, {"Phone Number1", "5551234", "5550000"}},
       {"User String"}}},
     {"The modem does not hold this configuration:\nDisable Echo: TRUE -> FALSE\n"
      "Phone Number1: 5551234 -> 5550000\nNot checked: User String",
      MessageIcon::kExclamation}},
    {"NotEverythingChecked",
     {true, "", {{}, {"Phone Number1", "Phone Number2"}}},
     {"The modem holds this configuration as far as it lists it.\nNot checked: Phone Number1, "
      "Phone Number2",
      MessageIcon::kExclamation}},
};

class CheckVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(CheckVerdictTest, SaysWhatTheModemHolds) {
    EXPECT_EQ(CheckVerdictOf(GetParam().result), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(Results, CheckVerdictTest, ::testing::ValuesIn(kVerdicts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar
