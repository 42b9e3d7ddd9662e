#include <gtest/gtest.h>

#include "demo_modem.h"
#include "wizard_arguments.h"

namespace telvar::wizard {
namespace {

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> args;
    bool valid;
    std::optional<ModemKind> simulate;
};

const ArgumentsCase kArgumentsCases[] = {
    {"None", {}, true, std::nullopt},
    {"Telvar1", {"--simulate", "telvar-1"}, true, ModemKind::kTelvar1},
    {"Telvar2", {"--simulate", "telvar-2"}, true, ModemKind::kTelvar2},
    {"Telvar3", {"--simulate", "telvar-3"}, true, ModemKind::kTelvar3},
    {"UnknownKind", {"--simulate", "telvar-4"}, false, std::nullopt},
    {"MissingKind", {"--simulate"}, false, std::nullopt},
    {"UnknownOption", {"--version"}, false, std::nullopt},
    {"TrailingArgument", {"--simulate", "telvar-2", "extra"}, false, std::nullopt},
    {"File", {"pump.tvs"}, false, std::nullopt},
};

class WizardArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(WizardArgumentsTest, TakesOnlyTheSimulatedModemsKind) {
    const ArgumentsCase& c = GetParam();
    const auto parsed = ParseWizardArguments(c.args);
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (parsed) {
        EXPECT_EQ(parsed->simulate, c.simulate);
    }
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
