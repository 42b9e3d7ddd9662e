#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "installed_tree.h"

namespace telvar::test {
namespace {

namespace fs = std::filesystem;

constexpr char kBashCompletion[] = "/usr/share/bash-completion/bash_completion";

// Completes the line as bash would at its end, in a folder holding a.tvs, b.txt, c.csv and sub/.
constexpr char kCompleteScript[] = R"(
source /usr/share/bash-completion/bash_completion
source "$1"
cd "$3"
COMP_LINE=$2
COMP_POINT=${#COMP_LINE}
read -ra COMP_WORDS <<<"$COMP_LINE"
[[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_telvar_cli telvar-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
printf '%s\n' "${COMPREPLY[@]}"
)";

struct CompletionCase {
    const char* name;
    const char* line;
    std::set<std::string> offered;
    std::set<std::string> notOffered;
};

void PrintTo(const CompletionCase& c, std::ostream* out) {
    *out << c.name;
}

const CompletionCase kCompletionCases[] = {
    {"Verbs",
     "telvar-cli ",
     {"show", "save", "diff", "commands", "verify", "write", "readback", "read", "check", "station",
      "ports", "keys", "--help", "--version"},
     {"a.tvs"}},
    {"WriteOptions",
     "telvar-cli write a.tvs --",
     {"--port", "--ports-from", "--sheet", "--check", "--report", "--resume", "--retries",
      "--transcript", "--quiet", "--json", "--help"},
     {"--save", "--save-dir", "--firmware"}},
    {"StrictCheck", "telvar-cli write a.tvs --check", {"--check", "--check=strict"}, {"--report"}},
    {"ReadbackSaveOptions",
     "telvar-cli readback a.tvs --save",
     {"--save", "--save-dir"},
     {"--check"}},
    {"ReadOptions",
     "telvar-cli read --",
     {"--port", "--ports-from", "--base", "--save", "--save-dir", "--transcript", "--quiet",
      "--json"},
     {"--check", "--sheet", "--report"}},
    {"ReadTakesNoFile", "telvar-cli read ", {}, {"a.tvs", "sub"}},
    {"BaseIsAConfiguration", "telvar-cli read --base ", {"a.tvs", "sub"}, {"b.txt", "c.csv"}},
    {"CheckOptions",
     "telvar-cli check a.tvs --",
     {"--port", "--ports-from", "--sheet", "--check", "--report", "--resume", "--retries",
      "--transcript", "--quiet", "--json"},
     {"--strict", "--save", "--base"}},
    {"CheckStrict", "telvar-cli check a.tvs --check", {"--check", "--check=strict"}, {"--report"}},
    {"CheckSheetIsCsv", "telvar-cli check a.tvs --sheet ", {"c.csv"}, {"a.tvs"}},
    {"VerifyOptions",
     "telvar-cli verify --",
     {"--port", "--ports-from", "--transcript", "--quiet", "--json"},
     {"--check", "--save"}},
    {"CommandsOptions",
     "telvar-cli commands a.tvs --",
     {"--firmware", "--form", "--sheet", "--port"},
     {"--ports-from"}},
    {"ShowOptions", "telvar-cli show a.tvs --", {"--sheet", "--port"}, {"--check"}},
    {"DiffOptions",
     "telvar-cli diff a.tvs --",
     {"--sheet", "--port", "--base", "--help"},
     {"--check", "--save"}},
    {"DiffSecondSide", "telvar-cli diff a.tvs ", {"a.tvs", "sub"}, {"b.txt"}},
    {"DiffSheetIsCsv", "telvar-cli diff a.tvs --sheet ", {"c.csv"}, {"a.tvs"}},
    {"DiffBaseIsTvs", "telvar-cli diff --sheet c.csv --base ", {"a.tvs"}, {"c.csv", "b.txt"}},
    {"PortsOptions", "telvar-cli ports --", {"--json", "--help"}, {"--port"}},
    {"KeysOptions", "telvar-cli keys --", {"--json", "--help"}, {"--port", "--sheet"}},
    {"KeysTakesNoFile", "telvar-cli keys ", {}, {"a.tvs", "c.csv"}},
    {"PortNames", "telvar-cli verify --port COM", {"COM1", "COM5", "COM9"}, {"a.tvs"}},
    {"DeviceServerPortNames", "telvar-cli write a.tvs --port rfc", {"rfc2217://"}, {"tcp://"}},
    {"WriteForms", "telvar-cli commands a.tvs --form ", {"1", "2"}, {"a.tvs"}},
    {"ConfigurationFiles", "telvar-cli show ", {"a.tvs", "sub"}, {"b.txt"}},
    {"ListOfPortsIsAnyFile", "telvar-cli write a.tvs --ports-from ", {"a.tvs", "b.txt"}, {}},
    {"SheetIsCsv", "telvar-cli write a.tvs --sheet ", {"c.csv", "sub"}, {"a.tvs", "b.txt"}},
    {"ReportIsCsv", "telvar-cli write a.tvs --report ", {"c.csv"}, {"a.tvs"}},
    {"StationOptions",
     "telvar-cli station a.tvs --",
     {"--sheet", "--report", "--watch", "--match", "--port", "--labels", "--print", "--once",
      "--check=strict", "--json"},
     {"--retries", "--resume", "--save"}},
    {"StationBaseIsTvs", "telvar-cli station ", {"a.tvs", "sub"}, {"c.csv"}},
    {"StationWatchIsAFolder", "telvar-cli station a.tvs --watch ", {"sub"}, {"a.tvs", "c.csv"}},
    {"StationReportIsCsv", "telvar-cli station a.tvs --report ", {"c.csv"}, {"a.tvs"}},
};

class CompletionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletionTest, OffersWhatTheVerbTakesAtThatPoint) {
    if (!fs::exists(kBashCompletion)) {
        GTEST_SKIP() << kBashCompletion
                     << " is missing (Debian package bash-completion; scripts/deps.sh installs it)";
    }
    const CompletionCase& c = GetParam();
    const InstalledTree& tree = SharedInstalledTree();
    ASSERT_EQ(tree.InstallFailure(), "");
    const fs::path folder = tree.Scratch();
    WriteBytes(folder / "a.tvs", "");
    WriteBytes(folder / "b.txt", "");
    WriteBytes(folder / "c.csv", "");
    fs::create_directory(folder / "sub");

    const auto result =
        RunProgram({"/bin/bash", "-c", kCompleteScript, "complete",
                    (tree.Prefix() / "share/bash-completion/completions/telvar-cli").string(),
                    c.line, folder.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::set<std::string> offered;
    std::istringstream lines(result.out);
    for (std::string word; std::getline(lines, word);) {
        offered.insert(word);
    }
    for (const std::string& word : c.offered) {
        EXPECT_TRUE(offered.contains(word)) << word << " not offered for '" << c.line << "'";
    }
    for (const std::string& word : c.notOffered) {
        EXPECT_FALSE(offered.contains(word)) << word << " offered for '" << c.line << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CompletionTest, ::testing::ValuesIn(kCompletionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::test
