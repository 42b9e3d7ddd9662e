#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "fakes/event_log.h"
#include "fakes/paced_line.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/scripted_port.h"
#include "link/virtual_clock.h"
#include "modem/check/check_verdict.h"
#include "modem/check/write_check.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

// A listing of about 1000 bytes, as a modem holding the written factory configuration in its
// active profile and in stored profile 0 prints it, with a stored profile 1 that holds other
// values.
std::string LongListing() {
    const std::string written =
        "B0 E1 L2 M1 N1 Q0 T V1 W0 X4 Y0 &C1 &D0 &G0 &J0 &K3 &Q5 &R1 &S0 &T5 &X0 &Y0\r\n"
        "S00:001 S01:000 S02:043 S03:013 S04:010 S05:008 S06:002 S07:050 S08:002 S09:006\r\n"
        "S10:014 S11:095 S12:050 S18:000 S24:000 S25:005 S26:001 S36:007 S37:000 S38:020\r\n"
        "+MS: V34,1,300,9600,0,0\r\n";
    const std::string other =
        "B0 E1 L2 M1 N1 Q0 T V1 W0 X4 Y0 &C1 &D2 &G0 &J0 &K3 &Q5 &R1 &S0 &T5 &X0\r\n"
        "S00:000 S02:043 S06:002 S07:050 S08:002 S09:006 S10:014 S11:095 S12:050\r\n"
        "S18:000 S24:030 S25:005 S26:001 S36:007 S37:000 S38:020 S46:138 S48:007\r\n";
    return "AT&V\r\r\nACTIVE PROFILE:\r\n" + written + "\r\nSTORED PROFILE 0:\r\n" + written +
           "\r\nSTORED PROFILE 1:\r\n" + other +
           "\r\nTELEPHONE NUMBERS:\r\n0=5551234                 1=0W98765\r\n"
           "2=                        3=\r\n\r\nOK\r\n";
}

// A check of a TELVAR-1 on a 2400 bit/s line whose modem sends its listing at the line's rate.
class SlowListingCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.readConfig.modemType = kTelvar1;
        app.comSetup.committed.baudRate = 2400;
        app.selfdialSetup.committed.phoneNumber1 = "5551234";
        app.selfdialSetup.committed.phoneNumber2 = "0W98765";
    }

    // The modem answers "AT&V" with `answer`, sent from that moment on at 2400 bit/s; the line
    // drops `dropsAfter` after the command when given.
    WriteCheckResult Check(const std::string& answer,
                           std::optional<milliseconds> dropsAfter = std::nullopt) {
        port.responder = [this, answer, dropsAfter](std::string_view written) {
            if (written == "AT&V\r\n") {
                line.Send(answer, clock.Now() + milliseconds{20}, 2400);
                if (dropsAfter) {
                    line.HangUpAt(clock.Now() + *dropsAfter);
                }
            }
            return std::string();
        };
        return *RunWriteCheck(app.GetConfiguration(), {port.Factory(), clock, progress, messages})
                    .check;
    }

    CModemWizardApp app;
    testing::EventLog log;
    testing::ScriptedPort port{log};
    VirtualClock clock;
    testing::PacedLine line{port, clock};
    testing::RecordingProgressFactory progress{log};
    testing::RecordingMessages messages{log};
};

TEST_F(SlowListingCheckTest, WaitsForTheWholeListingAndProvesEverySetting) {
    const std::string listing = LongListing();
    ASSERT_GT(listing.size(), 800U);

    const WriteCheckResult result = Check(listing);

    EXPECT_EQ(OutcomeOf(result), CheckOutcome::kChecked) << CheckVerdictOf(result).text;
    const std::vector<std::string> profile{
        "Power Save",   "Ignore DTR", "Auto-Answer", "Answer Rings", "Modem Settings/Flow Control",
        "Detect Speed", "Max Speed"};
    std::vector<std::string> checked = profile;
    checked.insert(checked.end(), profile.begin(), profile.end());  // and stored profile 0
    checked.insert(checked.end(), {"Phone Number1", "Phone Number2"});
    EXPECT_EQ(result.check.checked, checked);
    // The fixed waits stay as they were; the reading went on for the rest of the listing.
    ASSERT_GE(clock.Waits().size(), 2U);
    EXPECT_EQ(clock.Waits()[0], milliseconds{1200});
    EXPECT_EQ(clock.Waits()[1], milliseconds{1000});
    EXPECT_GE(clock.Now(), line.LastArrival());
    EXPECT_EQ(port.writes, (std::vector<std::string>{"+++", "AT&V\r\n"}));
    EXPECT_TRUE(messages.shown.empty());
}

// A modem that never stops sending is cut off at the deadline, and nothing it sent counts, not
// even the numbers that came whole.
TEST_F(SlowListingCheckTest, ProvesNothingFromAListingCutOff) {
    std::string endless = LongListing();
    endless.resize(endless.find("OK"));
    for (int i = 0; i < 30; ++i) {
        endless += "S00:002 S01:000 S02:043 S03:013 S04:010 S05:008 S06:002 S07:050\r\n";
    }

    const WriteCheckResult result = Check(endless);

    EXPECT_EQ(OutcomeOf(result), CheckOutcome::kNotChecked);
    EXPECT_TRUE(result.check.checked.empty());
    for (const UncheckedSetting& setting : result.check.notChecked) {
        EXPECT_EQ(setting.why, Unread::kCutOff) << setting.key;
    }
    EXPECT_EQ(CheckVerdictOf(result).text, "Not checked: the modem's answer to AT&V was cut off.");
    EXPECT_LT(clock.Now(), line.LastArrival());
}

// A line that drops right after a whole line of the listing falls as quiet as a modem that has
// said all; the check fails with the port's message rather than passing on the part that came.
TEST_F(SlowListingCheckTest, FailsWhenTheLineDropsWhileTheListingComes) {
    const std::string listing = LongListing();
    const std::size_t wholeLines = listing.find("STORED PROFILE 0:");
    // Through at 2400 bit/s about 1.3 s after the command; the line drops 0.2 s later.
    const WriteCheckResult result = Check(listing.substr(0, wholeLines),
                                          milliseconds{20 + wholeLines * 10 * 1000 / 2400 + 200});

    EXPECT_EQ(OutcomeOf(result), CheckOutcome::kFailed);
    EXPECT_EQ(CheckVerdictOf(result).text, "Check failed: COM1:\nI/O Error !");
    EXPECT_TRUE(result.check.checked.empty());
}

}  // namespace
}  // namespace telvar
