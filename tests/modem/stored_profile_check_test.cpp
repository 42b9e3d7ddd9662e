#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fakes/event_log.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/scripted_port.h"
#include "link/virtual_clock.h"
#include "modem/check/check_verdict.h"
#include "modem/check/write_check.h"

namespace telvar {
namespace {

// The active profile of a TELVAR-1 that holds the written factory configuration.
const std::string kWrittenCommands = "B0 E1 L2 M1 N1 Q0 T V1 W0 X4 Y0 &C1 &D0 &K3 &Q5 &Y0";
const std::string kWrittenRegisters = "S00:001 S02:043 S07:050 S24:000";
const std::string kModulation = "+MS: V34,1,300,9600,0,0";
// What the modem started with before the write: DTR and auto-answer as the factory has them.
const std::string kFactoryCommands = "B0 E1 L2 M1 N1 Q0 T V1 W0 X4 Y0 &C1 &D2 &K3 &Q5";
const std::string kFactoryRegisters = "S00:000 S02:043 S07:050 S24:000";

std::string Block(const std::string& heading, const std::string& commands,
                  const std::string& registers, const std::string& modulation = kModulation) {
    return heading + "\r\n" + commands + "\r\n" + registers + "\r\n" +
           (modulation.empty() ? "" : modulation + "\r\n") + "\r\n";
}

std::string Active() {
    return Block("ACTIVE PROFILE:", kWrittenCommands, kWrittenRegisters);
}

std::string Listing(const std::string& profiles) {
    return "AT&V\r\r\n" + profiles +
           "TELEPHONE NUMBERS:\r\n0=5551234                 1=0W98765\r\n"
           "2=                        3=\r\n\r\nOK\r\n";
}

const std::string kDiffersStored =
    "Differs: the modem does not hold this configuration.\n"
    "stored profile: Ignore DTR (assume ON): configuration on, modem off\n"
    "stored profile: Enable Auto-Answer: configuration on, modem off\n"
    "stored profile: Auto-Answer on: configuration 1 rings, modem 0 rings";
const std::string kChecked = "Checked: the modem holds this configuration.";
const std::string kStoredProfileNotListed =
    "Partly checked: the modem holds this configuration as far as it could be read.\n"
    "Not checked: stored profile (not listed)";

// Listings in the layouts modems print, with the profile the write stores into or without it.
struct StoredProfileCase {
    const char* name;
    std::string answer;
    CheckOutcome outcome;
    std::string verdict;
};

void PrintTo(const StoredProfileCase& c, std::ostream* os) {
    *os << c.name;
}

const StoredProfileCase kCases[] = {
    // Hayes-style modems list both stored profiles after the active one, a blank line after
    // each heading.
    {"StoredAsWritten",
     Listing(Active() + Block("STORED PROFILE 0:\r\n", kWrittenCommands, kWrittenRegisters) +
             Block("STORED PROFILE 1:\r\n", kFactoryCommands, kFactoryRegisters)),
     CheckOutcome::kChecked, kChecked},
    {"StoreLost",
     Listing(Active() + Block("STORED PROFILE 0:\r\n", kFactoryCommands, kFactoryRegisters) +
             Block("STORED PROFILE 1:\r\n", kFactoryCommands, kFactoryRegisters)),
     CheckOutcome::kDiffers, kDiffersStored},
    // Only profile 0 is what "AT&W0" stores and the modem starts with.
    {"StoredIntoProfileOneOnly",
     Listing(Active() + Block("STORED PROFILE 0:", kFactoryCommands, kFactoryRegisters) +
             Block("STORED PROFILE 1:", kWrittenCommands, kWrittenRegisters)),
     CheckOutcome::kDiffers, kDiffersStored},
    // A stored profile first, "Active Profile" without its colon.
    {"StoredProfileFirst",
     Listing(Block("Stored Profile 0:", kWrittenCommands, kWrittenRegisters) +
             Block("Active Profile", kWrittenCommands, kWrittenRegisters)),
     CheckOutcome::kChecked, kChecked},
    // A modem with a single stored profile lists it without a number.
    {"SingleUserProfileLost",
     Listing(Active() + Block("USER PROFILE", kFactoryCommands, kFactoryRegisters)),
     CheckOutcome::kDiffers, kDiffersStored},
    {"SingleUserProfileAsWritten",
     Listing(Active() + Block("User Profile:", kWrittenCommands, kWrittenRegisters)),
     CheckOutcome::kChecked, kChecked},
    // Stored profiles that do not show the modulation do not prove it stored.
    {"StoredProfileWithoutModulation",
     Listing(Active() + Block("STORED PROFILE 0:", kWrittenCommands, kWrittenRegisters, "")),
     CheckOutcome::kPartlyChecked,
     "Partly checked: the modem holds this configuration as far as it could be read.\n"
     "Not checked: stored profile: Modem to Modem Speed, stored profile: Auto-detect Speed to "
     "(not listed)"},
    // Without profile 0 the active profile alone is proven, and the outcome says what was not.
    {"ActiveProfileAlone", Listing(Active()), CheckOutcome::kPartlyChecked,
     kStoredProfileNotListed},
    {"OnlyProfileOneStored",
     Listing(Active() + Block("STORED PROFILE 1:", kWrittenCommands, kWrittenRegisters)),
     CheckOutcome::kPartlyChecked, kStoredProfileNotListed},
    {"RecordsWithoutProfiles",
     Listing("&C: 1; &D: 0; &K: 3; S0: 1; S24: 0; +MS: V34,1,300,9600;\r\n\r\n"),
     CheckOutcome::kPartlyChecked, kStoredProfileNotListed},
    {"ProfileZeroInAnUncertainForm",
     Listing(Active() + Block("STORED PROFILE 0:", kWrittenCommands + " &D2", kWrittenRegisters)),
     CheckOutcome::kPartlyChecked,
     "Partly checked: the modem holds this configuration as far as it could be read.\n"
     "Not checked: stored profile (the answer to AT&V is in a form that cannot be read for "
     "certain)"},
};

class StoredProfileCheckTest : public ::testing::TestWithParam<StoredProfileCase> {
protected:
    StoredProfileCheckTest() {
        app.modemType = kTelvar1;
        app.selfDial.phoneNumber1 = "5551234";
        app.selfDial.phoneNumber2 = "0W98765";
    }

    Configuration app;
    testing::EventLog log;
    testing::ScriptedPort port{log};
    VirtualClock clock;
    testing::RecordingProgressFactory progress{log};
    testing::RecordingMessages messages{log};
};

TEST_P(StoredProfileCheckTest, ProvesTheProfileTheWriteStoredInto) {
    const StoredProfileCase& c = GetParam();
    port.responder = [&c](std::string_view written) {
        return written == "AT&V\r\n" ? c.answer : std::string();
    };

    const WriteCheckResult result =
        *RunWriteCheck(app, {port.Factory(), clock, progress, messages}).check;

    EXPECT_EQ(OutcomeOf(result), c.outcome);
    EXPECT_EQ(CheckVerdictOf(result).text, c.verdict);
    // Only a proof of both profiles passes a strict check.
    EXPECT_EQ(OutcomePasses(OutcomeOf(result), true), c.outcome == CheckOutcome::kChecked);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StoredProfileCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar
