/*
 * Checks the in-process serial port in front of the simulated modem: timing, partial reads,
 * purging, closing, reopening and two kinds of failure. A hang-up is permanent, so every later
 * operation on the port fails, while a line error is reported once and then the port works again.
 * Time is virtual and moves only when a test waits, which makes exact millisecond checks possible.
 * Most tests go through SimSession, whose constructor has already opened the port.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "sim_session.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

TEST(SimSerialPort, RecordsEveryWriteWithItsTime) {
    SimSession session(ModemKind::kTelvar2);
    session.Escape();
    const auto& writes = session.Port().Writes();
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[0].bytes, "+++");
    EXPECT_EQ(writes[0].at, milliseconds(0));
    // Times add up from the waits before each write: 1200, then 1200 + 500 = 1700, then 2200. The
    // last wait of 250 comes after the final "@" and so shows in no entry.
    EXPECT_EQ(writes[1].at, milliseconds(1200));
    EXPECT_EQ(writes[2].at, milliseconds(1700));
    EXPECT_EQ(writes[3].at, milliseconds(2200));
    EXPECT_EQ(session.Port().WrittenText(), "+++@@@");
}

TEST(SimSerialPort, ReadTakesInPiecesAndPurgeDrops) {
    SimSession session(ModemKind::kTelvar1);
    session.Send("AT\r\n");
    // The nine bytes are the echo "AT\r" and the answer "\r\nOK\r\n". They are there without any
    // wait. Reading four leaves five.
    ASSERT_EQ(session.Port().BytesWaiting(), 9u);
    char piece[4];
    ASSERT_EQ(session.Port().Read(piece, 4), 4u);
    EXPECT_EQ(std::string(piece, 4), "AT\r\r");
    EXPECT_EQ(session.Port().BytesWaiting(), 5u);
    session.Port().PurgeReceive();
    EXPECT_EQ(session.Port().BytesWaiting(), 0u);
}

TEST(SimSerialPort, EscapeAnswerAppearsOnceTheGuardHasPassed) {
    SimSession session(ModemKind::kTelvar1);
    session.Send("+++");
    // Removes the echo of "+++", so that the counts below see only the answer. The guard is 1000
    // ms: nothing at 999, the answer one millisecond later.
    session.Port().PurgeReceive();
    session.Wait(999);
    EXPECT_EQ(session.Port().BytesWaiting(), 0u);
    session.Wait(1);
    EXPECT_EQ(session.Reply(), "\r\nOK\r\n");
}

TEST(SimSerialPort, ClosedPortDoesNothing) {
    SimSession session(ModemKind::kTelvar1);
    session.Port().Close();
    EXPECT_FALSE(session.Port().IsOpen());
    // A closed port swallows the write and reports nothing waiting; unlike a port that hung up, it
    // does not throw.
    session.Send("AT\r\n");
    char byte;
    EXPECT_EQ(session.Port().BytesWaiting(), 0u);
    EXPECT_EQ(session.Port().Read(&byte, 1), 0u);
    EXPECT_TRUE(session.Port().Writes().empty());
    EXPECT_EQ(session.Modem().BytesReceived(), 0u);
}

TEST(SimSerialPort, OpenSetsTheFailureObjectAndKeepsTheSettings) {
    SimSession session(ModemKind::kTelvar1);
    COXSerialCommConfig settings;
    settings.portIndex = 2;
    settings.baudRate = 2400;
    // Starts with a stale cause to show that a successful Open resets it as well as filling in the
    // port name.
    COXSerialCommException failure(kModemErrorFlag, "old");
    ASSERT_TRUE(session.Port().Open(settings, &failure));
    EXPECT_EQ(failure.cause, kCauseNone);
    // The index counts from zero, so 2 is COM3.
    EXPECT_EQ(failure.portName, "COM3");
    EXPECT_EQ(session.Port().Settings()->baudRate, 2400u);
    // The session's constructor made the first of the two.
    EXPECT_EQ(session.Port().OpenCount(), 2);

    session.Port().SetOpenFails(true);
    EXPECT_FALSE(session.Port().Open(settings, &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
}

// The line drops after the chosen number of bytes from the host; from then on every port
// operation fails as for a device that has gone.
struct HangUpCase {
    const char* name;
    std::size_t after;
    std::string first;    // written first
    bool firstThrows;     // whether that write already fails
    std::size_t reached;  // bytes the modem got
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const HangUpCase& c, std::ostream* os) {
    *os << c.name;
}

class SimHangUp : public testing::TestWithParam<HangUpCase> {};

TEST_P(SimHangUp, PortFailsWithCause13) {
    SimOptions options = SimSession::Options(ModemKind::kTelvar2);
    options.faults.hangUpAfterBytes = GetParam().after;
    SimSession session(options);
    const std::string& first = GetParam().first;
    // The write fails only when the drop falls before its end or on an earlier byte. With a limit
    // of 3, "+++" is taken whole and returns normally, and the failure first shows in the calls
    // below; with 2, the third byte cannot be delivered and the write throws.
    if (GetParam().firstThrows) {
        try {
            session.Send(first);
            // FAIL returns from the test, so reaching it ends the case when Send did not throw.
            FAIL() << "no failure";
        } catch (const COXSerialCommException& failure) {
            EXPECT_EQ(failure.cause, kCauseIoError);
            EXPECT_EQ(failure.portName, "COM1");
        }
    } else {
        session.Send(first);
    }
    EXPECT_EQ(session.Modem().BytesReceived(), GetParam().reached);
    char byte;
    EXPECT_THROW(session.Port().BytesWaiting(), COXSerialCommException);
    EXPECT_THROW(session.Port().Read(&byte, 1), COXSerialCommException);
    EXPECT_THROW(session.Send("@"), COXSerialCommException);
    COXSerialCommException failure;
    // Open reports failure by its result and the failure object, where the other calls throw.
    EXPECT_FALSE(session.Port().Open(COXSerialCommConfig{}, &failure));
    EXPECT_EQ(failure.cause, kCauseCannotOpen);
}

INSTANTIATE_TEST_SUITE_P(Faults, SimHangUp,
                         testing::Values(HangUpCase{"WithinAWrite", 2, "+++", true, 2},
                                         HangUpCase{"AtTheEndOfAWrite", 3, "+++", false, 3},
                                         HangUpCase{"FirstByte", 1, "+++", true, 1}),
                         [](const auto& info) { return info.param.name; });

// A line error stops a write as it stops a read: the first call after the error reports its
// cause and reads the error state; the port works again after that.
struct LineErrorCase {
    const char* name;
    std::int32_t cause;
    bool readFirst;  // the error state is read by BytesWaiting before the write
};

void PrintTo(const LineErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class SimLineError : public testing::TestWithParam<LineErrorCase> {};

TEST_P(SimLineError, RefusesTheWriteUntilTheErrorStateIsRead) {
    SimSession session(ModemKind::kTelvar1);
    // The error stays pending until some call reports it. The two branches show that either a
    // count or a write can be that call.
    session.Port().RaiseLineError(GetParam().cause);
    if (GetParam().readFirst) {
        try {
            session.Port().BytesWaiting();
            FAIL() << "no failure";
        } catch (const COXSerialCommException& failure) {
            EXPECT_EQ(failure.cause, GetParam().cause);
        }
    } else {
        try {
            session.Send("AT\r\n");
            FAIL() << "no failure";
        } catch (const COXSerialCommException& failure) {
            EXPECT_EQ(failure.cause, GetParam().cause);
            EXPECT_EQ(failure.portName, "COM1");
        }
        // The refused write leaves no trace: the modem got no byte and the port recorded no entry.
        EXPECT_EQ(session.Modem().BytesReceived(), 0u);
        EXPECT_TRUE(session.Port().Writes().empty());
    }
    // No reopening is needed; the report itself cleared the error.
    EXPECT_EQ(session.Exchange("AT\r\n"), "AT\r\r\nOK\r\n");
}

INSTANTIATE_TEST_SUITE_P(Causes, SimLineError,
                         testing::Values(LineErrorCase{"Parity", kCauseParity, false},
                                         LineErrorCase{"Framing", kCauseFrame, false},
                                         LineErrorCase{"Overrun", kCauseOverrun, false},
                                         LineErrorCase{"ReadByBytesWaiting", kCauseParity, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimLineError, ReopeningClearsAPendingError) {
    SimSession session(ModemKind::kTelvar1);
    session.Port().RaiseLineError(kCauseFrame);
    ASSERT_TRUE(session.Port().Open(COXSerialCommConfig{}, nullptr));
    EXPECT_NO_THROW(session.Send("AT\r\n"));
}

// The parameterized suite runs as "Faults/SimHangUp", so this plain TEST can use the same name
// without a clash of fixture classes.
TEST(SimHangUp, AnswerWaitingAtTheDropIsLost) {
    SimOptions options = SimSession::Options(ModemKind::kTelvar1);
    // The limit equals the length of "AT\r\n": the command arrives whole and the write succeeds,
    // but the answer is dropped with the line. The modem is asked directly because the port would
    // throw.
    options.faults.hangUpAfterBytes = 4;
    SimSession session(options);
    session.Send("AT\r\n");
    EXPECT_EQ(session.Modem().OutputWaiting(), 0u);
}

}  // namespace
}  // namespace telvar
