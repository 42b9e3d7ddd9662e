#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/operation_changes.h"
#include "modem/read/readback_commit.h"
#include "modem_run_fixture.h"

namespace telvar {
namespace {

// The numbers a read-back commits from the answer to "AT&V", starting from "111" and "222": a
// number the answer does not list for certain stays as it was.
struct NumbersCase {
    std::string name;
    std::string listing;
    std::string phoneNumber1;
    std::string phoneNumber2;
};

void PrintTo(const NumbersCase& c, std::ostream* out) {
    *out << c.name;
}

const NumbersCase kListings[] = {
    {"SpacesBetween", "0=123   1=456", "123", "456"},
    {"TrailingWhiteSpaceGoes", "0=555 12  \t 1=777 \r\n2=    3=", "555 12", "777"},
    {"EmptyNumbers", "0= 1=", "", ""},
    {"SecondRightAfterMarker", "0=1=99", "", "99"},
    {"AfterOtherLines",
     "AT&V\r\nACTIVE PROFILE:\r\nE1 Q0\r\n\r\nTELEPHONE NUMBERS:\r\n0=0123456789" +
         std::string(24, ' ') + "1=0987\r\n2=    3=\r\nOK\r\n",
     "0123456789", "0987"},
    // Register text is never a number.
    {"RegistersWithEqualSigns", "ACTIVE PROFILE:\r\nE1 S00=002 S01=000\r\nOK\r\n", "111", "222"},
    {"SlotsWithTheirCommand", "TELEPHONE NUMBERS: &Z0= 5551234 &Z1= 5559876\r\nOK\r\n", "5551234",
     "5559876"},
    {"NoSlots", "TELEPHONE NUMBERS:\r\n", "111", "222"},
    {"SecondOnTheNextLine", "0=123\r\n1=456", "123", "222"},
    {"SecondOnlyBeforeTheFirst", "1=456 0=123", "111", "222"},
    {"NoBlankBetweenTheSlots", "0=1234X1=456\r\n", "111", "222"},
    {"ZeroByteEndsTheText", std::string("0=123 ") + '\0' + "1=456", "123", "222"},
    {"Empty", "", "111", "222"},
};

class CommittedNumbersTest : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(CommittedNumbersTest, TakesTheNumbersTheListingShowsForCertain) {
    Configuration app;
    app.selfDial.phoneNumber1 = "111";
    app.selfDial.phoneNumber2 = "222";
    CommitReadBack(app, {"ID", "ACK", {20, 30, 1200, 3, 0, 1, 1, 2, 0}, {1, 6}},
                   WholeAnswer{GetParam().listing, false});
    EXPECT_EQ(app.selfDial.phoneNumber1, GetParam().phoneNumber1);
    EXPECT_EQ(app.selfDial.phoneNumber2, GetParam().phoneNumber2);
}

INSTANTIATE_TEST_SUITE_P(Listings, CommittedNumbersTest, ::testing::ValuesIn(kListings),
                         [](const auto& info) { return info.param.name; });

// An answer that was cut off commits no number, however whole its number line looks.
TEST(CommittedNumbersCutOffTest, KeepsTheNumbersOfAnAnswerCutOff) {
    Configuration app;
    app.selfDial.phoneNumber1 = "111";
    CommitReadBack(app, {"ID", "ACK", {20, 30, 1200, 3, 0, 1, 1, 2, 0}, {1, 6}},
                   WholeAnswer{"TELEPHONE NUMBERS:\r\n0=5551234   1=5559876\r\n", true});
    EXPECT_EQ(app.selfDial.phoneNumber1, "111");
}

// What a successful read-back commits, and what it leaves alone.
class ReadBackCommitTest : public ::testing::Test {
protected:
    ReadBackCommitTest() {
        SelfDialSettings& selfDial = app.selfDial;
        selfDial.phoneNumber1 = "111";
        selfDial.phoneNumber2 = "222";
        selfDial.dialOrder = DialOrder::kSecondAfterRetries;
        selfDial.blockUntilConnection = 1;
        selfDial.retry = 1;
        selfDial.country = "Ireland";
        app.com = {4,
                   300,
                   static_cast<Parity>(Parity::kOdd),
                   static_cast<DataBits>(DataBits::kSeven),
                   static_cast<StopBits>(StopBits::kTwo),
                   static_cast<FlowControl>(FlowControl::kSoftware)};
    }

    SelfDialStatus Status(int flags) const {
        return {"ID", "ACK", {20, 30, 1200, 3, 0, flags, 1, 7, 12}, {1, 6}};
    }

    Configuration app;
};

TEST_F(ReadBackCommitTest, CommitsTheStatusAndTheNumbers) {
    CommitReadBack(app, Status(0x81), WholeAnswer{"0=5551234 1=5559876\r\n", false});
    const SelfDialSettings& selfDial = app.selfDial;
    EXPECT_EQ(selfDial.phoneNumber1, "5551234");
    EXPECT_EQ(selfDial.phoneNumber2, "5559876");
    EXPECT_EQ(selfDial.idMessage, "ID");
    EXPECT_EQ(selfDial.ackMessage, "ACK");
    EXPECT_EQ(selfDial.sendDelay, 20);
    EXPECT_EQ(selfDial.resendDelay, 30);
    EXPECT_EQ(selfDial.retryDelay, 1200);
    EXPECT_EQ(selfDial.resendCount, 3);
    EXPECT_EQ(selfDial.retryCount, 0);
    EXPECT_EQ(selfDial.enableSelfDial, 1);
    EXPECT_EQ(selfDial.dialOrder, DialOrder::kFirstNumberOnly);
    EXPECT_EQ(selfDial.blockUntilConnection, 0);  // switched off: bit 6 is clear
    EXPECT_EQ(selfDial.continuousConnection, 1);
    EXPECT_EQ(selfDial.transmitId, 1);
    // Left alone: "Retry" follows "Retry Count" only at the page's next commit.
    EXPECT_EQ(selfDial.retry, 1);
    EXPECT_EQ(selfDial.country, "Ireland");

    const ComSettings& com = app.com;
    EXPECT_EQ(com.baudRate, 115200);
    EXPECT_EQ(com.dataBits, DataBits::kSeven);  // 7
    EXPECT_EQ(com.parity, Parity::kOdd);        // Odd
    EXPECT_EQ(com.stopBits, StopBits::kTwo);    // 2
    EXPECT_EQ(com.device, 4);
    EXPECT_EQ(com.flowControl, FlowControl::kSoftware);
}

TEST_F(ReadBackCommitTest, NumbersStayWithoutANumberLineAndDialOrderWithDialingOff) {
    CommitReadBack(app, Status(0x00), WholeAnswer{"OK\r\n", false});
    const SelfDialSettings& selfDial = app.selfDial;
    EXPECT_EQ(selfDial.phoneNumber1, "111");
    EXPECT_EQ(selfDial.phoneNumber2, "222");
    EXPECT_EQ(selfDial.enableSelfDial, 0);
    EXPECT_EQ(selfDial.dialOrder, DialOrder::kSecondAfterRetries);
}

TEST_F(ReadBackCommitTest, FlagsOfThePagesStayAsTheyWere) {
    CModemWizardApp wizard;
    wizard.comSetup.saved = false;
    wizard.selfdialSetup.written = false;
    CommitReadBack(app, Status(0x01), WholeAnswer{"0=1 1=2", false});
    TakeReadBackResult(wizard, true, app);
    EXPECT_FALSE(wizard.comSetup.saved);
    EXPECT_TRUE(wizard.comSetup.written);
    EXPECT_TRUE(wizard.selfdialSetup.saved);
    EXPECT_FALSE(wizard.selfdialSetup.written);
}

}  // namespace
}  // namespace telvar
