#include <gtest/gtest.h>

#include "installed_tree.h"
#include "telvar_version.h"

namespace telvar::test {
namespace {

namespace fs = std::filesystem;

constexpr char kWarning[] = "telvar-wizard: warning:";

class InstalledProgramsTest : public ::testing::Test {
protected:
    explicit InstalledProgramsTest(const InstalledTree& tree = SharedInstalledTree())
        : tree_(tree) {}

    void SetUp() override {
        ASSERT_EQ(tree_.InstallFailure(), "");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("TELVAR_QUIT_AFTER_FIRST_PAINT", "1", 1);
    }

    testing::ChildProcess::Result RunWizard() {
        return RunProgram({(tree_.Prefix() / "bin/telvar-wizard").string()});
    }

    const InstalledTree& tree_;
};

TEST_F(InstalledProgramsTest, CliShowsTheInstalledExampleConfiguration) {
    const fs::path example = tree_.DataDirectory() / "projects/pump-station-4.tvs";
    const auto result =
        RunProgram({(tree_.Prefix() / "bin/telvar-cli").string(), "show", example.string()});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The example is saved as the program saves, so showing it gives back its bytes.
    EXPECT_EQ(result.out, ReadBytes(TELVAR_SOURCE_DIR "/data/projects/pump-station-4.tvs"));
    EXPECT_NE(result.out.find("Description=Pump station 4\r\n"), std::string::npos);
}

TEST_F(InstalledProgramsTest, WizardFindsItsHelpAndProjectsBesideItself) {
    const auto result = RunWizard();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("first-paint-ns="), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(kWarning), std::string::npos) << result.err;
}

struct MissingPartCase {
    const char* name;
    const char* removed;   // under the data folder
    const char* lookedAt;  // the path the warning names, under the data folder
};

void PrintTo(const MissingPartCase& c, std::ostream* out) {
    *out << c.name;
}

const MissingPartCase kMissingPartCases[] = {
    {"HelpFolder", "Programs/help", "Programs/help/help.map"},
    {"HelpMapAlone", "Programs/help/help.map", "Programs/help/help.map"},
    {"ProjectsFolder", "projects", "projects"},
};

// A tree of its own, made before the fixture that uses it, since the test removes files from it.
struct PrivateInstalledTree {
    InstalledTree privateTree;
};

class InstalledWizardMissingPartTest : private PrivateInstalledTree,
                                       public InstalledProgramsTest,
                                       public ::testing::WithParamInterface<MissingPartCase> {
protected:
    InstalledWizardMissingPartTest() : InstalledProgramsTest(privateTree) {}
};

TEST_P(InstalledWizardMissingPartTest, WarnsNamingThePathLookedAt) {
    const MissingPartCase& c = GetParam();
    fs::remove_all(tree_.DataDirectory() / c.removed);
    const auto result = RunWizard();
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string lookedAt = (tree_.DataDirectory() / c.lookedAt).string();
    const std::size_t warning = result.err.find(kWarning);
    ASSERT_NE(warning, std::string::npos) << result.err;
    const std::string line = result.err.substr(warning, result.err.find('\n', warning) - warning);
    EXPECT_NE(line.find(lookedAt), std::string::npos) << line;
    // One line for the one part missing.
    EXPECT_EQ(result.err.find(kWarning, warning + 1), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Parts, InstalledWizardMissingPartTest,
                         ::testing::ValuesIn(kMissingPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* program;
    const char* option;
    const char* startsWith;  // of standard output
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.program << " " << c.option;
}

// Answered before anything starts, without a display or a modem.
const AnswerCase kAnswerCases[] = {
    {"telvar-wizard", "--version", "telvar-wizard " TELVAR_VERSION "\n"},
    {"telvar-wizard", "--help", "usage: telvar-wizard "},
    {"telvar-cli", "--version", "telvar-cli " TELVAR_VERSION "\n"},
    {"telvar-cli", "--help", "Reads, writes and checks TELVAR modem configurations."},
    {"telvar-modem-sim", "--version", "telvar-modem-sim " TELVAR_VERSION "\n"},
    {"telvar-modem-sim", "--help", "usage: telvar-modem-sim "},
};

class InstalledProgramAnswerTest : public InstalledProgramsTest,
                                   public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(InstalledProgramAnswerTest, AnswersOnStandardOutputAndSucceeds) {
    const AnswerCase& c = GetParam();
    ::unsetenv("QT_QPA_PLATFORM");
    const auto result = RunProgram({(tree_.Prefix() / "bin" / c.program).string(), c.option});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with(c.startsWith)) << result.out;
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, InstalledProgramAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) {
                             std::string name = std::string(info.param.program) + info.param.option;
                             std::erase_if(name, [](char c) { return c == '-'; });
                             return name;
                         });

}  // namespace
}  // namespace telvar::test
