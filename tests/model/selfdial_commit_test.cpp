#include <gtest/gtest.h>

#include "app/modem_wizard_app.h"
#include "pages/selfdial_firmware.h"

namespace telvar {
namespace {

// The Self-Dialing page as its view drives it: entries read from what the controls show.
class SelfDialCommit : public ::testing::Test {
protected:
    SelfDialCommit() {
        page.committed.enableSelfDial = 1;
        page.committed.phoneNumber1 = "5551234";
        page.UpdateControls(false);
        entries = page.ShownEntries();
    }

    CModemWizardApp app;
    CSelfdialSetup& page = app.selfdialSetup;
    SelfDialEntries entries;
};

TEST_F(SelfDialCommit, ShownEntriesUseTheShortNumberForm) {
    page.committed.sendDelay = 20;
    page.committed.resendDelay = 15;
    page.committed.retryDelay = 1000;
    page.UpdateControls(false);
    const SelfDialEntries shown = page.ShownEntries();
    EXPECT_EQ(shown.sendDelaySeconds, "2");
    EXPECT_EQ(shown.resendDelaySeconds, "1.5");
    EXPECT_EQ(shown.retryDelayMinutes, "1.66667");
    EXPECT_EQ(shown.retryCount, "2");
}

struct ConversionCase {
    const char* sendDelay;
    const char* resendDelay;
    const char* retryDelay;
    int sendTenths, resendTenths, retryTenths;
};

TEST_F(SelfDialCommit, DelaysBecomeTenthsRoundedToTheNearest) {
    const ConversionCase cases[] = {
        {"1.7", "2.3", "1.5", 17, 23, 900},
        {"1.04", "2.06", "1.66667", 10, 21, 1000},  // 1000 tenths survive the round trip
        {"6553.5", "1", "100", 65535, 10, 60000},
        {"1.25", "3.99", "2.0001", 13, 40, 1200},
    };
    for (const ConversionCase& c : cases) {
        entries.sendDelaySeconds = c.sendDelay;
        entries.resendDelaySeconds = c.resendDelay;
        entries.retryDelayMinutes = c.retryDelay;
        ASSERT_EQ(page.CommitControls(entries), std::nullopt) << c.sendDelay;
        EXPECT_EQ(page.committed.sendDelay, c.sendTenths) << c.sendDelay;
        EXPECT_EQ(page.committed.resendDelay, c.resendTenths) << c.resendDelay;
        EXPECT_EQ(page.committed.retryDelay, c.retryTenths) << c.retryDelay;
    }
}

TEST_F(SelfDialCommit, RetryFollowsTheRetryCountAndTheFlagsDrop) {
    entries.retryCount = "0";
    ASSERT_EQ(page.CommitControls(entries), std::nullopt);
    EXPECT_EQ(page.committed.retry, 0);
    EXPECT_EQ(page.working.retry, 0);
    EXPECT_FALSE(page.saved);
    EXPECT_FALSE(page.written);
    entries.retry = 0;  // the hidden check box plays no part
    entries.retryCount = "3";
    ASSERT_EQ(page.CommitControls(entries), std::nullopt);
    EXPECT_EQ(page.committed.retry, 1);
    EXPECT_EQ(page.committed.retryCount, 3);
}

TEST_F(SelfDialCommit, CommitRefreshesTheWorkingValuesAndShows) {
    int shown = 0;
    page.SetShowControls([&] { ++shown; });
    entries.phoneNumber1 = "";
    entries.phoneNumber2 = "777";
    entries.dialOrder = 2;
    ASSERT_EQ(page.CommitControls(entries), std::nullopt);
    EXPECT_EQ(shown, 1);
    // The corrections of the update ran on the new values.
    EXPECT_EQ(page.committed.phoneNumber2, "");
    EXPECT_EQ(page.committed.dialOrder, DialOrder::kFirstNumberOnly);
    EXPECT_EQ(page.working.phoneNumber2, "");
}

struct FailureCase {
    const char* name;
    void (*spoil)(SelfDialEntries&);
    FieldFailure failure;
};

const FailureCase kFailureCases[] = {
    {"IdMessageTooLong",
     [](SelfDialEntries& e) { e.idMessage = std::string(33, 'I'); },
     {1016, "Please enter no more than 32 characters."}},
    {"PhoneNumber1TooLong",
     [](SelfDialEntries& e) { e.phoneNumber1 = std::string(33, '1'); },
     {1014, "Please enter no more than 32 characters."}},
    {"RetryDelayNotANumber",
     [](SelfDialEntries& e) { e.retryDelayMinutes = "x"; },
     {1022, "Please enter a number."}},
    {"RetryDelayTooShort",
     [](SelfDialEntries& e) { e.retryDelayMinutes = "0.5"; },
     {1022, "Please enter a number between 1 and 100."}},
    {"RetryDelayTooLong",
     [](SelfDialEntries& e) { e.retryDelayMinutes = "100.01"; },
     {1022, "Please enter a number between 1 and 100."}},
    {"RetryCountNotAnInteger",
     [](SelfDialEntries& e) { e.retryCount = ""; },
     {1021, "Please enter an integer."}},
    {"RetryCountTooHigh",
     [](SelfDialEntries& e) { e.retryCount = "256"; },
     {1021, "Please enter an integer between 0 and 255."}},
    {"ResendDelayNotANumber",
     [](SelfDialEntries& e) { e.resendDelaySeconds = ""; },
     {1023, "Please enter a number."}},
    {"ResendDelayTooShort",
     [](SelfDialEntries& e) { e.resendDelaySeconds = "0.9"; },
     {1023, "Please enter a number between 1 and 6553.5."}},
    {"ResendCountNotAnInteger",
     [](SelfDialEntries& e) { e.resendCount = "2.5"; },
     {1019, "Please enter an integer."}},
    {"ResendCountZero",
     [](SelfDialEntries& e) { e.resendCount = "0"; },
     {1019, "Please enter an integer between 1 and 255."}},
    {"PhoneNumber2TooLong",
     [](SelfDialEntries& e) { e.phoneNumber2 = std::string(33, '2'); },
     {1075, "Please enter no more than 32 characters."}},
    {"AckTooLong",
     [](SelfDialEntries& e) { e.ackMessage = std::string(33, 'A'); },
     {1018, "Please enter no more than 32 characters."}},
    {"SendDelayNotANumber",
     [](SelfDialEntries& e) { e.sendDelaySeconds = "two"; },
     {1017, "Please enter a number."}},
    {"SendDelayTooLong",
     [](SelfDialEntries& e) { e.sendDelaySeconds = "6554"; },
     {1017, "Please enter a number between 1 and 6553.5."}},
    // Two bad fields: the first in the page's order is the one reported.
    {"FirstInOrderWins",
     [](SelfDialEntries& e) {
         e.sendDelaySeconds = "0";
         e.resendCount = "0";
         e.retryDelayMinutes = "0";
     },
     {1022, "Please enter a number between 1 and 100."}},
};

class SelfDialFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SelfDialFailure, NamesTheFieldAndCommitsNothing) {
    CModemWizardApp app;
    CSelfdialSetup& page = app.selfdialSetup;
    page.UpdateControls(false);
    const SelfDialSettings before = page.committed;
    SelfDialEntries entries = page.ShownEntries();
    entries.transmitId = 1;
    GetParam().spoil(entries);
    EXPECT_EQ(page.CommitControls(entries), GetParam().failure);
    EXPECT_EQ(page.committed, before);
    EXPECT_TRUE(page.saved);
    EXPECT_TRUE(page.written);
}

INSTANTIATE_TEST_SUITE_P(Fields, SelfDialFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NarrowingCase {
    const char* country;
    const char* retryCount;
    const char* retryDelay;
    std::optional<FieldFailure> onLeaving;
};

// A commit checks against the defaults and narrows afterwards; leaving the page checks against
// the narrowed limits.
TEST(SelfDialRetryLimits, CountryNarrowsTheChecksThatFollowACommit) {
    const NarrowingCase cases[] = {
        {"Canada", "20", "2", FieldFailure{1021, "Please enter an integer between 0 and 14."}},
        {"United States of America", "15", "2",
         FieldFailure{1021, "Please enter an integer between 0 and 14."}},
        {"United States of America", "14", "2", std::nullopt},
        {"Australia", "5", "20", FieldFailure{1021, "Please enter an integer between 0 and 2."}},
        {"Australia", "1", "2", FieldFailure{1022, "Please enter a number between 15 and 100."}},
        {"Australia", "2", "15", std::nullopt},
        {"Australia", "0", "2", std::nullopt},  // no retries: no narrowing
        {"united states of america", "200", "2", std::nullopt},
        {"Japan", "255", "1", std::nullopt},
    };
    for (const NarrowingCase& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " count " + c.retryCount);
        CModemWizardApp app;
        CSelfdialSetup& page = app.selfdialSetup;
        page.committed.country = c.country;
        page.UpdateControls(false);
        SelfDialEntries entries = page.ShownEntries();
        entries.retryCount = c.retryCount;
        entries.retryDelayMinutes = c.retryDelay;
        EXPECT_EQ(page.CommitControls(entries), std::nullopt);
        EXPECT_EQ(page.TakeEntries(page.ShownEntries()), c.onLeaving);
        // The next commit starts from the defaults again.
        EXPECT_EQ(page.CommitControls(page.ShownEntries()), std::nullopt);
    }
}

TEST(SelfDialRetryLimits, AFailedCommitNarrowsByTheRetryLastShown) {
    CModemWizardApp app;
    CSelfdialSetup& page = app.selfdialSetup;
    page.committed.country = "Australia";
    page.committed.retry = 1;
    page.UpdateControls(false);
    SelfDialEntries entries = page.ShownEntries();
    entries.sendDelaySeconds = "0";
    EXPECT_TRUE(page.CommitControls(entries).has_value());
    EXPECT_EQ(page.retryLimits, (RetryLimits{2, 15.0f}));

    page.committed.retry = 0;
    page.UpdateControls(false);
    entries.retry = 0;
    EXPECT_TRUE(page.CommitControls(entries).has_value());
    EXPECT_EQ(page.retryLimits, RetryLimits{});
}

TEST_F(SelfDialCommit, AckListSelectionTakesTheItemThenTheCommitCorrects) {
    page.committed.transmitId = 1;
    page.committed.ackMessage = "ACK";
    page.committed.resendCount = 5;
    page.UpdateControls(false);
    int shown = 0;
    page.SetShowControls([&] { ++shown; });
    ASSERT_EQ(page.TakeAckSelection(page.ShownEntries(), ""), std::nullopt);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(page.working.ackMessage, "");
    EXPECT_EQ(page.committed.ackMessage, "ACK");
    ASSERT_EQ(page.CommitControls(page.ShownEntries()), std::nullopt);
    EXPECT_EQ(page.committed.ackMessage, "");
    EXPECT_EQ(page.committed.resendCount, 1);
    EXPECT_FALSE(page.Enabling().resendFields);
}

TEST_F(SelfDialCommit, AckListSelectionIsRefusedWhileAFieldFails) {
    entries.resendCount = "0";
    EXPECT_EQ(page.TakeAckSelection(entries, std::string(kAnyAcknowledgement)),
              (FieldFailure{1019, "Please enter an integer between 1 and 255."}));
    EXPECT_EQ(page.working.ackMessage, "");
}

struct EnablingCase {
    int enable, transmitId;
    const char *phone1, *phone2, *ack;
    int retryCount;
    SelfDialEnabling expected;
};

TEST(SelfDialEnablingTable, FollowsTheCommittedValues) {
    const EnablingCase cases[] = {
        {0, 1, "1", "2", "A", 3, {}},
        {1, 0, "", "", "", 0, {true, false, false, false, false, false}},
        {1, 0, "1", "", "", 1, {true, true, false, false, false, true}},
        {1, 1, "1", "2", "", 1, {true, true, true, true, false, true}},
        {1, 1, "1", "2", "A", 0, {true, true, true, true, true, false}},
        {1, 1, "", "2", "A", 0, {true, false, false, true, true, false}},  // "2" corrected away
    };
    for (const EnablingCase& c : cases) {
        CModemWizardApp app;
        SelfDialSettings& s = app.selfdialSetup.committed;
        s = {c.enable != 0,
             c.phone1,
             c.phone2,
             DialOrder::kFirstNumberOnly,
             c.transmitId != 0,
             "",
             20,
             c.ack,
             1,
             20,
             false,
             c.retryCount};
        app.selfdialSetup.UpdateControls(false);
        EXPECT_EQ(app.selfdialSetup.Enabling(), c.expected)
            << c.enable << c.transmitId << c.phone1 << c.phone2 << c.ack << c.retryCount;
    }
}

TEST_F(SelfDialCommit, NextNeedsAFirstNumberOnlyWhenSelfDialling) {
    EXPECT_FALSE(page.MissingFirstPhoneNumber());
    page.committed.phoneNumber1.clear();
    EXPECT_TRUE(page.MissingFirstPhoneNumber());
    page.committed.enableSelfDial = 0;
    EXPECT_FALSE(page.MissingFirstPhoneNumber());
}

struct FirmwareCase {
    int version;
    const char* text;
    bool continuousNote;
    bool blockNote;
    bool blockNotePointsToReadBack;
};

TEST(SelfDialFirmware, TextAndNotesFollowTheVersion) {
    const FirmwareCase cases[] = {
        {0, "Self-Dial firmware version is unknown.", true, true, true},
        {0x0104, "Self-Dial firmware v1.04 is installed.", true, true, false},
        {0x0105, "Self-Dial firmware v1.05 is installed.", false, true, false},
        {0x0106, "Self-Dial firmware v1.06 is installed.", false, false, false},
        {0x010A, "Self-Dial firmware v1.10 is installed.", false, false, false},
        {0x0200, "Self-Dial firmware v2.00 is installed.", false, false, false},
    };
    for (const FirmwareCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirmwareText(c.version), c.text);
        EXPECT_EQ(ContinuousConnectionNote(true, c.version).has_value(), c.continuousNote);
        EXPECT_FALSE(ContinuousConnectionNote(false, c.version).has_value());
        const auto block = BlockComPortNote(true, c.version);
        EXPECT_EQ(block.has_value(), c.blockNote);
        EXPECT_FALSE(BlockComPortNote(false, c.version).has_value());
        if (block) {
            EXPECT_EQ(block->find("Read Back Self-Dial Parameters") != std::string_view::npos,
                      c.blockNotePointsToReadBack);
        }
    }
}

}  // namespace
}  // namespace telvar
