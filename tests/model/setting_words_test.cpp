#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "app/modem_wizard_app.h"
#include "config/tvs_keys.h"
#include "pages/setting_words.h"

namespace telvar {
namespace {

// Every setting a file holds can be named to a user, and no two by the same label.
TEST(SettingWordsTest, NameEverySettingOfAFileOnceInItsOrder) {
    const auto words = AllSettings();
    ASSERT_EQ(words.size(), kConfigurationKeys.size());
    std::set<std::string_view> labels;
    for (std::size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(kConfigurationKeys[i].second);
        EXPECT_EQ(words[i].section, kConfigurationKeys[i].first);
        EXPECT_EQ(words[i].key, kConfigurationKeys[i].second);
        EXPECT_EQ(FindSetting(words[i].section, words[i].key), &words[i]);
        EXPECT_TRUE(labels.insert(words[i].label).second) << words[i].label;
    }
    EXPECT_EQ(FindSetting("Modem Settings", "Phone Number1"), nullptr);
}

struct ShownCase {
    std::string_view section;
    std::string_view key;
    std::function<void(CModemWizardApp&)> set;
    std::string shown;
};

// Values as the pages show them: delays in seconds or minutes in their short form, list entries
// and radio buttons by their text, texts quoted with their line breaks written out.
TEST(SettingWordsTest, ShowValuesInThePagesWordsWithTheirUnits) {
    const ShownCase cases[] = {
        {"Self-Dial Settings", "Send Delay",
         [](auto& a) { a.selfdialSetup.committed.sendDelay = 30; }, "3 s"},
        {"Self-Dial Settings", "Resend Delay",
         [](auto& a) { a.selfdialSetup.committed.resendDelay = 25; }, "2.5 s"},
        {"Self-Dial Settings", "Retry Delay",
         [](auto& a) { a.selfdialSetup.committed.retryDelay = 1000; }, "1.66667 min"},
        {"Modem Settings", "Power Save Time",
         [](auto& a) { a.modemSetup.committed.powerSaveTime = 5; }, "30 s"},
        {"Modem Settings", "Answer Rings", [](auto& a) { a.modemSetup.committed.answerRings = 3; },
         "3 rings"},
        {"Modem Settings", "Max Speed", [](auto& a) { a.modemSetup.committed.maxSpeed = 33600; },
         "33600 bit/s"},
        {"Modem Settings", "Disable Echo", [](auto& a) { a.modemSetup.committed.disableEcho = 1; },
         "on"},
        {"Modem Settings", "Detect Speed",
         [](auto& a) { a.modemSetup.committed.detectSpeed = DetectSpeed::kFixed; }, "Fixed"},
        {"Modem Settings", "Flow Control",
         [](auto& a) { a.modemSetup.committed.flowControl = FlowControl::kHardware; },
         "Hardware (RTS/CTS)"},
        // A value outside the list is shown as it stands, not as an empty text.
        {"Modem Settings", "Flow Control",
         [](auto& a) { a.modemSetup.committed.flowControl = static_cast<FlowControl>(7); }, "7"},
        {"Self-Dial Settings", "Dial Order",
         [](auto& a) { a.selfdialSetup.committed.dialOrder = DialOrder::kAlternate; },
         "Alternate Between 1st and 2nd"},
        {"COM Settings", "Device", [](auto& a) { a.comSetup.committed.device = 2; }, "COM3"},
        {"COM Settings", "Parity", [](auto& a) { a.comSetup.committed.parity = Parity::kOdd; },
         "Odd"},
        {"Self-Dial Settings", "ID Message",
         [](auto& a) { a.selfdialSetup.committed.idMessage = "PUMP \"7\"\r\n\\\x01"; },
         "\"PUMP \\\"7\\\"\\r\\n\\\\\\x01\""},
        {"Self-Dial Settings", "Phone Number2", [](auto&) {}, "\"\""},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.shown);
        CModemWizardApp app;
        c.set(app);
        const SettingDescriptor* words = FindSetting(c.section, c.key);
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(ShownValue(*words, app.GetConfiguration()), c.shown);
    }
}

TEST(SettingWordsTest, NameAKeyTwoSectionsShareWithItsSection) {
    EXPECT_EQ(ReportKey(*FindSetting("Modem Settings", "Flow Control")),
              "Modem Settings/Flow Control");
    EXPECT_EQ(ReportKey(*FindSetting("COM Settings", "Flow Control")), "COM Settings/Flow Control");
    EXPECT_EQ(ReportKey(*FindSetting("Self-Dial Settings", "Send Delay")), "Send Delay");
}

}  // namespace
}  // namespace telvar
