#include "pages/country_list.h"

#include <gtest/gtest.h>

#include "app/modem_wizard_app.h"

namespace telvar {
namespace {

TEST(CountryListTest, ShowsTheEmptyEntryFirstAndTheCountriesSorted) {
    const CountryList list;
    const std::vector<std::string>& entries = list.Entries();
    ASSERT_EQ(entries.size(), 62u);
    EXPECT_EQ(entries[0], "");
    EXPECT_EQ(entries[1], "Argentina");
    EXPECT_EQ(entries[2], "Australia");  // stored after Austria
    EXPECT_EQ(entries[3], "Austria");
    EXPECT_EQ(entries.back(), "Zimbabwe");
}

struct SearchCase {
    const char* text;
    const char* found;  // nullptr: nothing
    const char* shown;  // what the list then shows for a committed "Country" of text
};

TEST(CountryListTest, FindsTheFirstEntryBeginningWithTheTextWithoutRegardToCase) {
    const CountryList list;
    const SearchCase cases[] = {
        {"United Kingdom", "United Kingdom", "United Kingdom"},
        {"united kingdom", "United Kingdom", "United Kingdom"},
        {"UNITED STATES OF AMERICA", "United States of America", "United States of America"},
        {"United", "United Arab Emirates", "United Arab Emirates"},
        {"new", "New Caledonia", "New Caledonia"},
        {"", "", ""},
        {"Atlantis", nullptr, ""},
        {"United Kingdom of Great Britain", nullptr, ""},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.text);
        const int index = list.Find(c.text);
        if (c.found == nullptr) {
            EXPECT_EQ(index, -1);
        } else {
            EXPECT_EQ(list.CountryOf(index), c.found);
        }
        EXPECT_EQ(list.CountryOf(list.EntryShowing(c.text)), c.shown);
    }
}

TEST(CountryListTest, NoEntryStandsForNoCountry) {
    const CountryList list;
    EXPECT_EQ(list.CountryOf(-1), "");
    EXPECT_EQ(list.CountryOf(62), "");
    EXPECT_EQ(list.CountryOf(61), "Zimbabwe");
}

struct ChoiceCase {
    const char* committed;
    const char* chosen;
    bool changes;
};

// A choice clears the Self-Dialing saved flag only when it changes the country: the written flag
// stays, since the modem does not hold the country.
TEST(CountryChoice, OnlyANewCountryCountsAsAChange) {
    const ChoiceCase cases[] = {
        {"Australia", "Australia", false},
        {"United States of America", "Canada", true},
        {"Canada", "", true},
        {"", "", false},
        // A file's own spelling is replaced by the list's when the user picks that entry.
        {"united kingdom", "United Kingdom", true},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::string(c.committed) + " -> " + c.chosen);
        CModemWizardApp app;
        app.selfdialSetup.committed.country = c.committed;
        app.selfdialSetup.ChooseCountry(c.chosen);
        EXPECT_EQ(app.selfdialSetup.committed.country, c.chosen);
        EXPECT_EQ(app.selfdialSetup.saved, !c.changes);
        EXPECT_TRUE(app.selfdialSetup.written);
    }
}

}  // namespace
}  // namespace telvar
