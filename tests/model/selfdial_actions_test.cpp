#include <gtest/gtest.h>

#include "app/modem_wizard_app.h"
#include "pages/selfdial_firmware.h"
#include "shown_messages.h"

namespace telvar {

// Found by argument-dependent lookup: failures then name the outcome.
void PrintTo(const PageAction& action, std::ostream* out) {
    *out << (action.done ? "done" : "refused");
    if (action.failedControl) {
        *out << " at " << *action.failedControl;
    }
}

namespace {

using testing::ShownMessages;
using Box = ShownMessages::Box;

constexpr std::string_view kCountRange = "Please enter an integer between 1 and 255.";

// The Self-Dialing page with self-dialling on and a first number, driven as its view drives it.
class SelfDialActions : public ::testing::Test {
protected:
    SelfDialActions() {
        page.committed.enableSelfDial = 1;
        page.committed.phoneNumber1 = "5551234";
        page.committed.transmitId = 1;
        page.committed.ackMessage = "ACK";
        page.committed.resendCount = 5;
        page.UpdateControls(false);
        entries = page.ShownEntries();
    }

    static Box FieldBox(std::string_view text) {
        return {std::string(text), MessageIcon::kExclamation};
    }
    static Box PlainBox(std::string_view text) { return {std::string(text), MessageIcon::kNone}; }

    CModemWizardApp app;
    CSelfdialSetup& page = app.selfdialSetup;
    SelfDialEntries entries;
    ShownMessages messages;
};

struct NextCase {
    const char* name;
    void (*prepare)(SelfDialEntries&);
    PageAction action;
    std::vector<Box> shown;
};

TEST_F(SelfDialActions, NextChecksTheFieldsThenTheFirstNumber) {
    const NextCase cases[] = {
        {"Passes", [](SelfDialEntries&) {}, {true, std::nullopt}, {}},
        {"FieldFails",
         [](SelfDialEntries& e) { e.resendCount = "0"; },
         {false, 1019},
         {FieldBox(kCountRange)}},
        {"NoFirstNumber",
         [](SelfDialEntries& e) { e.phoneNumber1.clear(); },
         {false, std::nullopt},
         {PlainBox(kMissingPhoneNumberMessage)}},
        // The field checks come first: a failed field is reported, not the missing number.
        {"BothWrong",
         [](SelfDialEntries& e) {
             e.phoneNumber1.clear();
             e.resendCount = "0";
         },
         {false, 1019},
         {FieldBox(kCountRange)}},
        {"NoNumberNeededWithoutSelfDialling",
         [](SelfDialEntries& e) {
             e.enableSelfDial = 0;
             e.phoneNumber1.clear();
         },
         {true, std::nullopt},
         {}},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        CModemWizardApp fresh;
        CSelfdialSetup& next = fresh.selfdialSetup;
        next.committed = page.committed;
        next.UpdateControls(false);
        SelfDialEntries e = next.ShownEntries();
        c.prepare(e);
        // Next takes the entries and checks the committed first number, as a commit left it.
        ASSERT_EQ(next.CommitControls(e).has_value(), c.action.failedControl.has_value());
        ShownMessages shown;
        EXPECT_EQ(next.OnWizardNext(e, shown), c.action);
        EXPECT_EQ(shown.boxes, c.shown);
    }
}

TEST_F(SelfDialActions, LeavingChecksWithTheNarrowedLimits) {
    page.ChooseCountry("Australia");
    page.UpdateControls(false);
    entries.retryDelayMinutes = "20";
    entries.retryCount = "5";
    ASSERT_EQ(page.OnControlChanged(entries, messages), PageAction{});
    EXPECT_EQ(page.OnLeaving(entries, messages), (PageAction{false, 1021}));
    EXPECT_EQ(messages.boxes,
              std::vector<Box>{FieldBox("Please enter an integer between 0 and 2.")});
}

struct OptionCase {
    const char* name;
    FirmwareOption option;
    int continuous, block;  // the boxes as the entries hold them
    int firmware;
    bool fieldFails;
    std::vector<std::string_view> shown;
};

TEST_F(SelfDialActions, AnOptionCommitsThenNotesOlderFirmware) {
    const std::string_view continuousNote = *ContinuousConnectionNote(true, 0);
    const std::string_view blockNote = *BlockComPortNote(true, 0x0105);
    const OptionCase cases[] = {
        {"ContinuousOnUnknown",
         FirmwareOption::kContinuousConnection,
         1,
         1,
         0,
         false,
         {continuousNote}},
        {"BlockOnOld", FirmwareOption::kBlockComPort, 1, 1, 0x0105, false, {blockNote}},
        {"ContinuousOff", FirmwareOption::kContinuousConnection, 0, 1, 0, false, {}},
        {"BlockOnNew", FirmwareOption::kBlockComPort, 0, 1, 0x0106, false, {}},
        // The failed check comes first; the note still follows, as information.
        {"FieldFailsFirst",
         FirmwareOption::kBlockComPort,
         0,
         1,
         0x0105,
         true,
         {kCountRange, blockNote}},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShownMessages shown;
        page.firmwareVersion = c.firmware;
        SelfDialEntries e = entries;
        e.continuousConnection = c.continuous;
        e.blockUntilConnection = c.block;
        if (c.fieldFails) {
            e.resendCount = "0";
        }
        const PageAction action = page.OnOptionChanged(e, c.option, shown);
        EXPECT_EQ(action.done, !c.fieldFails);
        std::vector<std::string_view> texts;
        for (const Box& box : shown.boxes) {
            texts.push_back(box.text);
        }
        EXPECT_EQ(texts, c.shown);
        if (!c.fieldFails) {
            EXPECT_EQ(page.committed.continuousConnection, c.continuous);
            EXPECT_EQ(page.committed.blockUntilConnection, c.block);
        }
    }
}

TEST_F(SelfDialActions, AnAckItemReplacesTheTypedTextAndCommits) {
    entries.ackMessage = "typed";
    EXPECT_EQ(page.OnAckItemChosen(entries, kAnyAcknowledgement, messages), PageAction{});
    EXPECT_EQ(page.committed.ackMessage, kAnyAcknowledgement);
    EXPECT_EQ(page.committed.resendCount, 5);
    EXPECT_EQ(page.OnAckItemChosen(page.ShownEntries(), "", messages), PageAction{});
    EXPECT_EQ(page.committed.ackMessage, "");
    EXPECT_EQ(page.committed.resendCount, 1);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SelfDialActions, AnAckItemWaitsForTheFieldsToPass) {
    entries.resendCount = "0";
    EXPECT_EQ(page.OnAckItemChosen(entries, kAnyAcknowledgement, messages),
              (PageAction{false, 1019}));
    // Refused when taken, refused again by the commit that follows.
    EXPECT_EQ(messages.boxes, std::vector<Box>(2, FieldBox(kCountRange)));
    EXPECT_EQ(page.committed.ackMessage, "ACK");
}

}  // namespace
}  // namespace telvar
