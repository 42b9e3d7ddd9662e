#include <gtest/gtest.h>

#include <filesystem>

#include "demo_modem.h"
#include "wizard_arguments.h"

namespace telvar::wizard {
namespace {

// A file name that starts with "@" stands for that name under the current folder.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> args;
    bool valid;
    std::string problem;  // what the program names before the usage; empty when valid
    std::optional<ModemKind> simulate;
    std::optional<std::string> file;
};

const ArgumentsCase kArgumentsCases[] = {
    {"None", {}, true, "", std::nullopt, std::nullopt},
    {"Telvar1", {"--simulate", "telvar-1"}, true, "", ModemKind::kTelvar1, std::nullopt},
    {"Telvar2", {"--simulate", "telvar-2"}, true, "", ModemKind::kTelvar2, std::nullopt},
    {"Telvar3", {"--simulate", "telvar-3"}, true, "", ModemKind::kTelvar3, std::nullopt},
    {"UnknownKind",
     {"--simulate", "telvar-4"},
     false,
     "unknown modem kind 'telvar-4'",
     std::nullopt,
     std::nullopt},
    {"MissingKind", {"--simulate"}, false, "--simulate needs a value", std::nullopt, std::nullopt},
    {"KindTwice",
     {"--simulate", "telvar-1", "--simulate", "telvar-2"},
     false,
     "--simulate given more than once",
     std::nullopt,
     std::nullopt},
    {"UnknownOption",
     {"--version"},
     false,
     "unknown argument '--version'",
     std::nullopt,
     std::nullopt},
    {"UnknownOptionWithFile",
     {"-x", "pump.tvs"},
     false,
     "unknown argument '-x'",
     std::nullopt,
     std::nullopt},
    {"RelativeFile", {"pump.tvs"}, true, "", std::nullopt, "@pump.tvs"},
    {"DotStepsDropped", {"./projects/./pump.tvs"}, true, "", std::nullopt, "@projects/pump.tvs"},
    {"ParentStepsKept", {"../pump.tvs"}, true, "", std::nullopt, "@../pump.tvs"},
    {"AbsoluteFile", {"/srv/pump.tvs"}, true, "", std::nullopt, "/srv/pump.tvs"},
    {"SimulateThenFile",
     {"--simulate", "telvar-2", "/srv/pump.tvs"},
     true,
     "",
     ModemKind::kTelvar2,
     "/srv/pump.tvs"},
    {"FileThenSimulate",
     {"/srv/pump.tvs", "--simulate", "telvar-3"},
     true,
     "",
     ModemKind::kTelvar3,
     "/srv/pump.tvs"},
    {"TwoFiles",
     {"/srv/pump.tvs", "/srv/other.tvs"},
     false,
     "more than one file given",
     std::nullopt,
     std::nullopt},
    {"EmptyFileName", {""}, false, "empty file name", std::nullopt, std::nullopt},
    {"DashFileAfterEndOfOptions",
     {"--", "/srv/-pump.tvs"},
     true,
     "",
     std::nullopt,
     "/srv/-pump.tvs"},
    {"OptionAfterEndOfOptionsIsAFile", {"--", "--simulate"}, true, "", std::nullopt, "@--simulate"},
};

class WizardArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(WizardArgumentsTest, TakesTheSimulatedModemsKindAndOneFile) {
    const ArgumentsCase& c = GetParam();
    const ParsedWizardArguments result = ParseWizardArguments(c.args);
    const std::optional<WizardArguments>& parsed = result.arguments;
    ASSERT_EQ(parsed.has_value(), c.valid);
    EXPECT_EQ(result.problem, c.problem);
    if (!parsed) {
        return;
    }
    EXPECT_EQ(parsed->simulate, c.simulate);
    std::optional<std::string> file = c.file;
    if (file && file->starts_with('@')) {
        file = (std::filesystem::current_path() / file->substr(1)).string();
    }
    EXPECT_EQ(parsed->file, file);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, WizardArgumentsTest, ::testing::ValuesIn(kArgumentsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DemoModemTest, Com1IsTheSimulatedModemAndTheOtherPortsAreTheSystems) {
    DemoModem demo(ModemKind::kTelvar2);
    const PortResolver ports = demo.Resolver([](int index) -> std::optional<std::filesystem::path> {
        return "/dev/ttyS" + std::to_string(index);
    });
    const std::optional<std::filesystem::path> com1 = ports(0);
    ASSERT_TRUE(com1.has_value());
    EXPECT_TRUE(std::filesystem::exists(*com1)) << *com1;
    EXPECT_NE(*com1, "/dev/ttyS0");
    EXPECT_EQ(ports(1), std::filesystem::path("/dev/ttyS1"));
    EXPECT_EQ(demo.TitleSuffix(), " [simulated TELVAR-2]");
}

}  // namespace
}  // namespace telvar::wizard
