#include "modem/self_dial_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace telvar {
namespace {

// The settings of the documented example: 5 s, 10 s, 1 min, both counts 3, first number only,
// identification with an acknowledgement, 9600 8N1.
SelfDialSettings ExampleSelfDial() {
    SelfDialSettings selfDial;
    selfDial.sendDelay = 50;
    selfDial.resendDelay = 100;
    selfDial.retryDelay = 600;
    selfDial.resendCount = 3;
    selfDial.retryCount = 3;
    selfDial.enableSelfDial = 1;
    selfDial.dialOrder = DialOrder::kFirstNumberOnly;
    selfDial.transmitId = 1;
    selfDial.ackMessage = "ACK";
    return selfDial;
}

struct RecordCase {
    const char* name;
    void (*change)(SelfDialSettings&, ComSettings&);
    int firmwareVersion;
    std::string expected;
};

TEST(BuildSelfDialRecord, FormatsTheNineFieldsAndTheSum) {
    const RecordCase cases[] = {
        {"documented example", [](SelfDialSettings&, ComSettings&) {}, 0,
         "S003200640258030301020200FB"},
        {"factory values after the first update",
         [](SelfDialSettings& s, ComSettings&) {
             s = SelfDialSettings{};
             s.resendCount = 1;
         },
         0, "S0014001404B0010200000200E1"},
        {"values beyond the widths are clamped",
         [](SelfDialSettings& s, ComSettings& com) {
             s.sendDelay = 70000;
             s.resendDelay = -5;
             s.retryDelay = 60000;
             s.resendCount = 300;
             s.retryCount = -1;
             s.dialOrder = DialOrder::kAlternate;
             s.continuousConnection = 1;
             s.blockUntilConnection = 1;
             s.ackMessage.clear();
             com.baudRate = 115200;
             com.dataBits = DataBits::kSeven;  // "7"
             com.parity = Parity::kSpace;      // "Space"
             com.stopBits = StopBits::kTwo;    // "2"
         },
         0x0106, "SFFFF0000EA60FF00C301070E20"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelfDialSettings selfDial = ExampleSelfDial();
        ComSettings com;
        c.change(selfDial, com);
        const std::string record = BuildSelfDialRecord(selfDial, com, c.firmwareVersion);
        EXPECT_EQ(record, c.expected);
        EXPECT_EQ(record.size(), kSelfDialRecordLength);
    }
}

struct FlagsCase {
    const char* name;
    int firmwareVersion;
    int enableSelfDial;
    int dialOrder;
    int continuousConnection;
    int blockUntilConnection;
    int expectedFlags;
};

TEST(BuildSelfDialRecord, SetsConnectionBitsOnlyForFirmwareThatKnowsThem) {
    const FlagsCase cases[] = {
        {"self-dial off", 0, 0, 1, 0, 0, 0x00},
        {"first number only", 0, 1, 0, 0, 0, 0x01},
        {"alternate", 0, 1, 1, 0, 0, 0x03},
        {"second after retries", 0, 1, 2, 0, 0, 0x02},
        {"order outside the list dials the first", 0, 1, 7, 0, 0, 0x01},
        {"enable stored as 2 counts as on", 0, 2, 2, 0, 0, 0x02},
        {"version unknown", 0, 1, 0, 1, 1, 0x01},
        {"V1.04 continuous", 0x0104, 0, 0, 1, 0, 0x00},
        {"V1.05 continuous", 0x0105, 0, 0, 1, 0, 0x80},
        {"V1.05 block", 0x0105, 0, 0, 0, 1, 0x00},
        {"V1.06 block", 0x0106, 0, 0, 0, 1, 0x40},
        {"V1.06 both with alternate", 0x0106, 1, 1, 1, 1, 0xC3},
        {"V2.00 both", 0x0200, 0, 0, 1, 1, 0xC0},
    };
    for (const FlagsCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelfDialSettings selfDial = ExampleSelfDial();
        selfDial.enableSelfDial = c.enableSelfDial;
        selfDial.dialOrder = static_cast<DialOrder>(c.dialOrder);
        selfDial.continuousConnection = c.continuousConnection;
        selfDial.blockUntilConnection = c.blockUntilConnection;
        const SelfDialRecordFields fields =
            SelfDialFields(selfDial, ComSettings{}, c.firmwareVersion);
        EXPECT_EQ(fields.selfDialFlags, c.expectedFlags);
        // The flags byte is characters 17-18 of the record.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", c.expectedFlags);
        EXPECT_EQ(BuildSelfDialRecord(selfDial, ComSettings{}, c.firmwareVersion).substr(17, 2),
                  digits);
    }
}

TEST(BuildSelfDialRecord, IdModeFollowsTransmitIdAndTheAcknowledgement) {
    const struct {
        int transmitId;
        const char* ackMessage;
        int idMode;
    } cases[] = {
        {0, "ACK", 0}, {0, "", 0}, {1, "", 1}, {1, "ACK", 2}, {1, "***Any Acknowledgement***", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ackMessage);
        SelfDialSettings selfDial = ExampleSelfDial();
        selfDial.transmitId = c.transmitId;
        selfDial.ackMessage = c.ackMessage;
        EXPECT_EQ(SelfDialFields(selfDial, ComSettings{}, 0).idMode, c.idMode);
    }
}

TEST(FormatSelfDialRecord, SendsFieldsReportedByAModemAsTheyAre) {
    const SelfDialRecordFields reported{50, 100, 600, 3, 3, 0x81, 2, 2, 0};
    EXPECT_EQ(FormatSelfDialRecord(reported), "S0032006402580303810202007B");
}

}  // namespace
}  // namespace telvar
