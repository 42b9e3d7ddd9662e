/*
 * Writes a full configuration to a simulated TELVAR-2 and reads it back three ways: from the
 * status reply, from the AT&V listing and from the stored self-dial record. The order matters,
 * because records are taken only in microcontroller mode, which Escape enters and "X" leaves,
 * while AT commands need the mode left. Offsets into the status reply tie the two halves together.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim_session.h"

namespace telvar {
namespace {

// The bytes of a TELVAR-2 configuration write, in order and with their waits, followed by the
// read-back's requests: what the write stored must come back.
class SimRoundTrip : public testing::Test {
protected:
    SimSession session{ModemKind::kTelvar2};

    // The status reply's "S" fields, sent back with the "Block Until Connection" bit cleared.
    std::string StatusRecord(const std::string& status, bool clearBit6) {
        // The 24 characters are twelve bytes in hex. A reply shorter than 138 characters makes
        // substr throw.
        std::string fields = status.substr(138, 24);
        if (clearBit6) {
            // Characters 16 and 17 are the ninth byte, the flags. With the record used below, C1
            // becomes 81.
            const int flags = std::stoi(fields.substr(16, 2), nullptr, 16) & ~0x40;
            char digits[3];
            std::snprintf(digits, sizeof digits, "%2.2X", flags);
            fields.replace(16, 2, digits);
        }
        return Framed("S" + fields);
    }

    void WriteConfiguration(const std::string& selfDialRecord) {
        ASSERT_NE(session.Escape().find("OKSD"), std::string::npos);
        const std::string status = session.Exchange("M");
        ASSERT_TRUE(status.starts_with("M="));
        session.Exchange(StatusRecord(status, true));
        session.Exchange("X", 2500);
        for (const char* line : {"+++", "AT&F0&W0\r\n"}) {
            session.Exchange(line, line[0] == '+' ? 1200 : 250);
        }
        session.Wait(500);
        for (const char* line :
             {"ATI3\r\n", "AT&Z0=5551234\r\n", "AT&Z1=0W98765\r\n", "AT&K0S24=0\r\n",
              "AT+MS=V34,1,300,33600\r\n", "AT\r\n", "AT&W0\r\n"}) {
            EXPECT_EQ(session.Exchange(line).find("ERROR"), std::string::npos) << line;
        }
        ASSERT_NE(session.Escape().find("OKSD"), std::string::npos);
        // Both records carry 66 hex digits: 8 + 58 here and 6 + 60 in the next. The first byte
        // counts the characters that follow, 03 for 41 42 43 and 02 for 4F 4B.
        const std::string id = Framed("I03414243" + std::string(58, '0'));
        const std::string ack = Framed("K024F4B" + std::string(60, '0'));
        for (const std::string& record : {id, ack, selfDialRecord}) {
            EXPECT_EQ(session.Exchange(record), "OKSD\r\n") << record;
        }
        EXPECT_EQ(session.Exchange("X", 3500), "OKSD\r\n");
        session.Exchange("AT&W0\r\n", 500);
    }
};

TEST_F(SimRoundTrip, ReadBackReturnsWhatTheWriteStored) {
    // Framed adds up the byte pairs after the letter: they come to 1BB, so BB is appended.
    const std::string selfDial = Framed("S0032006402580303C1020200");
    WriteConfiguration(selfDial);

    ASSERT_NE(session.Escape().find("OKSD"), std::string::npos);
    const std::string status = session.Exchange("M");
    ASSERT_GE(status.size(), 166u);
    EXPECT_EQ(status.substr(4, 8), "03414243");
    // Offset 70 is 4 plus the 66 digits of the "I" record.
    EXPECT_EQ(status.substr(70, 6), "024F4B");
    EXPECT_EQ(status.substr(138, 24), "0032006402580303C1020200");
    EXPECT_EQ(status.substr(162, 4), "0106");

    EXPECT_EQ(session.Exchange(StatusRecord(status, true)), "OKSD\r\n");
    session.Exchange("X", 2500);
    session.Exchange("+++", 1200);
    session.Port().PurgeReceive();
    const std::string listing = session.Exchange("AT&V\r\n", 1000);
    // The first entry is nine characters, so 27 blanks fill its column to 36.
    EXPECT_NE(listing.find("\r\n0=5551234" + std::string(27, ' ') + "1=0W98765\r\n"),
              std::string::npos)
        << listing;

    ASSERT_NE(session.Escape().find("OKSD"), std::string::npos);
    // The status text was taken before the cleared record was sent, so returning it unchanged puts
    // C1 back where 81 was stored.
    EXPECT_EQ(session.Exchange(StatusRecord(status, false)), "OKSD\r\n");
    session.Exchange("X", 1500);
    EXPECT_EQ(session.Modem().Micro()->SelfDialRecord()[8], 0xC1);
}

}  // namespace
}  // namespace telvar
