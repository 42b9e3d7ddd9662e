/*
 * Checks the judgements passed on a configuration before it is used: which values are refused and
 * in what words, whether a file is a configuration at all, and which keys are unknown. Each test
 * builds a ProfileDocument from a short text in memory. Refusals are mostly compared as finished
 * lines, made by passing the results of RefusedValues through DescribeRefusal, so a change of
 * wording fails here as surely as a change of range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/tvs_checks.h"

namespace telvar {
namespace {

// Gives one line for each refusal, in the order RefusedValues reports them, and an empty list if
// nothing is refused.
std::vector<std::string> Described(std::string_view content) {
    std::vector<std::string> lines;
    // The document is a temporary that, before C++23, is destroyed before the loop body first
    // runs. The refusals therefore have to hold their own texts and not point into it.
    for (const RefusedValue& refusal : RefusedValues(ProfileDocument(std::string(content)))) {
        lines.push_back(DescribeRefusal(refusal));
    }
    return lines;
}

struct RefusedCase {
    const char* name;
    std::string content;
    std::string refusal;  // the one line expected
};

// Ends with the self-dial header, so a key appended to it lands in that section. The type matters
// as well: for a TELVAR-1 the same self-dial values aren't checked.
const std::string kTelvar2 =
    "[Modem Settings]\r\nModem Type=TELVAR-2 (PLC Self-Dialing Modem)\r\n[Self-Dial Settings]\r\n";

class RefusedValueTest : public testing::TestWithParam<RefusedCase> {};

// Compares with a list of exactly one line, so a second, unexpected refusal fails the case too.
TEST_P(RefusedValueTest, NamesKeyValueAndRange) {
    EXPECT_EQ(Described(GetParam().content), std::vector<std::string>{GetParam().refusal});
}

// A line reads key=value, then the message, then the allowed range in brackets. 4294967299 is
// 4294967296 + 3, so it has to be judged by its digits and not by a 32-bit result. Delays are
// stored in tenths of a second, hence 10 to 65535 stands for 1 s to 6553.5 s. The text of 33
// characters is one over its limit, and the escape byte 0x1b comes out as a question mark.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedValueTest,
    testing::Values(
        // Read as a 32-bit integer this would wrap to a negative number.
        RefusedCase{"HugeInteger", "[Modem Settings]\r\nAnswer Rings=99999999999999999999999\r\n",
                    "Answer Rings=99999999999999999999999: Please enter an integer between 1 and "
                    "255. (allowed: 1 to 255)"},
        // ... and this one to 3, which the pages would take.
        RefusedCase{"IntegerThatWrapsIntoRange", "[Modem Settings]\r\nAnswer Rings=4294967299\r\n",
                    "Answer Rings=4294967299: Please enter an integer between 1 and 255. "
                    "(allowed: 1 to 255)"},
        RefusedCase{"IntegerAboveRange", "[Modem Settings]\r\nAnswer Rings=300\r\n",
                    "Answer Rings=300: Please enter an integer between 1 and 255. (allowed: 1 "
                    "to 255)"},
        RefusedCase{"NegativeInteger", "[Modem Settings]\r\nAnswer Rings=-1\r\n",
                    "Answer Rings=-1: Please enter an integer between 1 and 255. (allowed: 1 to "
                    "255)"},
        RefusedCase{
            "OfferedNumber", "[Modem Settings]\r\nPower Save Time=7\r\n",
            "Power Save Time=7: must be 5, 10, 15, ... or 255 (allowed: 5, 10, 15, ... or 255)"},
        RefusedCase{"DelayInTenthsAbove", kTelvar2 + "Send Delay=70000\r\n",
                    "Send Delay=70000: Please enter an integer between 10 and 65535. (allowed: "
                    "10 to 65535 tenths of a second (1 s to 6553.5 s))"},
        RefusedCase{"DelayInTenthsBelow", kTelvar2 + "Resend Delay=5\r\n",
                    "Resend Delay=5: Please enter an integer between 10 and 65535. (allowed: 10 "
                    "to 65535 tenths of a second (1 s to 6553.5 s))"},
        RefusedCase{"ListEntry", "[COM Settings]\r\nParity=Sometimes\r\n",
                    "Parity=Sometimes: must be \"Even\", \"Odd\", \"None\", \"Mark\" or \"Space\" "
                    "(allowed: \"Even\", \"Odd\", \"None\", \"Mark\" or \"Space\")"},
        RefusedCase{"TextLength", kTelvar2 + "ACK Message=" + std::string(33, 'A') + "\r\n",
                    "ACK Message=" + std::string(33, 'A') +
                        ": Please enter no more than 32 characters. (allowed: up to 32 "
                        "characters)"},
        // Control bytes never reach the terminal that shows the refusal.
        RefusedCase{"ControlBytesShown", "[Modem Settings]\r\nAnswer Rings=9\x1b[2J\r\n",
                    "Answer Rings=9?[2J: Please enter an integer. (allowed: 1 to 255)"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Answer Rings is there but empty, and most other settings are absent; neither counts as a refused
// value.
TEST(RefusedValuesTest, MissingAndEmptyIntegersTakeTheirDefaults) {
    EXPECT_EQ(Described("[Modem Settings]\r\nAnswer Rings=\r\nSpeed=9600\r\n"),
              std::vector<std::string>{});
}

// A TELVAR-1's file keeps self-dial values the wizard never showed; its write leaves them out.
TEST(RefusedValuesTest, APageThatTakesNoPartIsNotChecked) {
    EXPECT_EQ(Described("[Modem Settings]\r\nModem Type=TELVAR-1 (Industrial Modem)\r\n"
                        "[Self-Dial Settings]\r\nResend Count=0\r\nSend Delay=0\r\n"
                        "Enable Self-Dial=TRUE\r\n[RS422/RS485 Settings]\r\nEnd Station=x\r\n"),
              std::vector<std::string>{});
    // The counterpart: the same Resend Count=0 is refused once the type is a TELVAR-2, which shows
    // that the type, not the value, kept the list above empty.
    EXPECT_EQ(Described(kTelvar2 + "Resend Count=0\r\n").size(), 1u);
}

// Self-dial is switched on while the first phone number is empty, a clash between two settings. No
// range of one value would describe it, so allowed stays empty and the message has to explain the
// refusal.
TEST(RefusedValuesTest, ACombinationNamesItsFirstSetting) {
    const std::vector<RefusedValue> refused =
        RefusedValues(ProfileDocument(kTelvar2 + "Enable Self-Dial=TRUE\r\nPhone Number1=\r\n"));
    // Stops the test if the count is wrong, because the lines below read element 0.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused[0].allowed.empty());
    EXPECT_FALSE(refused[0].message.empty());
}

struct SectionCase {
    const char* name;
    std::string content;
    bool holds;
};

class ConfigurationSectionTest : public testing::TestWithParam<SectionCase> {};

TEST_P(ConfigurationSectionTest, TellsAConfigurationFromOtherFiles) {
    EXPECT_EQ(HoldsConfigurationSection(ProfileDocument(GetParam().content)), GetParam().holds);
}

// The two binary contents pass their lengths, 12 and 38, since they hold NUL bytes that would end
// a plain literal early. "\x7f" is split from "ELF" because E would be read as a further hex
// digit. In the UTF-16 text a zero byte follows each letter, so its bytes don't spell a section
// name. One known header is enough for true, in any case and after other sections.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigurationSectionTest,
    testing::Values(
        SectionCase{"Sheet", "Port,File,Answer Rings\r\nCOM2,site.tvs,3\r\n", false},
        SectionCase{"Binary",
                    std::string("\x7f"
                                "ELF\x02\x01\x00[\x00\xff]\n",
                                12),
                    false},
        SectionCase{
            "Utf16",
            std::string("\xff\xfe[\0M\0o\0d\0e\0m\0 \0S\0e\0t\0t\0i\0n\0g\0s\0]\0\r\0\n\0", 38),
            false},
        SectionCase{"Empty", "", false},
        SectionCase{"OtherSectionsOnly", "[Extra]\r\nx=1\r\n", false},
        SectionCase{"AnyCase", "[rs422/rs485 settings]\r\n", true},
        SectionCase{"AfterAnotherSection", "[Extra]\r\nx=1\r\n[COM Settings]\r\n", true}),
    [](const testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

TEST(NoConfigurationMessageTest, NamesTheFileAndTheSections) {
    EXPECT_EQ(NoConfigurationMessage("sites.csv"),
              "sites.csv holds no TELVAR configuration (no [Modem Settings], [COM Settings], "
              "[Self-Dial Settings] or [RS422/RS485 Settings])");
}

TEST(UnknownKeysTest, OnlyKeysOfTheConfigurationsSectionsCount) {
    const ProfileDocument document(
        "[Modem Settings]\r\nAnswer Ring=3\r\nspeed=9600\r\n; Answer=1\r\n[Other]\r\nFoo=1\r\n"
        "[COM Settings]\r\nBaud=1\r\n");
    EXPECT_EQ(FindUnknownKeys(document),
              (std::vector<UnknownKey>{{2, "Modem Settings", "Answer Ring"},
                                       {8, "COM Settings", "Baud"}}));
}

}  // namespace
}  // namespace telvar
