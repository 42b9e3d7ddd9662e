/*
 * Pins down the list offered for choosing a command and the capitals applied to a command's text.
 * The list starts with fixed templates; the first send adds one separator, and sent commands
 * follow with the newest first, up to 25 of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/command_history.h"
#include "terminal/command_text.h"

namespace telvar {
namespace {

using Entries = std::vector<std::string>;

const Entries kTemplates = {
    "ATE0 - (ECHO OFF)",
    "ATE1 - (ECHO ON)",
    "ATD<PHONE#> - (DIAL PHONE#)",
    "AT&V - (VIEW CURRENT CONFIGURATION AND PROFILES)",
    "AT&F<#> - (RESTORE FACTORY DEFAULT PROFILE 0 OR 1)",
};

TEST(CommandHistoryTest, TemplatesAloneUntilTheFirstSend) {
    CommandHistory history;
    EXPECT_EQ(history.Entries(), kTemplates);
    EXPECT_EQ(CommandHistory::BaseCount(), 5u);
}

TEST(CommandHistoryTest, OneSeparatorThenTheNewestFirstRepeatsKept) {
    CommandHistory history;
    for (const char* command : {"ATE0", "ATI3", "ATE0"}) {
        history.Add(command);
    }
    Entries expected = kTemplates;
    // Builds one string of 150 dashes, not 150 entries.
    expected.emplace_back(150, '-');
    expected.insert(expected.end(), {"ATE0", "ATI3", "ATE0"});
    EXPECT_EQ(history.Entries(), expected);
}

TEST(CommandHistoryTest, TwentySixSendsDropTheOldest) {
    CommandHistory history;
    for (int command = 1; command <= 26; ++command) {
        history.Add("AT" + std::to_string(command));
    }
    const Entries entries = history.Entries();
    ASSERT_EQ(entries.size(), 5u + 1u + 25u);
    // Index 6 is the first command after five templates and the separator. AT1 was the oldest of
    // 26 and has gone, so the list ends with AT2.
    EXPECT_EQ(entries[6], "AT26");
    EXPECT_EQ(entries.back(), "AT2");
}

TEST(CommandTextTest, UpperCaseLatin1) {
    struct Case {
        std::string text;
        std::string upper;
    };
    // Latin-1 capitals lie 0x20 below their small letters: E0 becomes C0 and FE becomes DE. F7
    // sits inside that range but is a sign, so it must stay.
    const Case cases[] = {
        {"ate0 - (echo off)", "ATE0 - (ECHO OFF)"},
        {"at&f<1>", "AT&F<1>"},
        {"\xE0\xFE", "\xC0\xDE"},          // à þ
        {"\xDF\xF7\xFF", "\xDF\xF7\xFF"},  // ß ÷ ÿ have no capital in Latin-1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpperCaseCommand(c.text), c.upper) << c.text;
    }
}

}  // namespace
}  // namespace telvar
