#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "modem_verb_args.h"

namespace telvar::cli {
namespace {

struct CheckOptionCase {
    const char* name;
    ModemVerbSyntax syntax;
    std::vector<std::string> args;  // after the file
    bool check;
    bool strictCheck;
    std::optional<std::string> problem;
};

void PrintTo(const CheckOptionCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kNotAKind = "--check takes no value but 'strict', not 'loose'";

// write checks only when asked to; check always does, so that --check alone changes nothing on
// it and only =strict makes a partly checked port fail.
const CheckOptionCase kCheckOptionCases[] = {
    {"WriteAlone", kWriteSyntax, {}, false, false, std::nullopt},
    {"WriteWithCheck", kWriteSyntax, {"--check"}, true, false, std::nullopt},
    {"WriteWithStrictCheck", kWriteSyntax, {"--check=strict"}, true, true, std::nullopt},
    {"WriteWithAnotherKind", kWriteSyntax, {"--check=loose"}, false, false, kNotAKind},
    {"CheckAlone", kCheckSyntax, {}, true, false, std::nullopt},
    {"CheckWithCheck", kCheckSyntax, {"--check"}, true, false, std::nullopt},
    {"CheckWithStrictCheck", kCheckSyntax, {"--check=strict"}, true, true, std::nullopt},
    {"CheckWithAnotherKind", kCheckSyntax, {"--check=loose"}, false, false, kNotAKind},
};

class CheckOptionTest : public ::testing::TestWithParam<CheckOptionCase> {};

TEST_P(CheckOptionTest, GivesTheVerbTheCheckAsked) {
    const CheckOptionCase& c = GetParam();
    CLI::App verb;
    const auto words = DefineModemVerbArgs(verb, c.syntax);
    std::vector<std::string> line = {"site.tvs"};
    line.insert(line.end(), c.args.begin(), c.args.end());
    // The parser takes the words last first.
    verb.parse(std::vector<std::string>(line.rbegin(), line.rend()));

    ModemVerbArgs parsed;
    EXPECT_EQ(CheckModemVerbArgs(*words, c.syntax, parsed), c.problem);
    if (!c.problem) {
        EXPECT_EQ(parsed.check, c.check);
        EXPECT_EQ(parsed.strictCheck, c.strictCheck);
    }
}

INSTANTIATE_TEST_SUITE_P(Verbs, CheckOptionTest, ::testing::ValuesIn(kCheckOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::cli
