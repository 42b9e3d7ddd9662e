#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "modem/self_dial_status.h"
#include "modem_run_fixture.h"

namespace telvar {
namespace {

using testing::MessageHex;
using testing::StatusReplyWith;

// Send delay 0x0014, resend delay 0x001E, retry delay 0x04B0, resend count 3, retry count 2,
// flags C1, ID mode 2, baud code 4, line format code 7.
const std::string kFields = "0014001E04B00302C1020407";
const std::string kGood = StatusReplyWith(MessageHex("PUMP 7"), MessageHex("ACK"), kFields, "0106");

TEST(StatusReplyLayoutTest, ReadsEveryFieldCountedFromTheMarker) {
    for (const std::string before : {"", "\r\n", "junk M\r\n"}) {
        const auto status = ParseSelfDialStatus(
            StatusReplyWith(MessageHex("PUMP 7"), MessageHex("ACK"), kFields, "010A", before));
        ASSERT_TRUE(status.has_value()) << before;
        EXPECT_EQ(status->idMessage, "PUMP 7");
        EXPECT_EQ(status->ackMessage, "ACK");
        EXPECT_EQ(status->fields, (SelfDialRecordFields{0x14, 0x1E, 0x4B0, 3, 2, 0xC1, 2, 4, 7}));
        EXPECT_EQ(status->version.major, 1u);
        EXPECT_EQ(status->version.minor, 10u);
        EXPECT_EQ(status->FirmwareVersion(), 0x010A);
    }
}

TEST(StatusReplyLayoutTest, LowerCaseDigitsAreHexadecimalToo) {
    const auto status = ParseSelfDialStatus(
        StatusReplyWith(MessageHex(""), MessageHex(""), "000a000b000c0d0e0f101112", "0a0b"));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->fields, (SelfDialRecordFields{10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(status->FirmwareVersion(), 0x0A0B);
}

struct BadReply {
    std::string name;
    std::string reply;
};

void PrintTo(const BadReply& c, std::ostream* out) {
    *out << c.name;
}

std::string WithCharAt(std::string reply, std::size_t fromMarker, char c) {
    reply[reply.find("M=") + fromMarker] = c;
    return reply;
}

// Each counts as no status reply at all; none may be read past its end.
const BadReply kBadReplies[] = {
    {"Empty", ""},
    {"NoMarker", "OKSD\r\n" + kGood.substr(2)},
    {"LowerCaseMarker", "m=" + kGood.substr(2)},
    {"EndsBeforeTheMinorVersion", kGood.substr(0, 165)},
    {"EndsJustAfterTheMarker", "M="},
    {"ZeroByteBeforeTheVersion", kGood.substr(0, 150) + std::string(1, '\0') + kGood.substr(151)},
    {"NonHexInTheIdMessage", WithCharAt(kGood, 6, 'G')},
    {"NonHexInTheAckMessage", WithCharAt(kGood, 135, ' ')},
    {"NonHexInTheSendDelay", WithCharAt(kGood, 141, 'x')},
    {"NonHexInTheLineFormatCode", WithCharAt(kGood, 161, '\r')},
    {"NonHexInTheMajorVersion", WithCharAt(kGood, 162, '-')},
    {"NonHexInTheMinorVersion", WithCharAt(kGood, 165, 'Z')},
};

class StatusReplyBadTest : public ::testing::TestWithParam<BadReply> {};

TEST_P(StatusReplyBadTest, CountsAsNoStatusReply) {
    // A copy of exactly the reply's bytes, so that a read past its end shows under a sanitizer.
    const std::string reply = GetParam().reply;
    EXPECT_FALSE(ParseSelfDialStatus(reply).has_value());
}

INSTANTIATE_TEST_SUITE_P(Replies, StatusReplyBadTest, ::testing::ValuesIn(kBadReplies),
                         [](const auto& info) { return info.param.name; });

TEST(StatusReplyLayoutTest, UnreadPositionsNeedNotBeHexadecimal) {
    std::string reply = kGood;
    for (std::size_t pos : {2u, 5u, 70u, 71u, 136u, 137u}) {
        reply = WithCharAt(reply, pos, '?');
    }
    EXPECT_TRUE(ParseSelfDialStatus(reply).has_value());
}

TEST(StatusReplyLayoutTest, OnlyTheFirstMarkerCounts) {
    const std::string second = StatusReplyWith(MessageHex("B"), MessageHex(""), kFields, "0107");
    const auto status = ParseSelfDialStatus(kGood + second);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->idMessage, "PUMP 7");
}

struct FieldCase {
    std::string name;
    std::string hex;
    std::string text;
};

void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

const FieldCase kMessageFields[] = {
    {"ZeroBytesAddNothingWherever", "410042", "AB"},
    {"TrailingSpacesAndLineEndsGo", "4F4B20200D0A090B0C", "OK"},
    {"LineBreakInsideStays", "410D0A42", "A\r\nB"},
    {"AllZero", "", ""},
    {"OnlyWhiteSpace", "2020", ""},
    {"HighBytesAreCharacters", "FF80", "\xFF\x80"},
};

class MessageFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(MessageFieldTest, Decodes) {
    std::string hex = GetParam().hex;
    hex.resize(64, '0');
    EXPECT_EQ(DecodeMessageField(hex, 0), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Fields, MessageFieldTest, ::testing::ValuesIn(kMessageFields),
                         [](const auto& info) { return info.param.name; });

TEST(MessageFieldTest, ShortOrMalformedFieldIsNothing) {
    EXPECT_FALSE(DecodeMessageField(std::string(63, '0'), 0).has_value());
    EXPECT_FALSE(DecodeMessageField(std::string(62, '0') + "0g", 0).has_value());
}

struct RecordCase {
    std::string name;
    std::string flags;
    bool clearBlock;
    std::string record;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

// The record is the status's nine fields with their sum; only bit 6 of the flags may change.
const RecordCase kRecords[] = {
    {"C1Cleared", "C1", true, "S0014001E04B003028102040779"},
    {"C1AsRead", "C1", false, "S0014001E04B00302C1020407B9"},
    {"WithoutBit6Unchanged", "83", true, "S0014001E04B00302830204077B"},
};

class StatusRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(StatusRecordTest, GivesTheModemItsOwnRecord) {
    std::string fields = kFields;
    fields.replace(16, 2, GetParam().flags);
    const auto status =
        ParseSelfDialStatus(StatusReplyWith(MessageHex(""), MessageHex(""), fields, "0106"));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(SelfDialRecordFromStatus(*status, GetParam().clearBlock), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(Records, StatusRecordTest, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace telvar
