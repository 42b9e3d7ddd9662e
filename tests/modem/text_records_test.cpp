#include "modem/write/text_records.h"

#include <gtest/gtest.h>

#include <string>

namespace telvar {
namespace {

const std::string k29EmptyPositions(58, '0');

struct TextRecordCase {
    const char* name;
    std::string text;
    std::string expected;
};

TEST(BuildIdRecord, SendsLengthTextBytesPaddingAndSum) {
    const TextRecordCase cases[] = {
        {"three letters", "ABC", "I03414243" + k29EmptyPositions + "C9"},
        {"empty", "", "I" + std::string(68, '0')},
        {"line breaks are sent as their bytes", "OK\r\n",
         "I044F4B0D0A00000000000000000000000000000000000000000000000000000000B5"},
        {"a byte above 127 takes two digits", "caf\xe9",
         "I04636166E90000000000000000000000000000000000000000000000000000000017"},
        {"exactly 32 characters", "0123456789ABCDEFGHIJKLMNOPQRSTUV",
         "I20303132333435363738394142434445464748494A4B4C4D4E4F50515253545556AA"},
        {"a longer text is cut to 32", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "I20303132333435363738394142434445464748494A4B4C4D4E4F50515253545556AA"},
        {"a zero byte is data like any other", std::string("A\0B", 3),
         "I03410042" + k29EmptyPositions + "86"},
    };
    for (const TextRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelfDialSettings selfDial;
        selfDial.idMessage = c.text;
        const std::string record = BuildIdRecord(selfDial);
        EXPECT_EQ(record, c.expected);
        EXPECT_EQ(record.size(), kTextRecordLength);
    }
}

TEST(BuildAckRecord, MarksAnyAcknowledgementWithLength33InAnyCase) {
    const TextRecordCase cases[] = {
        {"empty", "", "K" + std::string(68, '0')},
        {"three letters", "ABC", "K03414243" + k29EmptyPositions + "C9"},
        {"the marker as stored", "***Any Acknowledgement***",
         "K212A2A2A416E792041636B6E6F776C656467656D656E742A2A2A000000000000007D"},
        {"the marker in another case keeps its own bytes", "***any ACKNOWLEDGEMENT***",
         "K212A2A2A616E792041434B4E4F574C454447454D454E542A2A2A00000000000000DD"},
        {"the marker with more text is an ordinary text", "***Any Acknowledgement***!",
         "K1A2A2A2A416E792041636B6E6F776C656467656D656E742A2A2A2100000000000097"},
        {"a longer text is cut to 32", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "K20303132333435363738394142434445464748494A4B4C4D4E4F50515253545556AA"},
    };
    for (const TextRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelfDialSettings selfDial;
        selfDial.ackMessage = c.text;
        const std::string record = BuildAckRecord(selfDial);
        EXPECT_EQ(record, c.expected);
        EXPECT_EQ(record.size(), kTextRecordLength);
    }
}

}  // namespace
}  // namespace telvar
