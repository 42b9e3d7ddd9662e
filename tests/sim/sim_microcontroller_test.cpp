#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "sim_session.h"

namespace telvar {
namespace {

std::string TextRecord(char letter, const std::string& lengthByte, const std::string& bytes) {
    return Framed(letter + lengthByte + bytes + std::string(64 - bytes.size(), '0'));
}

const std::string kSelfDial = "S003200640258030301020200FB";
const std::string kPort = "C01011602001A";
const std::string kId = "I03414243" + std::string(58, '0') + "C9";

std::unique_ptr<SimSession> CalledMicro(ModemKind kind, SimOptions options = {}) {
    options.kind = kind;
    auto session = std::make_unique<SimSession>(options);
    session->Escape();
    return session;
}

TEST(SimMicroCall, AnswersTheEscapeByKind) {
    struct Case {
        ModemKind kind;
        CallAnswer fault;
        std::string answer;  // what the reply holds after the escape's "OK"
    };
    const Case cases[] = {
        {ModemKind::kTelvar1, CallAnswer::kNormal, "@@@"},
        {ModemKind::kTelvar2, CallAnswer::kNormal, "OKSD\r\n"},
        {ModemKind::kTelvar3, CallAnswer::kNormal, "OKMP\r\n"},
        {ModemKind::kTelvar2, CallAnswer::kError, "ERRORSD\r\n"},
        {ModemKind::kTelvar3, CallAnswer::kError, "ERRORMP\r\n"},
        {ModemKind::kTelvar2, CallAnswer::kBoth, "OKSD\r\nOKMP\r\n"},
    };
    for (const auto& c : cases) {
        SimOptions options = SimSession::Options(c.kind);
        options.faults.callAnswer = c.fault;
        SimSession session(options);
        EXPECT_EQ(session.Escape(), "+++\r\nOK\r\n" + c.answer) << c.answer;
    }
}

TEST(SimMicroCall, SilentModemSendsNothing) {
    for (ModemKind kind : {ModemKind::kTelvar1, ModemKind::kTelvar2, ModemKind::kTelvar3}) {
        SimOptions options = SimSession::Options(kind);
        options.faults.silent = true;
        SimSession session(options);
        EXPECT_EQ(session.Escape(), "");
        EXPECT_EQ(session.Exchange("ATI3\r\n"), "");
    }
}

// The call needs a guard of silence before its first "@", not a "+++".
TEST(SimMicroCall, NeedsSilenceBeforeTheFirstAt) {
    struct Case {
        const char* name;
        int silence;
        bool called;
    };
    for (const Case& c : {Case{"guard", 1200, true}, Case{"just enough", 1000, true},
                          Case{"too soon", 999, false}}) {
        SimSession session(ModemKind::kTelvar3);
        session.Exchange("ATE0\r\n");
        session.Wait(c.silence - 250);
        session.Send("@");
        session.Send("@");
        session.Send("@");
        EXPECT_EQ(session.Reply() == "OKMP\r\n", c.called) << c.name;
        EXPECT_EQ(session.Modem().Micro()->InCommandMode(), c.called) << c.name;
    }
}

TEST(SimMicroCall, CalledAgainWhileInCommandMode) {
    auto called = CalledMicro(ModemKind::kTelvar2);
    SimSession& session = *called;
    session.Wait(1200);
    EXPECT_EQ(session.Exchange("@"), "");
    EXPECT_EQ(session.Exchange("@"), "");
    EXPECT_EQ(session.Exchange("@"), "OKSD\r\n");
}

struct RecordCase {
    const char* name;
    ModemKind kind;
    std::string record;
    std::string answer;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class SimMicroRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(SimMicroRecord, ChecksAndAcknowledges) {
    auto called = CalledMicro(GetParam().kind);
    SimSession& session = *called;
    EXPECT_EQ(session.Exchange(GetParam().record), GetParam().answer);
    EXPECT_TRUE(session.Modem().Micro()->InCommandMode());
}

INSTANTIATE_TEST_SUITE_P(
    Records, SimMicroRecord,
    testing::Values(
        RecordCase{"SelfDial", ModemKind::kTelvar2, kSelfDial, "OKSD\r\n"},
        RecordCase{"SelfDialBadSum", ModemKind::kTelvar2, "S003200640258030301020200FC",
                   "ERRORSD\r\n"},
        RecordCase{"Id", ModemKind::kTelvar2, kId, "OKSD\r\n"},
        RecordCase{"EmptyAck", ModemKind::kTelvar2, "K" + std::string(68, '0'), "OKSD\r\n"},
        RecordCase{"AnyAck", ModemKind::kTelvar2, TextRecord('K', "21", "2A2A2A416E79"),
                   "OKSD\r\n"},
        RecordCase{"IdTooLong", ModemKind::kTelvar2, TextRecord('I', "21", "41"), "ERRORSD\r\n"},
        RecordCase{"AckTooLong", ModemKind::kTelvar2, TextRecord('K', "22", "41"), "ERRORSD\r\n"},
        RecordCase{"HighBytes", ModemKind::kTelvar2, TextRecord('I', "02", "E9FF"), "OKSD\r\n"},
        RecordCase{"Port", ModemKind::kTelvar3, kPort, "OKMP\r\n"},
        RecordCase{"PortBadSum", ModemKind::kTelvar3, "C01011602001B", "ERRORMP\r\n"},
        RecordCase{"PortRecordOnSelfDial", ModemKind::kTelvar2, kPort, "ERRORSD\r\n"},
        RecordCase{"SelfDialRecordOnPort", ModemKind::kTelvar3, kSelfDial, "ERRORMP\r\n"},
        RecordCase{"LowerCaseDigits", ModemKind::kTelvar3, "C01011602001a",
                   "ERRORMP\r\nERRORMP\r\n"},
        RecordCase{"UnknownCommand", ModemKind::kTelvar2, "Q", "ERRORSD\r\n"},
        RecordCase{"LineEndsIgnored", ModemKind::kTelvar2, "\r\n", ""}),
    [](const auto& info) { return info.param.name; });

TEST(SimMicroRecord, CutShortRecordIsDroppedAndTheCommandStillRuns) {
    auto called = CalledMicro(ModemKind::kTelvar2);
    SimSession& session = *called;
    const std::string reply = session.Exchange("S0032M");
    EXPECT_TRUE(reply.starts_with("ERRORSD\r\nM=0000")) << reply;
    EXPECT_EQ(reply.size(), 9 + 166 + 2);
}

// Where each setting shows in the status reply, counted from "M=".
struct StatusField {
    std::size_t from;
    std::string digits;
};

std::string StatusAfter(ModemKind kind, const std::vector<std::string>& records,
                        SimOptions options = {}) {
    auto called = CalledMicro(kind, options);
    SimSession& session = *called;
    for (const auto& record : records) {
        session.Exchange(record);
    }
    return session.Exchange("M");
}

void ExpectFields(const std::string& status, const std::vector<StatusField>& fields) {
    ASSERT_EQ(status.size(), 168u) << status;
    EXPECT_TRUE(status.starts_with("M="));
    EXPECT_TRUE(status.ends_with("\r\n"));
    for (const auto& field : fields) {
        EXPECT_EQ(status.substr(field.from, field.digits.size()), field.digits)
            << "at " << field.from;
    }
}

TEST(SimMicroStatus, FactorySettings) {
    ExpectFields(StatusAfter(ModemKind::kTelvar2, {}), {{2, "0000"},
                                                        {6, std::string(64, '0')},
                                                        {70, std::string(68, '0')},
                                                        {138, "0014001404B0010200000200"},
                                                        {162, "0106"}});
}

TEST(SimMicroStatus, ShowsWhatTheRecordsStored) {
    const std::string ack = TextRecord('K', "21", "2A2A2A416E79");
    ExpectFields(StatusAfter(ModemKind::kTelvar2, {kId, ack, kSelfDial}),
                 {{4, "03414243" + std::string(58, '0')},
                  {70, "212A2A2A416E79" + std::string(54, '0')},
                  {138, "003200640258030301020200"}});
}

TEST(SimMicroStatus, RefusedAndUnacknowledgedRecordsAreNotStored) {
    SimOptions options;
    options.faults.errorOn = {"I"};
    options.faults.unacknowledgedRecords = "S";
    auto called = CalledMicro(ModemKind::kTelvar2, options);
    SimSession& session = *called;
    EXPECT_EQ(session.Exchange(kId), "ERRORSD\r\n");
    EXPECT_EQ(session.Exchange(kSelfDial), "");
    const std::string ack = TextRecord('K', "01", "41");
    EXPECT_EQ(session.Exchange(ack), "OKSD\r\n");
    ExpectFields(
        session.Exchange("M"),
        {{4, "00" + std::string(64, '0')}, {70, "0141"}, {138, "0014001404B0010200000200"}});
}

TEST(SimMicroStatus, PortModemShowsItsPortRecord) {
    ExpectFields(StatusAfter(ModemKind::kTelvar3, {kPort}),
                 {{2, "0101" + std::string(64, '0')}, {138, std::string(20, '0') + "0200"}});
}

TEST(SimMicroStatus, FirmwareVersionByOption) {
    SimOptions options;
    options.microMajor = 1;
    options.microMinor = 10;
    ExpectFields(StatusAfter(ModemKind::kTelvar2, {}, options), {{162, "010A"}});
}

TEST(SimMicroStatus, Faults) {
    struct Case {
        StatusFault fault;
        std::string reply;
    };
    const std::string full = StatusAfter(ModemKind::kTelvar2, {});
    const Case cases[] = {
        {StatusFault::kNoReply, ""},
        {StatusFault::kNoMarker, "STATUS UNAVAILABLE\r\n"},
        {StatusFault::kShort, full.substr(0, 100) + "\r\n"},
        {StatusFault::kMalformed, full.substr(0, 138) + std::string(28, 'Z') + "\r\n"},
    };
    for (const auto& c : cases) {
        SimOptions options;
        options.faults.status = c.fault;
        EXPECT_EQ(StatusAfter(ModemKind::kTelvar2, {}, options), c.reply);
    }
}

TEST(SimMicroStatus, AlteredSendDelayIsKeptInsteadOfTheRecordsOwn) {
    SimOptions options;
    options.faults.storedSendDelay = 0x1234;
    auto called = CalledMicro(ModemKind::kTelvar2, options);
    SimSession& session = *called;
    EXPECT_EQ(session.Exchange(kSelfDial), "OKSD\r\n");
    ExpectFields(session.Exchange("M"), {{138, "123400640258030301020200"}});
}

TEST(SimMicroStatus, ChosenCommandRefused) {
    SimOptions options;
    options.faults.errorOn = {"M", "X"};
    auto called = CalledMicro(ModemKind::kTelvar2, options);
    SimSession& session = *called;
    EXPECT_EQ(session.Exchange("M"), "ERRORSD\r\n");
    EXPECT_EQ(session.Exchange("X"), "ERRORSD\r\n");
    EXPECT_TRUE(session.Modem().Micro()->InCommandMode());
}

TEST(SimMicroLeave, XOrRHandsTheLineBackToTheModem) {
    struct Case {
        ModemKind kind;
        const char* leave;
        std::string answer;
    };
    for (const Case& c :
         {Case{ModemKind::kTelvar2, "X", "OKSD\r\n"}, Case{ModemKind::kTelvar2, "R", "OKSD\r\n"},
          Case{ModemKind::kTelvar3, "R", "OKMP\r\n"}, Case{ModemKind::kTelvar3, "X", "OKMP\r\n"}}) {
        auto called = CalledMicro(c.kind);
        SimSession& session = *called;
        EXPECT_EQ(session.Exchange(c.leave), c.answer);
        EXPECT_FALSE(session.Modem().Micro()->InCommandMode());
        EXPECT_EQ(session.Exchange("AT\r\n"), "AT\r\r\nOK\r\n");
    }
}

}  // namespace
}  // namespace telvar
