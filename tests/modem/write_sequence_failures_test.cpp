/*
 * Runs the modem configuration write against simulated and scripted ports and checks how it ends
 * when something goes wrong: which message appears, whether it comes before or after the port
 * closes, what was sent last, and what is left in the settings. A common fixture seeds the
 * settings and a firmware version, and the parameterized suites feed it tables of cases. The
 * simulator plays a whole modem with chosen faults, while a scripted port gives exact replies or
 * fails a chosen write. Messages and written flags stay in the fixture, so a test that runs
 * several writes clears them in between.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "fakes/scripted_port.h"
#include "fakes/wizard_operations.h"
#include "link/port_failure_text.h"
#include "modem/write/write_command_block.h"
#include "modem/write/write_detection_matrix.h"
#include "modem_run_fixture.h"
#include "pages/write_config.h"

namespace telvar {
namespace {

using testing::Strings;

const std::string kFailed = "ERROR: Modem configuration was unsuccessful.";
// Follows a refusal's own text when no microcontroller answered. COM3 is the port the fixture
// commits as number 2, since ports count from zero there.
const std::string kNothingOnCom3 =
    "\nNo microcontroller answered on COM3: the modem is a TELVAR-1, or it is not connected or "
    "not powered. Verify Modem Status tells which.";
// Carries version 0106, while the fixture starts from 0x0105, so the stored version tells whether
// this reply was taken.
const std::string kGoodStatus = testing::StatusReplyWith(
    testing::MessageHex("ID"), testing::MessageHex("ACK"), "0014001404B0010200000200", "0106");

class WriteFailureTest : public testing::ModemRunTest {
protected:
    // The seeded values show up in what is sent: phoneNumber1 gives AT&Z0=5551234, phoneNumber2
    // gives AT&Z1=5559876 and the user string goes out as ATS7=60. The firmware version is a
    // marker: a run either leaves 0x0105 alone, sets it to 0 or takes 0x0106 from a status reply.
    WriteFailureTest() {
        app.comSetup.committed = {
            2, 9600, Parity::kNone, DataBits::kEight, StopBits::kOne, FlowControl::kNone};
        app.modemSetup.committed.disableEcho = 1;  // the options line starts "ATE0"
        app.modemSetup.committed.userString = "ATS7=60";
        app.selfdialSetup.committed.phoneNumber1 = "5551234";
        app.selfdialSetup.committed.phoneNumber2 = "5559876";
        app.selfdialSetup.firmwareVersion = 0x0105;
    }

    // Runs against the simulated modem, so StartModem has to come first. WriteTo puts another port
    // in its place and needs the simulator only when that port forwards to it.
    bool Write() { return testing::WriteFrom(app, Seams()); }
    bool WriteTo(SerialPort& target) { return testing::WriteFrom(app, SeamsFor(target)); }

    // Takes the expected text from PortFailureText, so the tests check which failure is reported
    // and not its wording.
    static std::string Message(std::int32_t cause) {
        return PortFailureText(COXSerialCommException(cause, "COM3"));
    }
};

// Detected kind against chosen type.
struct MatrixCase {
    std::string name;
    ModemKind kind;
    CallAnswer answer;
    ModemType modemType;
    // Empty when no microcontroller was detected; the run then sends nothing after the third "@".
    std::string exitCommand;  // written before the message
    std::string message;
    // Becomes 0 once an RS422/485 microcontroller is detected; a refusal after any other detection
    // leaves it alone.
    int firmwareAfter;    // it was 0x0105 before
    bool silent = false;  // nothing answers on the line at all
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would print the bytes of the struct.
void PrintTo(const MatrixCase& c, std::ostream* out) {
    *out << c.name;
}

// The exit command follows the detected kind and not the chosen type: R for RS422/485, X for
// self-dialing. An error form of the answer still identifies the kind, so the kError rows expect
// the same text and exit command as their kNormal counterparts.
const MatrixCase kMatrix[] = {
    {"Rs485ChosenTelvar1", ModemKind::kTelvar3, CallAnswer::kNormal, kTelvar1, "R",
     std::string(kRs485DetectedMessage), 0},
    {"Rs485ChosenTelvar2", ModemKind::kTelvar3, CallAnswer::kNormal, kTelvar2, "R",
     std::string(kSelfDialToRs485Message), 0},
    {"ErrorMpChosenTelvar1", ModemKind::kTelvar3, CallAnswer::kError, kTelvar1, "R",
     std::string(kRs485DetectedMessage), 0},
    {"BothAnswersAreRs485", ModemKind::kTelvar3, CallAnswer::kBoth, kTelvar2, "R",
     std::string(kSelfDialToRs485Message), 0},
    {"SelfDialingChosenTelvar1", ModemKind::kTelvar2, CallAnswer::kNormal, kTelvar1, "X",
     std::string(kSelfDialDetectedMessage), 0x0105},
    {"SelfDialingChosenTelvar3", ModemKind::kTelvar2, CallAnswer::kNormal, kTelvar3, "X",
     std::string(kRs485ToSelfDialMessage), 0x0105},
    {"ErrorSdChosenTelvar3", ModemKind::kTelvar2, CallAnswer::kError, kTelvar3, "X",
     std::string(kRs485ToSelfDialMessage), 0x0105},
    {"NoneChosenTelvar2", ModemKind::kTelvar1, CallAnswer::kNormal, kTelvar2, "",
     std::string(kSelfDialAsGeneralMessage) + kNothingOnCom3, 0x0105},
    {"NoneChosenTelvar3", ModemKind::kTelvar1, CallAnswer::kNormal, kTelvar3, "",
     std::string(kRs485AsGeneralMessage) + kNothingOnCom3, 0x0105},
    // A line with nothing on it at all reads as a modem without a microcontroller.
    {"SilentChosenTelvar2", ModemKind::kTelvar2, CallAnswer::kNormal, kTelvar2, "",
     std::string(kSelfDialAsGeneralMessage) + kNothingOnCom3, 0x0105, true},
    {"SilentChosenTelvar3", ModemKind::kTelvar3, CallAnswer::kNormal, kTelvar3, "",
     std::string(kRs485AsGeneralMessage) + kNothingOnCom3, 0x0105, true},
};

class WriteMatrixTest : public WriteFailureTest,
                        public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(WriteMatrixTest, RefusesAModemOfAnotherKind) {
    const MatrixCase& c = GetParam();
    app.readConfig.modemType = c.modemType;
    SimOptions options = Kind(c.kind);
    options.faults.callAnswer = c.answer;
    options.faults.silent = c.silent;
    StartModem(options);
    EXPECT_FALSE(Write());

    // Times are in milliseconds from the start of the run and follow from the waits: 1200 + 500 +
    // 500 = 2200 for the third "@", and two more waits of 250 bring the exit command to 2700.
    Strings writes = {"0 +++", "1200 @", "1700 @", "2200 @"};
    testing::Ints waits = {1200, 500, 500, 250, 250};
    // An exit command adds one write and one wait of 500 ms after it; a run that detected no
    // microcontroller has neither.
    if (!c.exitCommand.empty()) {
        writes.push_back("2700 " + c.exitCommand);
        waits.push_back(500);
    }
    EXPECT_EQ(TimedWrites(), writes);
    EXPECT_EQ(WaitsMs(), waits);
    ExpectMessages({c.message});
    ExpectLastMessageAfterClosing(false);
    EXPECT_TRUE(NoneWritten());
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, c.firmwareAfter);
}

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Matrix, WriteMatrixTest, ::testing::ValuesIn(kMatrix),
                         [](const auto& info) { return info.param.name; });

// Pairs three detected kinds with three type numbers outside 0 to 2 and asks the decision
// directly, without a modem. A branch taken on such a number would configure the modem for a type
// that does not exist, so the decision must refuse and still give a text to show.
TEST(WriteDecisionTest, UnknownModemTypeNeverRunsABranch) {
    for (DetectedKind kind :
         {DetectedKind::kNone, DetectedKind::kSelfDialing, DetectedKind::kRs485}) {
        for (int modemType : {-1, 3, 99}) {
            EXPECT_EQ(DecideWrite(kind, modemType).branch, WriteBranch::kRefuse);
            EXPECT_FALSE(DecideWrite(kind, modemType).refusal.empty());
        }
    }
}

struct FailureCase {
    std::string name;
    ModemKind kind;
    ModemType modemType;
    // Edits the faults of an otherwise working modem, so a row states just what breaks.
    std::function<void(SimFaults&)> fault;
    // In the order shown. Step 1 of the general-purpose branch shows two: the error, then the
    // modem's raw answer, which is an empty string when nothing came back.
    Strings messages;
    bool shownAfterClosing;  // at the run's end, rather than by the failing step
    int firmwareAfter;
    // Empty leaves the check out, as in the rows for the options and modulation lines.
    std::string lastWrite;  // what the run sent last
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// General-purpose rows number the failing step, from 1 for the factory reset to 7 for the store. A
// refused ATI3 does not stop that run: the error surfaces at AT&W0 as ERROR(7). In the
// self-dialing rows the version tells how far the run got: 0 after an unusable status reply,
// 0x0106 once a good one was taken. Refused or unacknowledged records are reported after closing,
// since the run carries on: a refused K is still followed by AT&W0, and a refused C by the exit
// command R.
const FailureCase kFailures[] = {
    {"NoModemAtAll",
     ModemKind::kTelvar1,
     kTelvar1,
     [](SimFaults& f) { f.silent = true; },
     {"ERROR(1): Modem configuration was unsuccessful.", ""},
     false,
     0,
     "AT&F0&W0\r\n"},
    {"FactoryResetRefused",
     ModemKind::kTelvar1,
     kTelvar1,
     [](SimFaults& f) { f.errorOn = {"AT&F"}; },
     {"ERROR(1): Modem configuration was unsuccessful.", "AT&F0&W0\r\r\nERROR\r\n"},
     false,
     0,
     "AT&F0&W0\r\n"},
    {"FirstNumberRefused",
     ModemKind::kTelvar1,
     kTelvar1,
     [](SimFaults& f) { f.errorOn = {"AT&Z0"}; },
     {"ERROR(2): Modem configuration was unsuccessful."},
     false,
     0,
     "AT&Z0=5551234\r\n"},
    {"SecondNumberRefused",
     ModemKind::kTelvar1,
     kTelvar1,
     [](SimFaults& f) { f.errorOn = {"AT&Z1"}; },
     {"ERROR(3): Modem configuration was unsuccessful."},
     false,
     0,
     "AT&Z1=5559876\r\n"},
    {"OptionsRefused",
     ModemKind::kTelvar1,
     kTelvar1,
     [](SimFaults& f) { f.errorOn = {"ATE0"}; },
     {"ERROR(4): Modem configuration was unsuccessful."},
     false,
     0,
     ""},
    {"ModulationRefused",
     ModemKind::kTelvar1,
     kTelvar1,
     [](SimFaults& f) { f.errorOn = {"AT+MS"}; },
     {"ERROR(5): Modem configuration was unsuccessful."},
     false,
     0,
     ""},
    {"UserCommandRefused",
     ModemKind::kTelvar1,
     kTelvar1,
     [](SimFaults& f) { f.errorOn = {"ATS7"}; },
     {"ERROR(6): Modem configuration was unsuccessful."},
     false,
     0,
     "ATS7=60\r\n"},
    {"EarlierErrorFailsTheStore",
     ModemKind::kTelvar1,
     kTelvar1,
     [](SimFaults& f) { f.errorOn = {"ATI3"}; },
     {"ERROR(7): Modem configuration was unsuccessful."},
     false,
     0,
     "AT&W0\r\n"},
    {"SelfDialNoStatus",
     ModemKind::kTelvar2,
     kTelvar2,
     [](SimFaults& f) { f.status = StatusFault::kNoReply; },
     {kFailed},
     false,
     0,
     "X"},
    {"SelfDialStatusWithoutMarker",
     ModemKind::kTelvar2,
     kTelvar2,
     [](SimFaults& f) { f.status = StatusFault::kNoMarker; },
     {kFailed},
     false,
     0,
     "X"},
    {"SelfDialShortStatus",
     ModemKind::kTelvar2,
     kTelvar2,
     [](SimFaults& f) { f.status = StatusFault::kShort; },
     {kFailed},
     false,
     0,
     "X"},
    {"SelfDialMalformedStatus",
     ModemKind::kTelvar2,
     kTelvar2,
     [](SimFaults& f) { f.status = StatusFault::kMalformed; },
     {kFailed},
     false,
     0,
     "X"},
    {"SelfDialErrorSdAnswer",
     ModemKind::kTelvar2,
     kTelvar2,
     [](SimFaults& f) { f.callAnswer = CallAnswer::kError; },
     {kFailed},
     false,
     0x0106,
     "X"},
    {"SelfDialBlockLineFails",
     ModemKind::kTelvar2,
     kTelvar2,
     [](SimFaults& f) { f.errorOn = {"ATI3"}; },
     {kFailed},
     false,
     0x0106,
     "AT&W0\r\n"},
    {"SelfDialRecordRefused",
     ModemKind::kTelvar2,
     kTelvar2,
     [](SimFaults& f) { f.errorOn = {"K"}; },
     {kFailed},
     true,
     0x0106,
     "AT&W0\r\n"},
    {"SelfDialRecordUnacknowledged",
     ModemKind::kTelvar2,
     kTelvar2,
     [](SimFaults& f) { f.unacknowledgedRecords = "K"; },
     {kFailed},
     true,
     0x0106,
     "AT&W0\r\n"},
    {"Rs485NoStatus",
     ModemKind::kTelvar3,
     kTelvar3,
     [](SimFaults& f) { f.status = StatusFault::kNoReply; },
     {kFailed},
     false,
     0,
     "X"},
    {"Rs485ShortStatus",
     ModemKind::kTelvar3,
     kTelvar3,
     [](SimFaults& f) { f.status = StatusFault::kShort; },
     {kFailed},
     false,
     0,
     "X"},
    {"Rs485MalformedVersion",
     ModemKind::kTelvar3,
     kTelvar3,
     [](SimFaults& f) { f.status = StatusFault::kMalformed; },
     {kFailed},
     false,
     0,
     "X"},
    {"SelfDialGarbledSettings",
     ModemKind::kTelvar2,
     kTelvar2,
     [](SimFaults& f) { f.status = StatusFault::kGarbledSettings; },
     {kFailed},
     false,
     0,
     "X"},
    {"Rs485ErrorMpAnswer",
     ModemKind::kTelvar3,
     kTelvar3,
     [](SimFaults& f) { f.callAnswer = CallAnswer::kError; },
     {kFailed},
     false,
     0,
     "X"},
    {"Rs485BlockLineFails",
     ModemKind::kTelvar3,
     kTelvar3,
     [](SimFaults& f) { f.errorOn = {"AT&Z0"}; },
     {kFailed},
     false,
     0,
     "AT&W0\r\n"},
    {"Rs485RecordRefused",
     ModemKind::kTelvar3,
     kTelvar3,
     [](SimFaults& f) { f.errorOn = {"C"}; },
     {kFailed},
     true,
     0,
     "R"},
};

class WriteFailureTableTest : public WriteFailureTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WriteFailureTableTest, EndsWithItsMessageAndNoFlag) {
    const FailureCase& c = GetParam();
    app.readConfig.modemType = c.modemType;
    SimOptions options = Kind(c.kind);
    // The fault goes on top of the options for this kind and has to be there before StartModem,
    // which is handed the finished set.
    c.fault(options.faults);
    StartModem(options);
    EXPECT_FALSE(Write());
    ExpectMessages(c.messages);
    ExpectLastMessageAfterClosing(c.shownAfterClosing);
    EXPECT_TRUE(NoneWritten());
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, c.firmwareAfter);
    if (!c.lastWrite.empty()) {
        // Calling back() on an empty list is undefined, so a run that wrote nothing ends the test
        // here.
        ASSERT_FALSE(port->Writes().empty());
        EXPECT_EQ(port->Writes().back().bytes, c.lastWrite);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, WriteFailureTableTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return info.param.name; });

// The refusal of K at 12850 ms does not cut the run short: the S record goes out at 13100, the
// exit command at 13350, and the profile is stored 3500 ms later, at 16850. The run still counts
// as failed.
TEST_F(WriteFailureTest, RefusedRecordStillSendsTheRestAndStoresTheProfile) {
    app.readConfig.modemType = kTelvar2;
    SimOptions options = Kind(ModemKind::kTelvar2);
    options.faults.errorOn = {"K"};
    StartModem(options);
    EXPECT_FALSE(Write());
    const Strings tail = TimedWritesFrom(12600);
    // Exactly five, so a repeat of the refused record would show up here as well as a missing
    // write.
    ASSERT_EQ(tail.size(), 5u);
    EXPECT_TRUE(tail[0].starts_with("12600 I"));
    EXPECT_TRUE(tail[1].starts_with("12850 K"));
    EXPECT_TRUE(tail[2].starts_with("13100 S"));
    EXPECT_EQ(tail[3], "13350 X");
    EXPECT_EQ(tail[4], "16850 AT&W0\r\n");
}

TEST_F(WriteFailureTest, PortThatCannotOpenEndsBeforeAnyWindow) {
    app.readConfig.modemType = kTelvar1;
    StartModem(Kind(ModemKind::kTelvar1));
    // Counts from zero: 0 fails the first open, and the 1 in the next test fails the second.
    failOpenNumber = 0;
    EXPECT_FALSE(Write());
    ExpectMessages({Message(kCauseCannotOpen)});
    // IndexOf gives -1 for an entry that is not in the log, so no progress window was ever shown.
    EXPECT_EQ(testing::IndexOf(log, "show"), -1);
    EXPECT_TRUE(port->Writes().empty());
    EXPECT_TRUE(NoneWritten());
}

TEST_F(WriteFailureTest, SecondOpenOfTheSelfDialingBranchFails) {
    app.readConfig.modemType = kTelvar2;
    StartModem(Kind(ModemKind::kTelvar2));
    failOpenNumber = 1;
    EXPECT_FALSE(Write());
    ExpectMessages({Message(kCauseCannotOpen)});
    // The port is already closed for the second Open; the window goes after the message.
    EXPECT_LT(testing::IndexOf(log, "message " + Message(kCauseCannotOpen)),
              LastIndexOf("destroy"));
    // By the time the second open fails, the first session has ended with X and the version from
    // the status reply has been stored. That is why 0x0106 stays although the run fails.
    EXPECT_EQ(port->Writes().back().bytes, "X");
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0106);
    EXPECT_TRUE(NoneWritten());
}

TEST_F(WriteFailureTest, FirstWriteFailing) {
    // No responder is needed, because the first write already throws and the modem never gets to
    // answer.
    testing::ScriptedPort scripted(log);
    scripted.failWriteNumber = 0;
    scripted.failWriteCause = kCauseTxFull;
    app.readConfig.modemType = kTelvar2;
    EXPECT_FALSE(WriteTo(scripted));
    // The first write has a failure text of its own; a later one is reported with the port's text,
    // as WriteFailedWriteTest expects.
    ExpectMessages({"ERROR: Could not write to modem."});
    EXPECT_FALSE(scripted.IsOpen());
    ExpectLastMessageAfterClosing(false);
    EXPECT_LT(testing::IndexOf(log, "message ERROR: Could not write to modem."),
              LastIndexOf("purge rx"));
    // The run ended before any detection, so the seeded version is untouched.
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0105);
}

// What the simulator cannot do: answer the second call differently, or hold OK and ERROR in
// one answer.
struct ScriptCase {
    std::string name;
    ModemType modemType;
    // The first list holds the answers to successive calls, the string after it is the status
    // reply, and the last list pairs particular commands with their replies.
    testing::ScriptedMicroModem modem;
    std::string lastWrite;
    std::string message;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

// An empty or unmarked answer to the second call counts as none: OKSD and then nothing, or OKMP
// and then a bare OK, both leave "@" as the last write. A reply holding OK and ERROR together
// counts as an error at its own step, 6. An ERROR to "+++" does not stop the run at once; it comes
// out at the store as ERROR(7).
const ScriptCase kScripts[] = {
    {"SecondCallUnansweredSelfDial",
     kTelvar2,
     {{"OKSD\r\n", ""}, kGoodStatus, "OKSD\r\n", "OKSD\r\n", {}},
     "@",
     kFailed},
    {"SecondCallUnansweredRs485",
     kTelvar3,
     {{"OKMP\r\n", "OK\r\n"}, kGoodStatus, "OKMP\r\n", "OKMP\r\n", {}},
     "@",
     kFailed},
    {"UserCommandBothOkAndError",
     kTelvar1,
     {{""}, "", "", "", {{"ATS7=60\r\n", "OK\r\nERROR\r\n"}}},
     "ATS7=60\r\n",
     "ERROR(6): Modem configuration was unsuccessful."},
    {"EscapeAnsweredWithError",
     kTelvar1,
     {{""}, "", "", "", {{"+++", "ERROR\r\n"}}},
     "AT&W0\r\n",
     "ERROR(7): Modem configuration was unsuccessful."},
};

class WriteScriptTest : public WriteFailureTest,
                        public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(WriteScriptTest, EndsWithItsMessage) {
    testing::ScriptedPort scripted(log);
    scripted.responder = GetParam().modem;
    app.readConfig.modemType = GetParam().modemType;
    EXPECT_FALSE(WriteTo(scripted));
    ExpectMessages({GetParam().message});
    EXPECT_FALSE(scripted.IsOpen());
    EXPECT_EQ(scripted.writes.back(), GetParam().lastWrite);
    // The self-dialing row fails within the first session, before that branch would open the port
    // a second time.
    EXPECT_EQ(scripted.opens.size(), 1u);
    EXPECT_TRUE(NoneWritten());
}

INSTANTIATE_TEST_SUITE_P(Scripts, WriteScriptTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return info.param.name; });

// The line drops after every possible number of bytes: each run ends with one message, the
// port closed, the window gone and no flag set.
TEST_F(WriteFailureTest, HangUpAtAnyPointEndsCleanly) {
    // A line that drops just after a whole line went out leaves that line unanswered, which the
    // branch reports as it would any missing answer.
    Strings accepted = {Message(kCauseIoError), Message(kCauseCannotOpen),
                        "ERROR: Could not write to modem.", kFailed,
                        // the microcontroller's answer to the call lost
                        std::string(kSelfDialAsGeneralMessage) + kNothingOnCom3,
                        std::string(kRs485AsGeneralMessage) + kNothingOnCom3};
    // Covers the general-purpose steps numbered in kFailures, since a lost line can leave any of
    // them unanswered.
    for (int n = 1; n <= 7; ++n) {
        accepted.push_back(NumberedConfigurationError(n));
    }
    for (const auto& [kind, modemType] :
         {std::pair{ModemKind::kTelvar1, kTelvar1}, std::pair{ModemKind::kTelvar2, kTelvar2},
          std::pair{ModemKind::kTelvar3, kTelvar3}}) {
        app.readConfig.modemType = modemType;
        StartModem(Kind(kind));
        // A clean run comes first: it shows that the setup works and gives the number of bytes a
        // full write sends.
        ASSERT_TRUE(Write());
        const std::size_t total = simulator->BytesReceived();
        // Going from 1 to total - 1 keeps the loss inside the run; with a cut at total the modem
        // would still get the whole write.
        for (std::size_t after = 1; after < total; ++after) {
            SCOPED_TRACE(std::to_string(modemType) + " after " + std::to_string(after));
            // The clean run has set the flags and earlier runs have left messages. Without
            // clearing both, the checks below would judge the previous run.
            messages.shown.clear();
            app.ForEachSettingPage([](SettingPage& page) { page.ClearFlags(); });
            SimOptions options = Kind(kind);
            options.faults.hangUpAfterBytes = after;
            StartModem(options);
            EXPECT_FALSE(Write());
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_LE(messages.shown.size(), 2u);  // ERROR(1) shows the (empty) answer too
            // Only the first message is looked up, because a second one is the modem's raw answer
            // and has no fixed text.
            EXPECT_NE(std::find(accepted.begin(), accepted.end(), messages.shown[0]),
                      accepted.end())
                << messages.shown[0];
            EXPECT_FALSE(port->IsOpen());
            EXPECT_EQ(progress.OpenWindows(), 0);
            EXPECT_TRUE(NoneWritten());
        }
    }
}

// A port whose far end confirms delivery, or fails to as a device server gone after the last
// command does; it notes how many bytes the modem had when it was asked.
class DeliveringPort : public ForwardingPort {
public:
    // The simulator is kept by reference and has to outlive this port.
    DeliveringPort(SerialPort& port, const ModemSimulator& modem,
                   std::optional<COXSerialCommException> failure)
        : ForwardingPort(port), modem_(modem), failure_(std::move(failure)) {}
    void ConfirmDelivery() override {
        // Noted before the throw, so a failing confirmation is counted like a good one.
        deliveredAt.push_back(modem_.BytesReceived());
        if (failure_) {
            throw *failure_;
        }
    }
    // One entry for each call, so a repeated confirmation shows up as an extra entry.
    std::vector<std::size_t> deliveredAt;

private:
    const ModemSimulator& modem_;
    std::optional<COXSerialCommException> failure_;
};

struct DeliveryCase {
    std::string name;
    ModemKind kind;
    ModemType modemType;
    // No value means the delivery is confirmed; otherwise this is what ConfirmDelivery throws.
    std::optional<COXSerialCommException> failure;
};

void PrintTo(const DeliveryCase& c, std::ostream* out) {
    *out << c.name;
}

// Has to stay above kDeliveries, which copies it: within one source file such objects are
// initialized in the order of their definition.
const COXSerialCommException kGone(kCauseIoError, "COM3",
                                   "The device server closed the connection.",
                                   PortFailureKind::kHangUp);
// Has the same cause as kGone but another kind and text, so a message made from the cause alone
// could not tell the two apart.
const COXSerialCommException kSilent(kCauseIoError, "COM3",
                                     "The device server did not answer within 5 s.",
                                     PortFailureKind::kNoAnswer);

const DeliveryCase kDeliveries[] = {
    {"Telvar1Confirmed", ModemKind::kTelvar1, kTelvar1, std::nullopt},
    {"Telvar2Confirmed", ModemKind::kTelvar2, kTelvar2, std::nullopt},
    {"Telvar3Confirmed", ModemKind::kTelvar3, kTelvar3, std::nullopt},
    {"Telvar1ServerGone", ModemKind::kTelvar1, kTelvar1, kGone},
    {"Telvar2ServerGone", ModemKind::kTelvar2, kTelvar2, kGone},
    {"Telvar3ServerSilent", ModemKind::kTelvar3, kTelvar3, kSilent},
};

class WriteDeliveryTest : public WriteFailureTest,
                          public ::testing::WithParamInterface<DeliveryCase> {};

// A write is done only once the far end of the line has taken its last command: the delivery is
// confirmed once, after everything was sent, and when it cannot be the run ends with the port's
// failure and sets no flag, though every answer the modem gave was good.
TEST_P(WriteDeliveryTest, CountsAsWrittenOnlyWhenDelivered) {
    const DeliveryCase& c = GetParam();
    app.readConfig.modemType = c.modemType;
    StartModem(Kind(c.kind));
    // Wraps the port and the simulator that StartModem sets up, so it can only be built after that
    // call.
    DeliveringPort delivering(*port, *simulator, c.failure);
    const bool succeeded = WriteTo(delivering);
    // A list of one entry equal to the final byte count says two things: delivery was confirmed
    // exactly once, and nothing was sent after it.
    EXPECT_EQ(delivering.deliveredAt, std::vector<std::size_t>{simulator->BytesReceived()});
    EXPECT_EQ(succeeded, !c.failure);
    // Checked together with NoneWritten, because a run that flagged only some pages would be
    // neither all nor none.
    EXPECT_EQ(AllWritten(), !c.failure);
    EXPECT_EQ(NoneWritten(), c.failure.has_value());
    if (c.failure) {
        ExpectMessages({PortFailureText(*c.failure)});
    }
    EXPECT_FALSE(port->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Deliveries, WriteDeliveryTest, ::testing::ValuesIn(kDeliveries),
                         [](const auto& info) { return info.param.name; });

// Replies of random bytes, ERROR and the microcontroller's answers among them: whatever comes
// back, the run ends with a message, releases everything and sets the flags only on success.
TEST_F(WriteFailureTest, GarbageRepliesNeverHangOrCrash) {
    // The zero byte is built with a count, because the literal "\0" would convert to an empty
    // string.
    const std::string pieces[] = {"OK",   "ERROR", "OKSD", "OKMP", "M=",      std::string(1, '\0'),
                                  "\r\n", "0",     "F",    "P",    "ERRORSD", "\xFF"};
    // A fixed seed makes a failing round repeatable. The generator's sequence is set by the C++
    // standard, and plain remainders avoid the library distributions, whose results differ between
    // implementations.
    std::mt19937 random(20261216);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        testing::ScriptedPort scripted(log);
        scripted.responder = [&](std::string_view) {
            std::string reply;
            // Gives 0 to 39 pieces, so an empty reply occurs as well.
            const int count = static_cast<int>(random() % 40);
            for (int i = 0; i < count; ++i) {
                reply += pieces[random() % std::size(pieces)];
            }
            return reply;
        };
        messages.shown.clear();
        app.ForEachSettingPage([](SettingPage& page) { page.ClearFlags(); });
        app.readConfig.modemType = static_cast<ModemType>(random() % 3);
        const bool succeeded = WriteTo(scripted);
        EXPECT_FALSE(messages.shown.empty());
        EXPECT_FALSE(scripted.IsOpen());
        EXPECT_EQ(progress.OpenWindows(), 0);
        // Random replies may happen to make a run succeed, so the flags are compared with the
        // result instead of being expected clear.
        EXPECT_EQ(AllWritten(), succeeded);
        EXPECT_EQ(NoneWritten(), !succeeded);
    }
}

}  // namespace
}  // namespace telvar

namespace telvar {
namespace {

struct FailedWriteCase {
    std::string name;
    ModemType modemType;
    std::string callAnswer;
    // Number 4 is the first write after "+++" and the three "@", which are 0 to 3.
    int failingWrite;   // 0 = the first
    int firmwareAfter;  // it was 0x0105 before
};

void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

// A write that fails after the first one ends the run with the failure's message; the firmware
// version is what the steps before it left.
const FailedWriteCase kFailedWrites[] = {
    // "+++" and the three "@" went; "M" fails before the status was read.
    {"SelfDialingBeforeTheStatus", kTelvar2, "OKSD\r\n", 4, 0x0105},
    // The "S" record fails after the version was taken.
    {"SelfDialingAfterTheStatus", kTelvar2, "OKSD\r\n", 5, 0x0106},
    {"SelfDialingInTheCommandBlock", kTelvar2, "OKSD\r\n", 9, 0x0106},
    // An RS422/485 detection has already set it to 0.
    {"Rs485AfterDetection", kTelvar3, "OKMP\r\n", 4, 0},
    {"GeneralPurposeInTheCommandBlock", kTelvar1, "", 6, 0},
    // The refusal's own "X" fails: the refusal's message is not shown.
    {"RefusalsExitCommand", kTelvar1, "OKSD\r\n", 4, 0x0105},
};

class WriteFailedWriteTest : public WriteFailureTest,
                             public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(WriteFailedWriteTest, EndsWithTheFailuresMessage) {
    const FailedWriteCase& c = GetParam();
    testing::ScriptedPort scripted(log);
    // Only the answer to the call differs between rows. The status reply stays the good one, so a
    // version of 0x0106 afterwards shows that the run got past reading it.
    scripted.responder =
        testing::ScriptedMicroModem{{c.callAnswer}, kGoodStatus, "OKSD\r\n", "OKSD\r\n", {}};
    scripted.failWriteNumber = c.failingWrite;
    scripted.failWriteCause = kCauseIoError;
    app.readConfig.modemType = c.modemType;
    EXPECT_FALSE(WriteTo(scripted));
    ExpectMessages({Message(kCauseIoError)});
    // Unlike a failure of the first write, this one is reported after the port is closed.
    ExpectLastMessageAfterClosing(true);
    EXPECT_FALSE(scripted.IsOpen());
    // The failing write is not recorded, so the count equals its number: with 4, "+++" and three
    // "@" went out. A higher count would mean that the run kept sending after the failure.
    EXPECT_EQ(static_cast<int>(scripted.writes.size()), c.failingWrite);
    EXPECT_TRUE(NoneWritten());
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, c.firmwareAfter);
}

INSTANTIATE_TEST_SUITE_P(FailedWrites, WriteFailedWriteTest, ::testing::ValuesIn(kFailedWrites),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace telvar
