/*
 * Runs the command line program inside the test process through RunCli, with string streams in
 * place of standard output and standard error, and compares exit status and text. Several tests
 * loop over CliVerbs(), the program's own verb table, so a verb added there is held to the same
 * usage and help rules. Others pin exact messages and help fragments in tables of cases. The word
 * suggestions are also tested directly, and one test opens a real loopback listener to show that a
 * refused address is never connected to.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli_verb.h"
#include "nearest_word.h"
#include "telvar_version.h"

namespace telvar::cli {
namespace {

// One command line, without the program name, and the answer it must give. The status also picks
// the stream that firstLine is looked for on.
struct LineCase {
    std::vector<std::string> args;
    int status;
    // The first line on standard output for status 0, else on standard error.
    std::string firstLine;
};

std::string FirstLine(const std::string& text) {
    // Without a line break find gives npos, and substr then returns the whole text; an empty text
    // stays empty.
    return text.substr(0, text.find('\n'));
}

TEST(CliAppTest, AnswersEachCommandLineWithItsStatusAndFirstLine) {
    const std::string version = std::string("telvar-cli ") + TELVAR_VERSION;
    // The test creates none of the files named here, so the usage errors have to come from the
    // arguments alone. A missing value and a wrong one are worded differently: "--port" with
    // nothing or with an empty string "needs" a value, while "COM10" is quoted back in a "must be"
    // message. A suggestion is expected only where a known word is near, as for "verfy" but not
    // for "frob".
    const LineCase cases[] = {
        {{"--help"}, kExitOk, "Reads, writes and checks TELVAR modem configurations."},
        {{"-h"}, kExitOk, "Reads, writes and checks TELVAR modem configurations."},
        {{"--version"}, kExitOk, version},
        {{"commands", "--help"},
         kExitOk,
         "List the lines and records a write of FILE would send, C-escaped"},
        {{"show", "--help"}, kExitOk, "Print what Save would write for FILE"},
        {{"save", "--help"}, kExitOk, "Load IN as Open does and save it into OUT"},
        {{"diff", "--help"},
         kExitOk,
         "Print the settings two configurations hold otherwise, as the pages show them"},
        {{"verify", "--help"}, kExitOk, "Verify Modem Status"},
        {{"write", "--help"}, kExitOk, "Write Configuration to the Modem"},
        {{"readback", "--help"}, kExitOk, "Read Back Self-Dial Parameters"},
        {{"ports", "--help"},
         kExitOk,
         "List the devices and device servers COM1 ... COM9 stand for"},
        {{}, kExitUsage, "telvar-cli: no command given"},
        {{"ports", "COM1"}, kExitUsage, "telvar-cli: unexpected argument 'COM1'"},
        {{"ports", "--yaml"}, kExitUsage, "telvar-cli: unknown option '--yaml'"},
        {{"frob"}, kExitUsage, "telvar-cli: unknown command 'frob'"},
        {{"--frob"}, kExitUsage, "telvar-cli: unknown option '--frob'"},
        {{"show", "--fast", "a.tvs"}, kExitUsage, "telvar-cli: unknown option '--fast'"},
        {{"show", "a.tvs", "b.tvs"}, kExitUsage, "telvar-cli: show takes one configuration file"},
        {{"save", "a.tvs"},
         kExitUsage,
         "telvar-cli: save takes an input and an output configuration file"},
        {{"commands"}, kExitUsage, "telvar-cli: no configuration file given"},
        {{"commands", "a.tvs", "--form"}, kExitUsage, "telvar-cli: --form needs a value"},
        {{"commands", "a.tvs", "--form", "3"},
         kExitUsage,
         "telvar-cli: --form must be 1 or 2, not '3'"},
        {{"commands", "a.tvs", "--firmware", ""},
         kExitUsage,
         "telvar-cli: --firmware must be MAJOR.MINOR (0-255 each), not ''"},
        {{"verify", "--port"},
         kExitUsage,
         "telvar-cli: --port needs COM1 ... COM9, a device path, rfc2217://HOST:PORT or "
         "tcp://HOST:PORT"},
        {{"verify", "--port", ""},
         kExitUsage,
         "telvar-cli: --port needs COM1 ... COM9, a device path, rfc2217://HOST:PORT or "
         "tcp://HOST:PORT"},
        {{"verify", "--port", "COM10"},
         kExitUsage,
         "telvar-cli: --port must be COM1 ... COM9, a device path, rfc2217://HOST:PORT or "
         "tcp://HOST:PORT, not 'COM10'"},
        {{"verify", "--transcript"}, kExitUsage, "telvar-cli: --transcript needs a file name"},
        {{"write"}, kExitUsage, "telvar-cli: no configuration file given"},
        {{"write", "a.tvs", "--save", "b.tvs"}, kExitUsage, "telvar-cli: unknown option '--save'"},
        {{"readback", "a.tvs", "--save"}, kExitUsage, "telvar-cli: --save needs a file name"},
        {{"diff", "a.tvs", "--sheet", "s.csv", "--base"},
         kExitUsage,
         "telvar-cli: --base needs a file name"},
        {{"diff", "a.tvs", "--sheet"}, kExitUsage, "telvar-cli: --sheet needs a file name"},
        {{"readback", "a.tvs", "b.tvs"}, kExitUsage, "telvar-cli: more than one file given"},
        {{"verfy"}, kExitUsage, "telvar-cli: unknown command 'verfy'; did you mean verify?"},
        {{"raed"}, kExitUsage, "telvar-cli: unknown command 'raed'; did you mean read?"},
        {{"verify", "--prot", "COM1"},
         kExitUsage,
         "telvar-cli: unknown option '--prot'; did you mean --port?"},
        {{"write", "a.tvs", "--chek=strict"},
         kExitUsage,
         "telvar-cli: unknown option '--chek=strict'; did you mean --check?"},
        {{"read", "--sav", "b.tvs"},
         kExitUsage,
         "telvar-cli: unknown option '--sav'; did you mean --save?"},
        {{"verify", "--port", "ttyUSB0"},
         kExitUsage,
         "telvar-cli: --port must be COM1 ... COM9, a device path, rfc2217://HOST:PORT or "
         "tcp://HOST:PORT, not 'ttyUSB0'; did you mean /dev/ttyUSB0?"},
        {{"show", "a.tvs", "--sheet", "s.csv", "--port", "ttyACM1"},
         kExitUsage,
         "telvar-cli: --port must be COM1 ... COM9, a device path, rfc2217://HOST:PORT or "
         "tcp://HOST:PORT, not 'ttyACM1'; did you mean /dev/ttyACM1?"},
    };
    for (const LineCase& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) {
            line += " " + arg;
        }
        // The trace shows the command line as a user would type it, since a failure inside the
        // loop would otherwise not say which case it belongs to.
        SCOPED_TRACE("telvar-cli" + line);
        // Fresh streams for each case keep the text of one run from passing for that of the next.
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCli(c.args, {out, err}), c.status);
        EXPECT_EQ(FirstLine(c.status == kExitOk ? out.str() : err.str()), c.firstLine);
        // The stream not used for the answer must stay empty, so that help can be piped without
        // stray errors and an error never mixes into the output.
        EXPECT_EQ(c.status == kExitOk ? err.str() : out.str(), "");
    }
}

// A usage error shows the usage of the verb it was made in, and nothing of the other verbs; a
// command line without a known verb shows them all.
TEST(CliAppTest, UsageErrorShowsTheVerbsOwnUsage) {
    for (const CliVerb& verb : CliVerbs()) {
        SCOPED_TRACE(verb.name);
        std::ostringstream out;
        std::ostringstream err;
        // An option that no verb has forces a usage error after the verb itself is recognized,
        // which is the case where only that verb's usage belongs in the answer.
        EXPECT_EQ(RunCli(std::vector<std::string>{std::string(verb.name), "--bogus"}, {out, err}),
                  kExitUsage);
        // The closing line break makes this match the whole usage line, not just its beginning.
        const std::string usage = "usage: telvar-cli " + std::string(verb.usage) + "\n";
        EXPECT_NE(err.str().find(usage), std::string::npos) << err.str();
        for (const CliVerb& other : CliVerbs()) {
            if (other.name != verb.name) {
                // The whole usage text is compared because names alone would clash: "readback"
                // begins with "read". For the same reason no verb's usage may be the beginning of
                // another's, or this check fails for the longer one.
                EXPECT_EQ(err.str().find("telvar-cli " + std::string(other.usage)),
                          std::string::npos)
                    << other.name;
            }
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    // "verfy" gets a suggestion, yet it is still no known verb, so the full list is expected and
    // not the usage of "verify" alone.
    EXPECT_EQ(RunCli(std::vector<std::string>{"verfy"}, {out, err}), kExitUsage);
    for (const CliVerb& verb : CliVerbs()) {
        // In the full list each usage stands on a line of its own, indented by two spaces.
        EXPECT_NE(err.str().find("  telvar-cli " + std::string(verb.usage) + "\n"),
                  std::string::npos)
            << verb.name;
    }
}

// A slip of the fingers is a few edits from what was meant; a different word is not.
TEST(NearestWordTest, SuggestsOnlyWhatIsNearEnough) {
    // "read" and "readback" are both here so that the nearest must win and not the first that is
    // near: "readbak" is one edit from "readback" but three from "read". "verifying" is three
    // added letters away from "verify" and gets no suggestion.
    const std::vector<std::string> verbs = {"verify", "write", "read", "readback", "check"};
    const struct {
        const char* word;
        std::optional<std::string> nearest;
    } cases[] = {
        {"verfy", "verify"},         {"vreify", "verify"}, {"wirte", "write"},
        {"readbak", "readback"},     {"raed", "read"},     {"chekc", "check"},
        {"frob", std::nullopt},      {"r", std::nullopt},  {"", std::nullopt},
        {"verifying", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestWord(c.word, verbs), c.nearest) << c.word;
    }
    // Two swapped neighbours count as one edit; with only insertions, deletions and substitutions
    // this would be 2.
    EXPECT_EQ(EditDistance("--prot", "--port"), 1u);
    // Three edits: k becomes s, e becomes i, and g is added at the end.
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
    // From an empty word the distance is the length of the other, one insertion per letter.
    EXPECT_EQ(EditDistance("", "abc"), 3u);
}

// An address written by the old rules of inet_aton reaches another address than the one a
// plant's list means ("127.0.0.010" is 127.0.0.8): it is refused as bad usage, naming the
// address and why, and nothing is connected to, not even the address the old rules give.
TEST(CliAppTest, RefusesAnIpv4AddressThatIsNotFourDecimalNumbersBeforeConnecting) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ASSERT_EQ(::inet_pton(AF_INET, "127.0.0.8", &address.sin_addr), 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The port was left at 0 for bind, so the system picked a free one; getsockname tells which,
    // and the names below need it.
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // Once listening, the kernel completes connections into the queue without an accept, so even a
    // brief attempt leaves a trace for the poll below.
    ASSERT_EQ(::listen(listener, 4), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));
    // Both network forms of a port name are tried, since each must refuse the address.
    for (const std::string& name : {"tcp://127.0.0.010:" + port, "rfc2217://127.0.0.010:" + port}) {
        SCOPED_TRACE(name);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCli(std::vector<std::string>{"verify", "--port", name}, {out, err}),
                  kExitUsage);
        EXPECT_NE(err.str().find("'" + name +
                                 "': the IPv4 address '127.0.0.010' has numbers with "
                                 "leading zeros, which other programs read as octal: write "
                                 "127.0.0.10"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(out.str(), "");
    }
    pollfd waiting{listener, POLLIN, 0};
    // A listening socket is readable when a connection waits in its queue. RunCli has returned by
    // now, so the poll need not wait: 0 means that none came.
    EXPECT_EQ(::poll(&waiting, 1, 0), 0) << "a connection was tried";
    ::close(listener);
}

// Every verb's help shows its options, so that a user finds them without the README.
TEST(CliAppTest, VerbHelpListsTheVerbsOptions) {
    // The entries are pieces of help text, not only option names: the last one for "diff" is the
    // sentence that explains its exit statuses.
    const struct {
        const char* verb;
        std::vector<std::string> options;
    } cases[] = {
        {"commands", {"--firmware", "--form"}},
        {"verify", {"--port", "--transcript"}},
        {"write", {"--port", "--transcript"}},
        {"readback", {"--port", "--transcript", "--save"}},
        {"ports", {"--json"}},
        {"diff", {"--sheet", "--port", "--base", "Exit status: 0 the same, 1 different"}},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // Without a help text the searches below mean nothing, so a wrong status ends the test
        // here.
        ASSERT_EQ(RunCli(std::vector<std::string>{c.verb, "--help"}, {out, err}), kExitOk);
        for (const std::string& option : c.options) {
            EXPECT_NE(out.str().find(option), std::string::npos) << c.verb << " " << option;
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCli(std::vector<std::string>{"--help"}, {out, err}), kExitOk);
    for (const CliVerb& verb : CliVerbs()) {
        EXPECT_NE(out.str().find(verb.name), std::string::npos) << verb.name;
    }
}

// Values are named for what they are, and a file positional by its name alone.
TEST(CliAppTest, VerbHelpNamesTheValues) {
    // The spaces are part of what is sought. One after a value shows that the placeholder ends
    // there, so "--form 1|2 " would not match a longer one. Two on each side of "FILE.tvs" match
    // it only where wide gaps set it off, as in a column, and not within running text.
    const struct {
        const char* verb;
        std::vector<std::string> shown;
    } cases[] = {
        {"commands",
         {"--firmware MAJOR.MINOR ", "--form 1|2 ", "  FILE.tvs  ", "--sheet SHEET.csv ",
          "--port PORT "}},
        {"show", {"  FILE.tvs  ", "--sheet SHEET.csv ", "--port PORT "}},
        {"save", {"  FILES  "}},
        {"diff", {"--sheet SHEET.csv ", "--port PORT ", "--base BASE.tvs "}},
        {"verify",
         {"  FILE.tvs  ", "--port PORT ", "--ports-from LIST ", "--transcript LOG ",
          "(default: the file's Device, COM1 without a file)"}},
        {"write",
         {"  FILE.tvs  ", "--sheet SHEET.csv ", "--check[=strict] ", "--report REPORT.csv ",
          "--resume REPORT.csv ", "--retries N ", "(default: the file's Device)"}},
        {"readback", {"  FILE.tvs  ", "--save OUT.tvs ", "--save-dir DIR "}},
        {"read",
         {"--base BASE.tvs ", "--save OUT.tvs ", "with '-', print it on standard output",
          "(default: the Device of --base, COM1 without it)"}},
        {"check", {"--check[=strict] ", "--report REPORT.csv "}},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunCli(std::vector<std::string>{c.verb, "--help"}, {out, err}), kExitOk);
        for (const std::string& text : c.shown) {
            // The quotes in the failure message make the leading and trailing spaces of the
            // missing text visible.
            EXPECT_NE(out.str().find(text), std::string::npos) << c.verb << " '" << text << "'";
        }
    }
}

// Whether text holds word other than inside a longer word ("INT" in "PRINTER").
bool HoldsWord(std::string_view text, std::string_view word) {
    // std::isalpha is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast.
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    // A hit inside a longer word does not end the search. In "POINT INT" the hit at 2 follows the
    // letter O and is passed over, and the search from 3 finds the one at 6.
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startsWord = at == 0 || !isLetter(text[at - 1]);
        const std::size_t end = at + word.size();
        // The end of the text counts as a word end; testing it first keeps text[end] within the
        // view.
        if (startsWord && (end == text.size() || !isLetter(text[end]))) {
            return true;
        }
    }
    return false;
}

// Every verb's help opens with its usage line, and no placeholder says only that it takes text;
// no single file reads as several.
TEST(CliAppTest, VerbHelpHasNoPlaceholderOfTheParser) {
    for (const CliVerb& verb : CliVerbs()) {
        SCOPED_TRACE(verb.name);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunCli(std::vector<std::string>{std::string(verb.name), "--help"}, {out, err}),
                  kExitOk);
        const std::string help = out.str();
        // The leading line break means that the usage line starts a line and is not the first one,
        // which describes the verb. Help writes "Usage:" with a capital, a usage error "usage:".
        EXPECT_NE(help.find("\nUsage: telvar-cli " + std::string(verb.usage) + "\n"),
                  std::string::npos)
            << help;
        // Generic words that say nothing of the value wanted; the help names it instead, as in
        // "--retries N" or "--save OUT.tvs".
        for (const std::string_view parser : {"TEXT", "{plain}", "...]", "[OPTIONS]", "INT"}) {
            EXPECT_FALSE(HoldsWord(help, parser)) << parser << "\n" << help;
        }
    }
}

}  // namespace
}  // namespace telvar::cli
