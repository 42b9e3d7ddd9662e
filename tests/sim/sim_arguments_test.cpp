/*
 * Checks how a list of command-line words becomes the options of the modem simulator. Each
 * accepted case must yield options, which are then handed to the case's own check function; each
 * refused case must yield no options and an exact error text. Both outcomes travel in the one
 * result of ParseSimArguments, and the cases share no state, so they can be added or reordered
 * freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim_arguments.h"

namespace telvar {
namespace {

struct GoodCase {
    // Becomes part of the GoogleTest test name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each looks
    // only at the fields its case is about.
    void (*check)(const SimProgramOptions&);
};

void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.name;
}

class SimArgumentsGood : public testing::TestWithParam<GoodCase> {};

TEST_P(SimArgumentsGood, Parsed) {
    const SimArguments parsed = ParseSimArguments(GetParam().args);
    // Must be an ASSERT: the next line dereferences the optional, which is empty after a refusal.
    // The parser's error is printed to show which word it refused.
    ASSERT_TRUE(parsed.options) << parsed.error;
    GetParam().check(*parsed.options);
}

INSTANTIATE_TEST_SUITE_P(
    Options, SimArgumentsGood,
    testing::Values(
        GoodCase{"KindOnly",
                 {"--kind", "telvar-1"},
                 [](const SimProgramOptions& o) {
                     EXPECT_EQ(o.sim.kind, ModemKind::kTelvar1);
                     // Only the kind was given, so this and the two checks below pin the defaults:
                     // revision 1 firmware text, no link path, and a modem that answers.
                     EXPECT_EQ(o.sim.firmwareText, kRev1FirmwareText);
                     EXPECT_EQ(o.linkPath, "");
                     EXPECT_FALSE(o.sim.faults.silent);
                 }},
        GoodCase{"VersionsAndLink",
                 {"--kind", "telvar-2", "--link", "/tmp/m", "--firmware", "rev2", "--micro-version",
                  "1.10"},
                 [](const SimProgramOptions& o) {
                     EXPECT_EQ(o.sim.kind, ModemKind::kTelvar2);
                     EXPECT_EQ(o.linkPath, "/tmp/m");
                     // The option takes a short name and the parser puts the full firmware text in
                     // its place, unlike --ati3, whose value is used word for word.
                     EXPECT_EQ(o.sim.firmwareText, kRev2FirmwareText);
                     EXPECT_EQ(o.sim.microMajor, 1);
                     // The version is two whole numbers split at the dot, not a decimal fraction:
                     // "1.10" gives 1 and 10, where a fraction would lose the final zero.
                     EXPECT_EQ(o.sim.microMinor, 10);
                 }},
        GoodCase{"OwnFirmwareText",
                 {"--ati3", "V9.99 TEST", "--kind", "telvar-3"},
                 [](const SimProgramOptions& o) {
                     // Here --kind comes after --ati3, so the parser may not depend on the kind
                     // being known first.
                     EXPECT_EQ(o.sim.kind, ModemKind::kTelvar3);
                     EXPECT_EQ(o.sim.firmwareText, "V9.99 TEST");
                 }},
        GoodCase{"Faults",
                 {"--kind", "telvar-2", "--silent", "--error-on", "AT&W0", "--error-on", "M",
                  "--call-answer", "both", "--no-ack", "K", "--status", "short", "--status-length",
                  "120", "--hang-up-after", "6"},
                 [](const SimProgramOptions& o) {
                     EXPECT_TRUE(o.sim.faults.silent);
                     // A repeated --error-on adds to the list in the order given; it does not
                     // replace the earlier command.
                     EXPECT_EQ(o.sim.faults.errorOn, (std::vector<std::string>{"AT&W0", "M"}));
                     EXPECT_EQ(o.sim.faults.callAnswer, CallAnswer::kBoth);
                     EXPECT_EQ(o.sim.faults.unacknowledgedRecords, "K");
                     EXPECT_EQ(o.sim.faults.status, StatusFault::kShort);
                     // "--status short" only picks the fault; the length comes from its own
                     // option, so the two are checked apart.
                     EXPECT_EQ(o.sim.faults.shortStatusLength, 120u);
                     EXPECT_EQ(o.sim.faults.hangUpAfterBytes, 6u);
                 }},
        GoodCase{"Alterations",
                 {"--kind", "telvar-2", "--store-number1", "5550000", "--store-send-delay", "99",
                  "--list-no-numbers", "--drop-store"},
                 [](const SimProgramOptions& o) {
                     // The number is kept as text, as it may hold dashes, commas or leading zeros,
                     // while the delay below is turned into an integer.
                     EXPECT_EQ(o.sim.faults.storedNumber1, "5550000");
                     EXPECT_EQ(o.sim.faults.storedSendDelay, 99);
                     EXPECT_TRUE(o.sim.faults.unlistedNumbers);
                     EXPECT_TRUE(o.sim.faults.dropStore);
                 }},
        GoodCase{"ListingLayout",
                 {"--kind", "telvar-1", "--listing", "stored-first"},
                 [](const SimProgramOptions& o) {
                     EXPECT_EQ(o.sim.faults.listingLayout, ListingLayout::kStoredFirst);
                 }},
        GoodCase{"KeptCommand",
                 {"--kind", "telvar-1", "--store-setting", "&k0"},
                 [](const SimProgramOptions& o) {
                     // The setting is split into name and value, and the name is put in upper
                     // case: "&k0" becomes "&K" with 0.
                     EXPECT_EQ(o.sim.faults.keptSetting, (KeptSetting{"&K", 0}));
                 }},
        GoodCase{"KeptRegister",
                 {"--kind", "telvar-1", "--store-setting", "S24=0"},
                 [](const SimProgramOptions& o) {
                     // For a register the digits belong to the name and the value follows the
                     // equals sign, so "S24=0" is register S24 with 0, not a command S with 24.
                     EXPECT_EQ(o.sim.faults.keptSetting, (KeptSetting{"S24", 0}));
                 }}),
    [](const auto& info) { return info.param.name; });

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    // Compared as a whole, so a change of wording in the parser has to be made here too.
    std::string error;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class SimArgumentsBad : public testing::TestWithParam<BadCase> {};

TEST_P(SimArgumentsBad, Refused) {
    const SimArguments parsed = ParseSimArguments(GetParam().args);
    // Not an ASSERT, so that the error text is still compared when options come back by mistake.
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// The wording depends on what is wrong: a word where an option should stand is an "unknown
// argument", a last option with nothing after it "needs a value", and other refusals repeat the
// option and its value. Several values sit just past a limit: 1.256 and S0=256 follow 255, and
// 65536 follows 65535. A count of -1 must not wrap into a huge unsigned number. Line ends are
// refused inside texts, since "V1\r\nOK" would put a false OK line into the modem's reply.
INSTANTIATE_TEST_SUITE_P(
    Options, SimArgumentsBad,
    testing::Values(BadCase{"NoKind", {}, "--kind is required"},
                    BadCase{"UnknownKind", {"--kind", "telvar-4"}, "bad argument: --kind telvar-4"},
                    BadCase{"MissingValue", {"--kind"}, "--kind needs a value"},
                    BadCase{"StrayWord", {"telvar-1"}, "unknown argument telvar-1"},
                    BadCase{"UnknownOption", {"--speed", "9600"}, "bad argument: --speed 9600"},
                    BadCase{"VersionWithoutDot",
                            {"--kind", "telvar-2", "--micro-version", "106"},
                            "bad argument: --micro-version 106"},
                    BadCase{"VersionTooHigh",
                            {"--kind", "telvar-2", "--micro-version", "1.256"},
                            "bad argument: --micro-version 1.256"},
                    BadCase{"NegativeCount",
                            {"--kind", "telvar-2", "--hang-up-after", "-1"},
                            "bad argument: --hang-up-after -1"},
                    BadCase{"FirmwareWithLineEnd",
                            {"--kind", "telvar-1", "--ati3", "V1\r\nOK"},
                            "bad argument: --ati3 V1\r\nOK"},
                    BadCase{"SendDelayTooLong",
                            {"--kind", "telvar-2", "--store-send-delay", "65536"},
                            "bad argument: --store-send-delay 65536"},
                    BadCase{"StoredNumberWithLineEnd",
                            {"--kind", "telvar-1", "--store-number1", "1\r\n2"},
                            "bad argument: --store-number1 1\r\n2"},
                    BadCase{"UnknownListingLayout",
                            {"--kind", "telvar-1", "--listing", "rockwell"},
                            "bad argument: --listing rockwell"},
                    BadCase{"UnknownStatusFault",
                            {"--kind", "telvar-2", "--status", "garbled"},
                            "bad argument: --status garbled"},
                    BadCase{"SettingTheModemLacks",
                            {"--kind", "telvar-1", "--store-setting", "&Q5"},
                            "bad argument: --store-setting &Q5"},
                    BadCase{"SettingBeyondItsRange",
                            {"--kind", "telvar-1", "--store-setting", "&K7"},
                            "bad argument: --store-setting &K7"},
                    BadCase{"RegisterBeyondItsRange",
                            {"--kind", "telvar-1", "--store-setting", "S0=256"},
                            "bad argument: --store-setting S0=256"},
                    BadCase{"SettingWithoutValue",
                            {"--kind", "telvar-1", "--store-setting", "E"},
                            "bad argument: --store-setting E"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace telvar
