/*
 * Each case prepares two freshly built apps through a pair of callbacks, compares their
 * configurations and checks the whole list of differences, order included. A difference is
 * flattened to one string of label and both shown values, so the expected lists read as a user
 * would see them: quoted and escaped texts, units, and words for choices. An empty list means that
 * the two configurations count as the same.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "pages/configuration_differences.h"

namespace telvar {
namespace {

struct DifferenceCase {
    const char* name;
    std::function<void(CModemWizardApp&)> first;
    std::function<void(CModemWizardApp&)> second;
    std::vector<std::string> expected;  // "label|first|second", in the file's order
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of DifferenceCase; without it a failing case would be printed as raw bytes.
void PrintTo(const DifferenceCase& c, std::ostream* out) {
    *out << c.name;
}

class ConfigurationDifferencesTest : public testing::TestWithParam<DifferenceCase> {};

TEST_P(ConfigurationDifferencesTest, NamesWhatThePagesWouldShowOtherwise) {
    const DifferenceCase& c = GetParam();
    CModemWizardApp first;
    CModemWizardApp second;
    c.first(first);
    c.second(second);
    std::vector<std::string> found;
    for (const SettingDifference& d :
         CompareConfigurations(first.GetConfiguration(), second.GetConfiguration())) {
        found.push_back(std::string(d.words->label) + "|" + d.first + "|" + d.second);
    }
    EXPECT_EQ(found, c.expected);
}

// Leaves an app at its startup values, so the other side is compared with the factory settings;
// that is where "Hardware (RTS/CTS)" comes from in a case that sets only one side.
const auto kNothing = [](CModemWizardApp&) {};

// What counts is how a value is shown: the echo flags 1 and 2 differ in number but look alike and
// give no entry, while a single trailing blank in a phone number does.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ConfigurationDifferencesTest,
    testing::Values(
        DifferenceCase{"FactoryValuesAreTheSame", kNothing, kNothing, {}},
        DifferenceCase{"DescriptionCounts",
                       [](auto& a) { a.description = "Pump 4\r\n"; },
                       kNothing,
                       {"Description|\"Pump 4\\r\\n\"|\"\""}},
        // Settings come in the file's order whichever page holds them, each with its unit.
        DifferenceCase{"FileOrderAndUnits",
                       [](auto& a) {
                           // This is assigned first but expected last, which shows that the order
                           // comes from the comparison and not from the order of changes. The
                           // second app leaves it alone, hence "off".
                           a.rs485Setup.committed.endStation = 1;
                           // Delays are held in tenths of a second: 30 shows as "3 s", and the 25
                           // of the second app as "2.5 s".
                           a.selfdialSetup.committed.sendDelay = 30;
                           a.modemSetup.committed.answerRings = 2;
                       },
                       [](auto& a) {
                           a.selfdialSetup.committed.sendDelay = 25;
                           a.modemSetup.committed.answerRings = 5;
                       },
                       {"Auto-Answer on|2 rings|5 rings", "Send ID Delay|3 s|2.5 s",
                        "End Station on Network|on|off"}},
        // The key both sections hold is told apart by its label.
        DifferenceCase{"SharedKeyBySection",
                       [](auto& a) { a.comSetup.committed.flowControl = FlowControl::kNone; },
                       kNothing,
                       {"COM Port Flow Control|None|Hardware (RTS/CTS)"}},
        DifferenceCase{"FlagsThePagesShowAlike",
                       [](auto& a) { a.modemSetup.committed.disableEcho = 1; },
                       [](auto& a) { a.modemSetup.committed.disableEcho = 2; },
                       {}},
        DifferenceCase{"TextsDifferingOnlyInBlanks",
                       [](auto& a) { a.selfdialSetup.committed.phoneNumber1 = "5551234"; },
                       [](auto& a) { a.selfdialSetup.committed.phoneNumber1 = "5551234 "; },
                       {"First Phone #|\"5551234\"|\"5551234 \""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar
