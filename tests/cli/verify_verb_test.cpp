#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_verb.h"
#include "console_progress_window.h"
#include "provisioning/console_port_option.h"
#include "provisioning/console_user_messages.h"

namespace telvar::cli {
namespace {

// Starts with the colon because the port's name is put in front, as in "COM3" + kCannotOpen. The
// tests match it with starts_with, since a line giving the reason follows it.
const std::string kCannotOpen =
    ":\nThe selected COM port is either not supported\nor is being used by another "
    "application.\nPlease select another port.";

// The two streams are kept apart because the tests check which one carries a message, not only its
// wording.
struct VerbRun {
    int status;
    std::string out;
    std::string err;
};

// The texts are copied out after RunVerify has returned, so the result does not depend on the
// local streams.
VerbRun RunVerifyWith(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunVerify(args, {out, err});
    return {status, out.str(), err.str()};
}

// The COM map reads its configured devices from dunmere.ini; each test gets its own, in which
// every COM number names a device that does not exist, so no test reaches a real port.
class VerifyVerbTest : public ::testing::Test {
protected:
    // Writes COM1 to COM9, for example COM3=/nonexistent/telvar-com3. The stream closes when the
    // function returns, so the whole map is on disk before a test runs the verb.
    void WriteComMap() {
        std::ofstream ini(dir_ / "dunmere.ini");
        ini << "[Serial Ports]\r\n";
        for (int n = 1; n <= 9; ++n) {
            ini << "COM" << n << "=/nonexistent/telvar-com" << n << "\r\n";
        }
    }

    // The process number and the test's name make the folder's name, so test processes running
    // side by side do not share a map.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("telvar-verify-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterised test's name holds a slash, as in
        // RefusesBadArgumentsWithStatusTwo/ComZero, so the path can be two levels deep and
        // create_directories has to make both.
        std::filesystem::create_directories(dir_);
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", dir_.c_str(), 1);
        // Comes after the folder is made, because opening an output stream does not create missing
        // folders.
        WriteComMap();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores. The problem is a fragment of the expected error text, not the
// whole of it.
struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string problem;
};

// GoogleTest finds this overload through the argument's namespace and shows the case's name in
// place of its raw contents.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

// Keeps the fixture's map in place, so a COM number wrongly accepted here would still not lead to
// a configured real device.
class VerifyUsageTest : public VerifyVerbTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(VerifyUsageTest, RefusesBadArgumentsWithStatusTwo) {
    const VerbRun run = RunVerifyWith(GetParam().args);
    EXPECT_EQ(run.status, kExitUsage);
    // A usage error must leave the output stream empty, so the complaint cannot mix with results.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().problem), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, VerifyUsageTest,
    ::testing::Values(UsageCase{"UnknownOption", {"--fast"}, "unknown option '--fast'"},
                      UsageCase{"PortWithoutValue", {"--port"}, "--port needs"},
                      UsageCase{"ComZero", {"--port", "COM0"}, "not 'COM0'"},
                      UsageCase{"ComTen", {"--port", "COM10"}, "not 'COM10'"},
                      UsageCase{"BareDeviceName", {"--port", "ttyS0"}, "not 'ttyS0'"},
                      UsageCase{"ServerWithoutPort",
                                {"--port", "rfc2217://10.1.2.3"},
                                "--port 'rfc2217://10.1.2.3': the TCP port is missing"},
                      UsageCase{"UnbracketedIpv6",
                                {"--port", "tcp://fd00::2:4001"},
                                "an IPv6 address goes in brackets"},
                      UsageCase{"TwoFiles", {"a.tvs", "b.tvs"}, "more than one file"},
                      UsageCase{
                          "MissingFile", {"/nonexistent/telvar/x.tvs"}, "x.tvs: no such file"}),
    [](const auto& info) { return info.param.name; });

TEST_F(VerifyVerbTest, DeviceThatCannotOpenPrintsTheMessageNamingTheDeviceAndFails) {
    const VerbRun run = RunVerifyWith({"--port", "/nonexistent/ttyX"});
    EXPECT_EQ(run.status, kExitFailed);
    // The start and the end of the text are checked separately, which pins the message and the
    // reason but leaves room for text between them.
    EXPECT_TRUE(run.out.starts_with("/nonexistent/ttyX" + kCannotOpen)) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n/nonexistent/ttyX does not exist.\n")) << run.out;
}

// Nothing listens on the port: the connection is refused at once on the loopback.
TEST_F(VerifyVerbTest, RefusedDeviceServerPrintsTheMessageNamingTheServerAndFails) {
    // The probe is bound but not listening, and it stays open until the verb has returned. Holding
    // it reserves the port, so another process cannot start listening there during the run.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The port was left at zero for bind, which lets the system choose a free one. Only
    // getsockname can tell which it chose.
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    const VerbRun run = RunVerifyWith({"--port", "rfc2217://" + server});
    ::close(probe);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_TRUE(run.out.starts_with("rfc2217://" + server + kCannotOpen)) << run.out;
    // The port's name is the server's address, which the last line need not repeat.
    EXPECT_TRUE(run.out.ends_with("\nThe device server refused the connection.\n")) << run.out;
}

// A COM number that dunmere.ini gives to a device server keeps its name in the message.
TEST_F(VerifyVerbTest, ComNumberMayStandForADeviceServer) {
    // Opening the stream truncates the fixture's map, so COM4 is the only entry left. The
    // temporary stream is destroyed at the end of the statement, which writes the text out before
    // the verb reads it.
    std::ofstream(dir_ / "dunmere.ini") << "[Serial Ports]\r\nCOM4=tcp://10.1.2.3\r\n";
    const VerbRun run = RunVerifyWith({"--port", "COM4"});
    // The same faulty address gives kExitUsage when typed as an argument, but kExitFailed when it
    // comes from the map, because COM4 itself is a valid argument.
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_TRUE(run.out.starts_with("COM4" + kCannotOpen)) << run.out;
    EXPECT_TRUE(
        run.out.ends_with("\nCOM4 is 'tcp://10.1.2.3': the TCP port is missing (HOST:PORT).\n"))
        << run.out;
}

TEST_F(VerifyVerbTest, ComNumberGoesThroughTheMapAndKeepsItsName) {
    const VerbRun run = RunVerifyWith({"--port", "COM3"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_TRUE(run.out.starts_with("COM3" + kCannotOpen)) << run.out;
    EXPECT_TRUE(run.out.ends_with("\nCOM3 is /nonexistent/telvar-com3, which does not exist.\n"))
        << run.out;
}

TEST_F(VerifyVerbTest, FileChoosesThePort) {
    const auto file = dir_ / "site.tvs";
    // Device counts from zero and COM names from one, so Device=1 must select COM2.
    std::ofstream(file) << "[COM Settings]\r\nDevice=1\r\n";
    const VerbRun run = RunVerifyWith({file.string()});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_TRUE(run.out.starts_with("COM2" + kCannotOpen)) << run.out;
    EXPECT_NE(run.out.find("/nonexistent/telvar-com2"), std::string::npos) << run.out;
}

// Passes no input stream, since showing a message asks nothing. The icon leaves no trace in the
// text, and a line break inside a message is kept.
TEST(ConsoleUserMessagesTest, MessageGoesToOutExactlyWithALineEnd) {
    std::ostringstream out;
    std::ostringstream err;
    ConsoleUserMessages messages(out, err, nullptr);
    messages.ShowMessage("No response from a modem.", MessageIcon::kNone);
    messages.ShowMessage("A\nB", MessageIcon::kStop);
    EXPECT_EQ(out.str(), "No response from a modem.\nA\nB\n");
    EXPECT_EQ(err.str(), "");
}

// The input is all that the stream holds, so a case without a line end also tests the end of
// input.
struct AnswerCase {
    std::string input;
    bool yes;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    // A long answer is shown by its start and its length.
    constexpr std::size_t kShown = 12;
    // The case of 10000 letters prints as its first twelve and "(10000 bytes)", which keeps a
    // failure readable.
    if (c.input.size() > kShown) {
        *os << ::testing::PrintToString(c.input.substr(0, kShown)) << "... (" << c.input.size()
            << " bytes)";
    } else {
        *os << ::testing::PrintToString(c.input);
    }
}

class ConsoleQuestionTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConsoleQuestionTest, TakesYesOnlyFromAYesLine) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in(GetParam().input);
    ConsoleUserMessages messages(out, err, &in);
    EXPECT_EQ(messages.AskYesNo("Save?"), GetParam().yes);
    // The question belongs on the error stream. Only its start is checked, so a hint may follow
    // it.
    EXPECT_TRUE(err.str().starts_with("Save?")) << err.str();
    EXPECT_EQ(out.str(), "");
}

// "Y" counts although input ends without a line end, and empty input means no. "yesss" and the run
// of 10000 letters show that beginning like a yes is not enough.
INSTANTIATE_TEST_SUITE_P(Answers, ConsoleQuestionTest,
                         ::testing::Values(AnswerCase{"y\n", true}, AnswerCase{"yes\n", true},
                                           AnswerCase{"Y", true}, AnswerCase{"n\n", false},
                                           AnswerCase{"", false}, AnswerCase{"yesss\n", false},
                                           AnswerCase{std::string(10000, 'y'), false}));

// The first caption already ends in three dots and positions 1 and 2 add one each, making five.
// The second has three, position 0 adds none and position 1 adds one, making four.
TEST(ConsoleProgressTest, CaptionsStartLinesAndStepsAddDots) {
    std::ostringstream err;
    ConsoleProgressWindowFactory factory(err);
    {
        // The inner scope ends the window's life before the text is compared, so the expected text
        // includes the line end that closes the last caption.
        auto window = factory.Show();
        window->SetRange(3);
        window->SetCaption("Detecting Modem Type...");
        window->SetPosition(1);
        window->SetPosition(2);
        window->SetCaption("Reading Version Information...");
        window->SetPosition(0);
        window->SetPosition(1);
        EXPECT_EQ(window->Position(), 1);
    }
    EXPECT_EQ(err.str(), "Detecting Modem Type.....\nReading Version Information....\n");
}

}  // namespace
}  // namespace telvar::cli
