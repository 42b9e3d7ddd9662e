#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "fakes/scripted_port.h"
#include "fakes/wizard_operations.h"
#include "link/port_failure_text.h"
#include "modem/read/readback_sequence.h"
#include "modem_run_fixture.h"

namespace telvar {
namespace {

using testing::Ints;
using testing::Strings;

const std::string kUnsuccessful(kReadBackUnsuccessfulMessage);
const std::string kCouldNot(kCouldNotReadBackMessage);
const std::string kNothingDetected =
    std::string(kSelfDialNotDetectedMessage) +
    "\nNo microcontroller answered on COM3: the modem is a TELVAR-1, or it is not connected or "
    "not powered. Verify Modem Status tells which.";

const std::string kGoodStatus = testing::StatusReplyWith(
    testing::MessageHex("ID"), testing::MessageHex("ACK"), "0014001404B00102C1020400", "0107");

// Every failure leaves every setting as it was; only the firmware version may change.
class ReadBackFailureTest : public testing::ModemRunTest {
protected:
    ReadBackFailureTest() {
        app.readConfig.modemType = kTelvar2;
        app.comSetup.committed = {
            2, 2400, Parity::kEven, DataBits::kSeven, StopBits::kTwo, FlowControl::kSoftware};
        app.selfdialSetup.committed.phoneNumber1 = "111";
        app.selfdialSetup.committed.idMessage = "OLD";
        app.selfdialSetup.firmwareVersion = 0x0105;
        comBefore = app.comSetup.committed;
        selfDialBefore = app.selfdialSetup.committed;
    }

    bool ReadBack() { return testing::ReadBackInto(app, Seams()); }
    bool ReadBackFrom(SerialPort& target) { return testing::ReadBackInto(app, SeamsFor(target)); }

    void ExpectNothingCommitted() {
        EXPECT_EQ(app.comSetup.committed, comBefore);
        EXPECT_EQ(app.selfdialSetup.committed, selfDialBefore);
        EXPECT_TRUE(NoneWritten());
    }

    static std::string Message(std::int32_t cause) {
        return PortFailureText(COXSerialCommException(cause, "COM3"));
    }

    ComSettings comBefore;
    SelfDialSettings selfDialBefore;
};

struct FailureCase {
    std::string name;
    ModemKind kind;
    std::function<void(SimFaults&)> fault;
    std::string message;
    bool shownAfterClosing;
    int firmwareAfter;
    Strings writesAfterDetection;  // "S..." stands for any "S" record
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

const FailureCase kFailures[] = {
    {"Rs485Modem",
     ModemKind::kTelvar3,
     [](SimFaults&) {},
     std::string(kReadBackRs485Message),
     false,
     0,
     {"R"}},
    {"BothAnswersAreRs485",
     ModemKind::kTelvar3,
     [](SimFaults& f) { f.callAnswer = CallAnswer::kBoth; },
     std::string(kReadBackRs485Message),
     false,
     0,
     {"R"}},
    {"ErrorMpIsRs485",
     ModemKind::kTelvar3,
     [](SimFaults& f) { f.callAnswer = CallAnswer::kError; },
     std::string(kReadBackRs485Message),
     false,
     0,
     {"R"}},
    {"GeneralPurposeModem", ModemKind::kTelvar1, [](SimFaults&) {}, kNothingDetected, false, 0, {}},
    {"NoModem",
     ModemKind::kTelvar2,
     [](SimFaults& f) { f.silent = true; },
     kNothingDetected,
     false,
     0,
     {}},
    {"NoStatus",
     ModemKind::kTelvar2,
     [](SimFaults& f) { f.status = StatusFault::kNoReply; },
     kUnsuccessful,
     false,
     0,
     {"M", "X"}},
    {"StatusWithoutMarker",
     ModemKind::kTelvar2,
     [](SimFaults& f) { f.status = StatusFault::kNoMarker; },
     kUnsuccessful,
     false,
     0,
     {"M", "X"}},
    {"ShortStatus",
     ModemKind::kTelvar2,
     [](SimFaults& f) { f.status = StatusFault::kShort; },
     kUnsuccessful,
     false,
     0,
     {"M", "X"}},
    {"MalformedStatus",
     ModemKind::kTelvar2,
     [](SimFaults& f) { f.status = StatusFault::kMalformed; },
     kUnsuccessful,
     false,
     0,
     {"M", "X"}},
    {"ErrorSdAnswer",
     ModemKind::kTelvar2,
     [](SimFaults& f) { f.callAnswer = CallAnswer::kError; },
     kUnsuccessful,
     false,
     0x0106,
     {"M", "S...", "X"}},
    {"FirstRecordRefused",
     ModemKind::kTelvar2,
     [](SimFaults& f) { f.errorOn = {"S"}; },
     kUnsuccessful,
     false,
     0x0106,
     {"M", "S...", "X"}},
    {"NumbersRefused",
     ModemKind::kTelvar2,
     [](SimFaults& f) { f.errorOn = {"AT&V"}; },
     kUnsuccessful,
     false,
     0x0106,
     {"M", "S...", "X", "+++", "AT&V\r\n"}},
    {"RecordsUnacknowledged",
     ModemKind::kTelvar2,
     [](SimFaults& f) { f.unacknowledgedRecords = "S"; },
     kCouldNot,
     true,
     0x0106,
     {"M", "S...", "X", "+++", "AT&V\r\n", "+++", "@", "@", "@", "S...", "X"}},
};

class ReadBackFailureTableTest : public ReadBackFailureTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReadBackFailureTableTest, EndsWithItsMessageAndCommitsNothing) {
    const FailureCase& c = GetParam();
    SimOptions options = Kind(c.kind);
    c.fault(options.faults);
    StartModem(options);
    EXPECT_FALSE(ReadBack());
    ExpectMessages({c.message});
    ExpectLastMessageAfterClosing(c.shownAfterClosing);
    ExpectNothingCommitted();
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, c.firmwareAfter);
    Strings after;
    for (std::size_t i = 4; i < port->Writes().size(); ++i) {
        const std::string& bytes = port->Writes()[i].bytes;
        after.push_back(bytes.size() > 1 && bytes[0] == 'S' ? "S..." : bytes);
    }
    EXPECT_EQ(after, c.writesAfterDetection);
}

INSTANTIATE_TEST_SUITE_P(Failures, ReadBackFailureTableTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return info.param.name; });

TEST_F(ReadBackFailureTest, RefusalOfAnRs485ModemKeepsItsTiming) {
    StartModem(Kind(ModemKind::kTelvar3));
    EXPECT_FALSE(ReadBack());
    EXPECT_EQ(TimedWrites(), (Strings{"0 +++", "1200 @", "1700 @", "2200 @", "2700 R"}));
    EXPECT_EQ(WaitsMs(), (Ints{1200, 500, 500, 250, 250, 500}));
}

TEST_F(ReadBackFailureTest, FirstRecordGoesBackWithBit6Cleared) {
    testing::ScriptedPort scripted(log);
    scripted.responder =
        testing::ScriptedMicroModem{{"ERRORSD\r\n"}, kGoodStatus, "OKSD\r\n", "OKSD\r\n", {}};
    EXPECT_FALSE(ReadBackFrom(scripted));
    // C1 is sent as 81; the run ends after "X" because the call was answered with an error.
    EXPECT_EQ(scripted.writes,
              (Strings{"+++", "@", "@", "@", "M", "S0014001404B001028102040066", "X"}));
    ExpectMessages({kUnsuccessful});
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0107);
}

struct ScriptCase {
    std::string name;
    testing::ScriptedMicroModem modem;
    std::string message;
    std::string lastWrite;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

const ScriptCase kScripts[] = {
    {"SecondCallUnanswered",
     {{"OKSD\r\n", ""}, kGoodStatus, "OKSD\r\n", "OKSD\r\n", {}},
     kCouldNot,
     "@"},
    {"SecondCallAnsweredWithError",
     {{"OKSD\r\n", "ERRORSD\r\n"}, kGoodStatus, "OKSD\r\n", "OKSD\r\n", {}},
     kUnsuccessful,
     "@"},
    {"SecondRecordRefused", {{"OKSD\r\n"}, kGoodStatus, "", "OKSD\r\n", {}}, kCouldNot, "X"},
    {"ErrorAfterTheSecondCall",
     {{"OKSD\r\n"},
      kGoodStatus,
      "OKSD\r\n",
      "OKSD\r\n",
      {{"S0014001404B00102C1020400A6", "OKSD\r\nERROR\r\n"}}},
     kCouldNot,
     "X"},
};

class ReadBackScriptTest : public ReadBackFailureTest,
                           public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ReadBackScriptTest, EndsWithItsMessage) {
    testing::ScriptedPort scripted(log);
    scripted.responder = GetParam().modem;
    EXPECT_FALSE(ReadBackFrom(scripted));
    ExpectMessages({GetParam().message});
    EXPECT_FALSE(scripted.IsOpen());
    EXPECT_EQ(scripted.writes.back(), GetParam().lastWrite);
    ExpectNothingCommitted();
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0107);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ReadBackScriptTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return info.param.name; });

TEST_F(ReadBackFailureTest, PortThatCannotOpenEndsBeforeAnyWindow) {
    StartModem(Kind(ModemKind::kTelvar2));
    failOpenNumber = 0;
    EXPECT_FALSE(ReadBack());
    ExpectMessages({Message(kCauseCannotOpen)});
    EXPECT_EQ(testing::IndexOf(log, "show"), -1);
    EXPECT_TRUE(port->Writes().empty());
    ExpectNothingCommitted();
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0105);
}

TEST_F(ReadBackFailureTest, HangUpAtAnyPointEndsCleanly) {
    StartModem(Kind(ModemKind::kTelvar2));
    ASSERT_TRUE(ReadBack());
    const std::size_t total = simulator->BytesReceived();
    const Strings accepted = {Message(kCauseIoError), kUnsuccessful, kCouldNot, kNothingDetected};
    for (std::size_t after = 1; after < total; ++after) {
        SCOPED_TRACE("after " + std::to_string(after));
        messages.shown.clear();
        app.comSetup.committed = comBefore;
        app.selfdialSetup.committed = selfDialBefore;
        SimOptions options = Kind(ModemKind::kTelvar2);
        options.faults.hangUpAfterBytes = after;
        StartModem(options);
        EXPECT_FALSE(ReadBack());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(std::find(accepted.begin(), accepted.end(), messages.shown[0]), accepted.end())
            << messages.shown[0];
        EXPECT_FALSE(port->IsOpen());
        EXPECT_EQ(progress.OpenWindows(), 0);
        ExpectNothingCommitted();
    }
}

TEST_F(ReadBackFailureTest, GarbageRepliesNeverHangOrCrash) {
    const std::string pieces[] = {"OKSD", "ERROR", "OKMP", "M=", std::string(1, '\0'),
                                  "\r\n", "0",     "C",    "F",  "0=1",
                                  "1=2",  "\xFF"};
    std::mt19937 random(1216);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        testing::ScriptedPort scripted(log);
        scripted.responder = [&](std::string_view written) {
            std::string reply;
            if (written == "M" && random() % 2 == 0) {
                reply = kGoodStatus.substr(0, random() % (kGoodStatus.size() + 1));
            }
            const int count = static_cast<int>(random() % 40);
            for (int i = 0; i < count; ++i) {
                reply += pieces[random() % std::size(pieces)];
            }
            return reply;
        };
        messages.shown.clear();
        const bool succeeded = ReadBackFrom(scripted);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_FALSE(scripted.IsOpen());
        EXPECT_EQ(progress.OpenWindows(), 0);
        if (!succeeded) {
            ExpectNothingCommitted();
        }
        app.comSetup.committed = comBefore;
        app.selfdialSetup.committed = selfDialBefore;
    }
}

}  // namespace
}  // namespace telvar
