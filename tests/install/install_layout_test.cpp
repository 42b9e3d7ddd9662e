#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "installed_tree.h"
#include "telvar_version.h"

namespace telvar::test {
namespace {

namespace fs = std::filesystem;

class InstallLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(tree_.InstallFailure(), ""); }

    const InstalledTree& tree_ = SharedInstalledTree();
};

TEST_F(InstallLayoutTest, PutsEachFileWhereTheDesktopAndManLookForIt) {
    std::vector<std::string> expected = {
        "bin/telvar-wizard",
        "bin/telvar-cli",
        "bin/telvar-modem-sim",
        "share/telvar-wizard/Programs/help/help.map",
        "share/telvar-wizard/Programs/help/index.html",
        "share/telvar-wizard/projects/pump-station-4.tvs",
        "share/applications/" TELVAR_APP_ID ".desktop",
        "share/metainfo/" TELVAR_APP_ID ".metainfo.xml",
        "share/mime/packages/" TELVAR_APP_ID ".xml",
        "share/icons/hicolor/scalable/apps/" TELVAR_APP_ID ".svg",
        "share/man/man1/telvar-wizard.1",
        "share/man/man1/telvar-cli.1",
        "share/man/man1/telvar-modem-sim.1",
        "share/bash-completion/completions/telvar-cli",
        "share/doc/telvar-wizard/99-telvar-modem.rules",
        "share/doc/telvar-wizard/99-telvar-station.rules",
        "lib/systemd/system/telvar-station@.service",
        "share/doc/telvar-wizard/station.md",
        "share/doc/telvar-wizard/cli.md",
        "share/doc/telvar-wizard/serial-ports.md",
        "share/doc/telvar-wizard/sheets.md",
        "share/doc/telvar-wizard/troubleshooting.md",
        "share/doc/telvar-wizard/wizard.md",
        "share/doc/telvar-wizard/copyright",
    };
    if (TELVAR_ICON_BITMAPS) {
        for (const char* size : {"16", "24", "32", "48", "64", "128", "256"}) {
            expected.push_back(std::string("share/icons/hicolor/") + size + "x" + size + "/apps/" +
                               TELVAR_APP_ID ".png");
        }
    }
    for (const std::string& file : expected) {
        EXPECT_TRUE(fs::is_regular_file(tree_.Prefix() / file)) << file;
    }
}

TEST_F(InstallLayoutTest, InstallsTheThreeProgramsAndNoTestOrBenchmark) {
    std::set<std::string> programs;
    for (const fs::directory_entry& entry : fs::directory_iterator(tree_.Prefix() / "bin")) {
        programs.insert(entry.path().filename().string());
    }
    EXPECT_EQ(programs, (std::set<std::string>{"telvar-cli", "telvar-modem-sim", "telvar-wizard"}));
}

// The installed paths a man page names in italics (".I /usr/share/..."), with "\-" read as "-".
std::vector<std::string> InstalledPathsNamed(const fs::path& page) {
    const std::string prefix = std::string(".I " TELVAR_INSTALL_PREFIX) + "/";
    std::vector<std::string> paths;
    std::istringstream lines(ReadBytes(page));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(prefix)) {
            std::string path = line.substr(3);
            for (std::size_t dash = path.find("\\-"); dash != std::string::npos;
                 dash = path.find("\\-", dash)) {
                path.erase(dash, 1);
            }
            paths.push_back(path);
        }
    }
    return paths;
}

TEST_F(InstallLayoutTest, ManPagesNameTheInstalledDataAndDocumentationWhereTheyAre) {
    for (const char* page : {"telvar-wizard.1", "telvar-cli.1"}) {
        const std::vector<std::string> paths =
            InstalledPathsNamed(tree_.Prefix() / "share/man/man1" / page);
        EXPECT_FALSE(paths.empty()) << page << " names no path under " TELVAR_INSTALL_PREFIX;
        for (const std::string& path : paths) {
            EXPECT_TRUE(fs::exists(tree_.Root() / fs::path(path).relative_path()))
                << page << " names " << path;
        }
    }
}

TEST_F(InstallLayoutTest, DesktopEntryOpensTvsFilesThroughItsMimeType) {
    const std::string entry =
        ReadBytes(tree_.Prefix() / "share/applications" / TELVAR_APP_ID ".desktop");
    const std::string mime =
        ReadBytes(tree_.Prefix() / "share/mime/packages" / TELVAR_APP_ID ".xml");
    EXPECT_NE(entry.find("\nExec=telvar-wizard %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=" TELVAR_APP_ID "\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-telvar-configuration;\n"), std::string::npos);
    EXPECT_NE(mime.find("<mime-type type=\"application/x-telvar-configuration\">"),
              std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.tvs\"/>"), std::string::npos);
}

// Each installed file checked by the tool its consumers trust; a tool's complaints are output.
struct ValidatorCase {
    const char* name;
    const char* tool;
    const char* package;
    std::vector<std::string> arguments;
    const char* file;
    bool anyOutputIsAFault;
};

void PrintTo(const ValidatorCase& c, std::ostream* out) {
    *out << c.name;
}

const ValidatorCase kValidatorCases[] = {
    {"DesktopEntry",
     "desktop-file-validate",
     "desktop-file-utils",
     {},
     "share/applications/" TELVAR_APP_ID ".desktop",
     true},
    {"Metainfo",
     "appstreamcli",
     "appstream",
     {"validate", "--no-net"},
     "share/metainfo/" TELVAR_APP_ID ".metainfo.xml",
     false},
    {"MimeType",
     "xmllint",
     "libxml2-utils",
     {"--noout"},
     "share/mime/packages/" TELVAR_APP_ID ".xml",
     true},
    {"WizardManPage",
     "man",
     "man-db",
     {"--warnings", "-l"},
     "share/man/man1/telvar-wizard.1",
     false},
    {"CliManPage", "man", "man-db", {"--warnings", "-l"}, "share/man/man1/telvar-cli.1", false},
    {"SimManPage",
     "man",
     "man-db",
     {"--warnings", "-l"},
     "share/man/man1/telvar-modem-sim.1",
     false},
    {"WizardManPageGroff",
     "groff",
     "groff-base",
     {"-man", "-ww", "-z"},
     "share/man/man1/telvar-wizard.1",
     true},
    {"CliManPageGroff",
     "groff",
     "groff-base",
     {"-man", "-ww", "-z"},
     "share/man/man1/telvar-cli.1",
     true},
    {"SimManPageGroff",
     "groff",
     "groff-base",
     {"-man", "-ww", "-z"},
     "share/man/man1/telvar-modem-sim.1",
     true},
    {"CompletionSyntax",
     "bash",
     "bash",
     {"-n"},
     "share/bash-completion/completions/telvar-cli",
     true},
};

class InstalledFileValidTest : public ::testing::TestWithParam<ValidatorCase> {};

TEST_P(InstalledFileValidTest, PassesItsValidatorWithoutComplaint) {
    const ValidatorCase& c = GetParam();
    const auto tool = FindTool(c.tool);
    if (!tool) {
        GTEST_SKIP() << c.tool << " is not installed (Debian package " << c.package
                     << "; scripts/deps.sh installs it)";
    }
    const InstalledTree& tree = SharedInstalledTree();
    ASSERT_EQ(tree.InstallFailure(), "");
    // man renders the page at a fixed width; its warnings go to standard error.
    ::setenv("MANWIDTH", "80", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<std::string> argv = {tool->string()};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    argv.push_back((tree.Prefix() / c.file).string());
    const auto result = RunProgram(argv);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");
    if (c.anyOutputIsAFault) {
        EXPECT_EQ(result.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, InstalledFileValidTest, ::testing::ValuesIn(kValidatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::test
