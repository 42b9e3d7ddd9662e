/*
 * Sends AT lines to a simulated modem through a SimSession and compares the bytes that come back,
 * at times also the numbers the modem holds. Each test builds its own session, so settings, stored
 * profile and numbers start afresh. Echo is on at the start, which is why many tests send ATE0
 * first: later replies then hold the answer alone. Within a test the order of lines matters,
 * because settings act on the active profile, AT&W0 copies it to profile 0, ATZ brings that back
 * and AT&V lists both. Faults are set in the options before the session is built.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "sim_session.h"

namespace telvar {
namespace {

struct AtCase {
    const char* name;
    std::string line;
    // An empty string means that nothing at all may come back, not even a result code.
    std::string reply;  // with echo off
};

void PrintTo(const AtCase& c, std::ostream* os) {
    *os << c.name;
}

class SimAtLine : public testing::TestWithParam<AtCase> {};

TEST_P(SimAtLine, AnswersAsTheModemDoes) {
    SimSession session(ModemKind::kTelvar1);
    // The line that turns echo off is still echoed itself. The echo ends at the carriage return,
    // without the line feed, and the OK brings its own line end in front, hence "\r\r\n".
    ASSERT_EQ(session.Exchange("ATE0\r\n"), "ATE0\r\r\nOK\r\n");
    EXPECT_EQ(session.Exchange(GetParam().line), GetParam().reply);
}

// Line ends stand on both sides of a result, so an information line followed by OK has two line
// ends between them.
const std::string kOk = "\r\nOK\r\n";
const std::string kError = "\r\nERROR\r\n";

// Commands chained on one line share one result: "ATS0=3S0?" gives 003 and then a single OK. Text
// before "AT" is skipped, and a line without "AT" draws nothing. V0 and Q1 already govern the
// result of their own line, so the first answers "0\r" and the second stays silent. Thirty-three
// digits are one more than a stored number may have. A line too long for the modem still gets one
// ERROR, not silence.
INSTANTIATE_TEST_SUITE_P(
    Lines, SimAtLine,
    testing::Values(AtCase{"Bare", "AT\r\n", kOk}, AtCase{"CarriageReturnOnly", "AT\r", kOk},
                    AtCase{"FactoryReset", "AT&F0&W0\r\n", kOk},
                    AtCase{"Firmware", "ATI3\r\n",
                           "\r\n" + std::string(kRev1FirmwareText) + "\r\n" + kOk},
                    AtCase{"OptionsAllOn", "ATE0&D0&C0\\N0%E0%C0%E0&K3S0=3S24=15\r\n", kOk},
                    AtCase{"OptionsAllOff", "AT&K0S24=0\r\n", kOk},
                    AtCase{"FixedModulation", "AT+MS=V34,0,9600,9600\r\n", kOk},
                    AtCase{"AutoModulation", "AT+MS=11,1,300,33600\r\n", kOk},
                    AtCase{"StoredNumber", "AT&Z0=555-1234,99\r\n", kOk},
                    AtCase{"StoredNumberTooLong", "AT&Z1=" + std::string(33, '5') + "\r\n", kError},
                    AtCase{"StoredNumberSlotOutOfRange", "AT&Z4=1\r\n", kError},
                    AtCase{"Store", "AT&W0\r\n", kOk}, AtCase{"UnknownCommand", "ATY\r\n", kError},
                    AtCase{"ValueOutOfRange", "ATE2\r\n", kError},
                    AtCase{"UnknownExtended", "AT+XYZ\r\n", kError},
                    AtCase{"ModulationWithoutValue", "AT+MS=\r\n", kError},
                    AtCase{"Dial", "ATDT5551234\r\n", "\r\nNO CARRIER\r\n"},
                    AtCase{"BareLineEnd", "\r\n", std::string()},
                    AtCase{"TextWithoutAt", "HELLO\r\n", std::string()},
                    AtCase{"GarbageBeforeAt", "xx+ATQ0\r", kOk},
                    AtCase{"RegisterQuery", "ATS7?\r", "\r\n050\r\n" + kOk},
                    AtCase{"RegisterSetThenQuery", "ATS0=3S0?\r", "\r\n003\r\n" + kOk},
                    AtCase{"RegisterValueOutOfRange", "ATS0=256\r", kError},
                    AtCase{"OverlongLine", "AT" + std::string(300, 'E') + "\r", kError},
                    AtCase{"NumericResults", "ATV0\r", "0\r"},
                    AtCase{"Quiet", "ATQ1\r", std::string()}),
    [](const auto& info) { return info.param.name; });

TEST(SimAtLine, ListingStartsWithTheActiveProfile) {
    SimSession session(ModemKind::kTelvar1);
    session.Exchange("ATE0\r\n");
    // Sent in lower case on purpose: commands are taken in either case.
    const std::string listing = session.Exchange("at&v\r\n");
    EXPECT_TRUE(listing.starts_with("\r\nACTIVE PROFILE:\r\nE0 "));
    EXPECT_TRUE(listing.ends_with("\r\nOK\r\n"));
}

// Characters are echoed as they arrive, before the line is carried out, so a change shows only
// from the next line on: ATE0 is still echoed and ATE1 is not yet.
TEST(SimAtLine, EchoFollowsAtE) {
    SimSession session(ModemKind::kTelvar1);
    EXPECT_EQ(session.Exchange("AT\r\n"), "AT\r" + kOk);
    EXPECT_EQ(session.Exchange("ATE0\r\n"), "ATE0\r" + kOk);
    EXPECT_EQ(session.Exchange("AT\r\n"), kOk);
    EXPECT_EQ(session.Exchange("ATE1\r\n"), kOk);
    EXPECT_EQ(session.Exchange("AT\r\n"), "AT\r" + kOk);
}

TEST(SimAtLine, FactoryResetTurnsEchoBackOnAndStoredProfileComesBackWithZ) {
    SimSession session(ModemKind::kTelvar1);
    // Profile 0 now holds E0. The factory reset below changes only the active profile, so "ATZ" is
    // still echoed, and the AT after it is not, because E0 has come back.
    session.Exchange("ATE0&W0\r\n");
    EXPECT_EQ(session.Exchange("AT&F0\r\n"), kOk);
    EXPECT_EQ(session.Exchange("ATZ\r\n"), "ATZ\r" + kOk);
    EXPECT_EQ(session.Exchange("AT\r\n"), kOk);
}

// The text of a listing from its heading to the next blank line.
std::string ListedBlock(const std::string& listing, const std::string& heading) {
    const std::size_t start = listing.find(heading);
    if (start == std::string::npos) {
        return {};
    }
    // If no blank line follows, find gives npos; npos minus start is still at least the length
    // that remains, so substr takes everything to the end.
    return listing.substr(start, listing.find("\r\n\r\n", start) - start);
}

TEST(SimAtLine, StoredProfileKeepsCommandsRegistersAndModulation) {
    SimSession session(ModemKind::kTelvar1);
    session.Exchange("ATE0&K4S0=3+MS=V34,0,9600,9600\r\n");
    session.Exchange("AT&W0\r\n");
    // Moves the active profile away from the stored one, so the checks below can pass only on
    // values that were really stored.
    session.Exchange("AT&K0S0=0+MS=V34,1,300,33600\r\n");

    // Only the stored block is searched, because the same listing also shows the active profile.
    // Registers are listed with two digits and values with three, so S0=3 reads "S00:003".
    const std::string stored = ListedBlock(session.Exchange("AT&V\r\n"), "STORED PROFILE 0:");
    EXPECT_NE(stored.find(" &K4 "), std::string::npos) << stored;
    EXPECT_NE(stored.find("S00:003 "), std::string::npos) << stored;
    EXPECT_NE(stored.find("+MS:V34,0,9600,9600"), std::string::npos) << stored;
    session.Exchange("ATZ\r\n");
    EXPECT_EQ(session.Exchange("ATS0?\r\n"), "\r\n003\r\n" + kOk);
}

// The line loses "AT&W0" alone: nothing comes back and profile 0 keeps what it held, while the
// factory reset's own "&W0" still stores.
TEST(SimAtLine, DroppedStoreLeavesProfileZeroAsItWas) {
    SimOptions options = SimSession::Options(ModemKind::kTelvar1);
    options.faults.dropStore = true;
    SimSession session(options);
    session.Exchange("ATE0\r\n");
    EXPECT_EQ(session.Exchange("AT&F0&W0\r\n"), kOk);
    // The factory reset turned echo back on. Without this ATE0 the dropped line would come back as
    // echo and the reply would not be empty. &K0 also makes the active profile differ from the &K3
    // just stored.
    session.Exchange("ATE0&K0\r\n");
    EXPECT_EQ(session.Exchange("AT&W0\r\n"), "");

    const std::string listing = session.Exchange("AT&V\r\n");
    EXPECT_NE(ListedBlock(listing, "ACTIVE PROFILE:").find(" &K0 "), std::string::npos) << listing;
    EXPECT_NE(ListedBlock(listing, "STORED PROFILE 0:").find(" &K3 "), std::string::npos)
        << listing;
}

TEST(SimAtLine, ChosenCommandDrawsErrorAndIsNotCarriedOut) {
    SimOptions options = SimSession::Options(ModemKind::kTelvar1);
    // Written in lower case and without a value, yet it matches "AT&Z1=123". The slot digit does
    // count, as the same command for slot 0 still succeeds.
    options.faults.errorOn = {"at&z1"};
    SimSession session(options);
    session.Exchange("ATE0\r\n");
    EXPECT_EQ(session.Exchange("AT&Z1=123\r\n"), kError);
    // Asks the modem itself, since ERROR alone would not show that the number was left unstored.
    EXPECT_EQ(session.Modem().Modem().StoredNumber(1), "");
    EXPECT_EQ(session.Exchange("AT&Z0=123\r\n"), kOk);
}

TEST(SimAtLine, SecondRevisionFirmwareText) {
    SimOptions options = SimSession::Options(ModemKind::kTelvar1);
    options.firmwareText = kRev2FirmwareText;
    SimSession session(options);
    const std::string reply = session.Exchange("ATI3\r\n");
    // Echo is still on here, so the reply starts with the echoed line and the text is searched for
    // inside it.
    EXPECT_NE(reply.find(std::string("\r\n") + kRev2FirmwareText + "\r\n"), std::string::npos);
}

// The escape needs a second of silence after "+++" and nothing else on its line.
struct EscapeCase {
    const char* name;
    std::string before;  // sent just before "+++"
    std::string plus;
    int silence;
    bool answered;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class SimEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(SimEscape, NeedsGuardTime) {
    SimSession session(ModemKind::kTelvar1);
    session.Exchange("ATE0\r\n");
    session.Send(GetParam().before + GetParam().plus);
    session.Wait(GetParam().silence);
    // The whole reply must be a lone OK to count as answered, which works because echo is off;
    // with echo on the plus signs would stand before it.
    EXPECT_EQ(session.Reply() == kOk, GetParam().answered);
}

// The first two rows pin the edge of the guard time: 1000 ms is enough, 999 ms is not. A fourth
// plus or a letter before them spoils the escape however long the silence.
INSTANTIATE_TEST_SUITE_P(Guard, SimEscape,
                         testing::Values(EscapeCase{"AfterGuard", "", "+++", 1000, true},
                                         EscapeCase{"WithinGuard", "", "+++", 999, false},
                                         EscapeCase{"SlowerWait", "", "+++", 1200, true},
                                         EscapeCase{"FourPlus", "", "++++", 1200, false},
                                         EscapeCase{"TextBefore", "A", "+++", 1200, false}),
                         [](const auto& info) { return info.param.name; });

TEST(SimEscape, ByteWithinGuardCancelsIt) {
    SimSession session(ModemKind::kTelvar1);
    session.Exchange("ATE0\r\n");
    session.Send("+++");
    session.Wait(500);
    // Arrives halfway through the guard time. The plus signs are then only text before "AT" and
    // are skipped, so the long wait afterwards must add no second OK.
    session.Send("ATI3\r");
    session.Wait(2000);
    EXPECT_EQ(session.Reply(), "\r\n" + std::string(kRev1FirmwareText) + "\r\n" + kOk);
}

TEST(SimEscape, EchoedThenAnswered) {
    SimSession session(ModemKind::kTelvar1);
    session.Send("+++");
    session.Wait(1200);
    EXPECT_EQ(session.Reply(), "+++" + kOk);
    EXPECT_EQ(session.Exchange("ATE0\r\n"), "ATE0\r" + kOk);
}

}  // namespace
}  // namespace telvar

namespace telvar {
namespace {

// The stored numbers as the read-back takes them from the listing: the line from the first
// "0=", number 1 up to the character before "1=", number 2 after it, trailing blanks dropped.
std::pair<std::string, std::string> ReadBackNumbers(const std::string& listing) {
    const auto trimmed = [](std::string text) {
        // For text that is all blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so
        // the whole text is erased.
        text.erase(text.find_last_not_of(" \t\r\n\v\f") + 1);
        return text;
    };
    // The listing must contain "0="; otherwise p is npos and substr throws std::out_of_range.
    const std::size_t p = listing.find("0=");
    const std::string line = listing.substr(p, listing.find_first_of("\r\n", p) - p);
    const std::size_t q = line.find("1=");
    // In "0=123 1=456" q is 6, so number 1 is the 3 characters from position 2 and number 2 starts
    // at position 8. When "1=" follows directly, q is 2 and q - 3 would wrap to a huge length,
    // hence the test for q < 3.
    return {trimmed(q < 3 ? "" : line.substr(2, q - 3)), trimmed(line.substr(q + 2))};
}

struct NumbersCase {
    const char* name;
    std::string first;
    std::string second;
};

void PrintTo(const NumbersCase& c, std::ostream* os) {
    *os << c.name;
}

class SimStoredNumbers : public testing::TestWithParam<NumbersCase> {};

TEST_P(SimStoredNumbers, ListingGivesBackWhatWasStored) {
    SimSession session(ModemKind::kTelvar2);
    session.Exchange("ATE0\r\n");
    for (int slot : {0, 1}) {
        const std::string& number = slot == 0 ? GetParam().first : GetParam().second;
        // An empty number is never sent as "AT&Z0="; a bare AT goes out instead, and the slot
        // stays empty only because the session is new.
        const std::string line =
            number.empty() ? "AT\r\n" : "AT&Z" + std::to_string(slot) + "=" + number + "\r\n";
        ASSERT_EQ(session.Exchange(line), "\r\nOK\r\n");
    }
    const std::string listing = session.Exchange("AT&V\r\n", 1000);
    ASSERT_NE(listing.find("0="), std::string::npos);
    EXPECT_EQ(ReadBackNumbers(listing), std::make_pair(GetParam().first, GetParam().second));
}

// Punctuation, dial letters and their case must come back unchanged, and 32 characters is the
// longest number taken. "0W123" starts with a zero, which must not be mistaken for the "0=" label.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SimStoredNumbers,
    testing::Values(NumbersCase{"Both", "123", "456"}, NumbersCase{"NeitherStored", "", ""},
                    NumbersCase{"SecondOnly", "", "5551234"},
                    NumbersCase{"DashesAndCommas", "9,555-1234", "0W123"},
                    NumbersCase{"Longest", std::string(32, '7'), std::string(32, '8')},
                    NumbersCase{"LowerCaseDialModifiers", "t123", "p456"}),
    [](const auto& info) { return info.param.name; });

TEST(SimStoredNumbers, SurviveFactoryReset) {
    SimSession session(ModemKind::kTelvar1);
    session.Exchange("AT&Z0=123\r\n");
    // Resets the settings and stores them as profile 0, but the phone numbers are kept apart from
    // the profile and must remain.
    session.Exchange("AT&F0&W0\r\n");
    session.Exchange("AT\r\n");  // an empty number is sent as a bare "AT": the old one stays
    EXPECT_EQ(session.Modem().Modem().StoredNumber(0), "123");
}

// A modem that keeps one setting answers every command as if it had been carried out, and lists
// the setting it kept.
TEST(SimAtLine, KeptSettingHoldsThroughEveryCommand) {
    struct Case {
        const char* name;
        KeptSetting kept;
        const char* commands;
        const char* listed;
    };
    // Each line asks for a value other than the kept one: &K3 against 0, S0=3 against 0, and echo
    // on against E0. The line feed in "\nE0 " ties the match to the start of a line, so the end of
    // "%E0 " cannot pass for it.
    const Case cases[] = {
        {"command", {"&K", 0}, "AT&F0&W0&K3\r\n", " &K0 "},
        {"register", {"S0", 0}, "ATS0=3\r\n", "S00:000 "},
        {"after a factory reset", {"E", 0}, "ATE1&F0\r\n", "\nE0 "},
    };
    for (const Case& c : cases) {
        SimOptions options = SimSession::Options(ModemKind::kTelvar1);
        options.faults.keptSetting = c.kept;
        SimSession session(options);
        session.Exchange("ATE0\r\n");
        EXPECT_EQ(session.Exchange(c.commands), kOk) << c.name;
        const std::string listing = session.Exchange("AT&V\r\n", 1000);
        EXPECT_NE(listing.find(c.listed), std::string::npos) << c.name << ": " << listing;
    }
}

// A modem that keeps another first number, or lists none, still answers as if all went well.
TEST(SimStoredNumbers, AlteredModemsKeepOrListOtherThanTheySaid) {
    struct Case {
        const char* name;
        // Replaces what is sent for slot 0, the first number, although its name counts from 1.
        std::optional<std::string> storedNumber1;
        bool unlistedNumbers;
        std::string kept0;
        // Without a value, the listing must show no numbers at all.
        std::optional<std::pair<std::string, std::string>> listed;
    };
    const Case cases[] = {
        {"faithful", std::nullopt, false, "123", std::make_pair("123", "456")},
        {"another first number", "999", false, "999", std::make_pair("999", "456")},
        {"numbers not listed", std::nullopt, true, "123", std::nullopt},
    };
    for (const Case& c : cases) {
        SimOptions options = SimSession::Options(ModemKind::kTelvar1);
        options.faults.storedNumber1 = c.storedNumber1;
        options.faults.unlistedNumbers = c.unlistedNumbers;
        SimSession session(options);
        session.Exchange("ATE0\r\n");
        EXPECT_EQ(session.Exchange("AT&Z0=123\r\n"), kOk) << c.name;
        EXPECT_EQ(session.Exchange("AT&Z1=456\r\n"), kOk) << c.name;
        // Checked apart from the listing, as the faults differ here: one modem really holds 999
        // instead of 123, while the other holds the right number and only leaves it out of the
        // listing.
        EXPECT_EQ(session.Modem().Modem().StoredNumber(0), c.kept0) << c.name;
        const std::string listing = session.Exchange("AT&V\r\n", 1000);
        EXPECT_TRUE(listing.ends_with("\r\nOK\r\n")) << c.name << ": " << listing;
        if (c.listed) {
            EXPECT_EQ(ReadBackNumbers(listing), *c.listed) << c.name;
        } else {
            EXPECT_EQ(listing.find("0="), std::string::npos) << c.name << ": " << listing;
        }
    }
}

}  // namespace
}  // namespace telvar
