#include "gui/desktop/session_end_question.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/exit_confirmation.h"
#include "app/modem_wizard_app.h"
#include "fakes/scripted_dialogs.h"
#include "gui/runner/operation_runner.h"
#include "gui/wizard_services.h"

namespace telvar::testing {
namespace {

// A runner that only says whether an operation runs.
class StillRunner : public gui::OperationRunner {
public:
    explicit StillRunner(bool running) : running_(running) {}
    void Run(Operation, Done) override {}
    bool IsRunning() const override { return running_; }

private:
    bool running_;
};

struct SessionEndCase {
    const char* name;
    bool saved;
    bool written;
    bool running;     // a modem operation runs
    bool mayAsk;      // the session manager lets the program ask
    bool answer;      // Yes or No to the question, if asked
    bool leaveAsked;  // whether the session manager was asked for leave to ask
    std::optional<std::string_view> asked;
    bool mayEnd;
};

void PrintTo(const SessionEndCase& c, std::ostream* os) {
    *os << c.name;
}

const SessionEndCase kCases[] = {
    {"SavedAndWritten", true, true, false, true, false, false, std::nullopt, true},
    {"NotSavedYes", false, false, false, true, true, true, kNotSavedQuestion, true},
    {"NotSavedNo", false, false, false, true, false, true, kNotSavedQuestion, false},
    {"NotWrittenNo", true, false, false, true, false, true, kNotWrittenQuestion, false},
    {"NotSavedNobodyMayBeAsked", false, false, false, false, false, true, std::nullopt, true},
    {"NotSavedDuringAnOperation", false, false, true, true, false, false, std::nullopt, true},
};

class SessionEndQuestionTest : public ::testing::TestWithParam<SessionEndCase> {};

// Ending the session asks what Finish asks, where it may, and No keeps the session going; with
// nothing to lose, nobody to ask or an operation running, the session ends unasked.
TEST_P(SessionEndQuestionTest, AsksAsFinishDoesWhereItMay) {
    const SessionEndCase& c = GetParam();
    CModemWizardApp app;
    app.comSetup.saved = c.saved;
    app.comSetup.written = c.written;
    ScriptedDialogs dialogs;
    dialogs.answers = {c.answer};
    StillRunner runner(c.running);
    gui::WizardServices services{app, dialogs, runner, {}, {}};
    int mayAskCalls = 0;

    const bool mayEnd = gui::SessionEndQuestion::MayEnd(services, [&] {
        ++mayAskCalls;
        return c.mayAsk;
    });

    EXPECT_EQ(mayEnd, c.mayEnd);
    std::vector<ScriptedDialogs::Shown> expected;
    if (c.asked) {
        expected.push_back(
            {std::string(kExitQuestionCaption), std::string(*c.asked), MessageIcon::kQuestion});
    }
    EXPECT_EQ(dialogs.questions, expected);
    // Asking the session manager for leave makes it wait for the program: only when needed.
    EXPECT_EQ(mayAskCalls, c.leaveAsked ? 1 : 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionEndQuestionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::testing
