// The running wizard of the hand-over test: the whole wizard under the real single-instance
// guard, its dialogs answered by a script (Yes to every question) and its modem operations run
// in place. Says "first" once it holds the guard ("second" when another process does), then for
// every request "token <token>" when it carries a launcher's token, "message <text>" for each
// message the request showed and "current <file>". It runs in the mode the wizard program would
// with the same options (--simulate KIND), so that the program's later starts meet it as they
// would meet the wizard.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/desktop/file_hand_over.h"
#include "gui/desktop/instance_guard.h"
#include "start_mode.h"
#include "wizard_arguments.h"
#include "wizard_fixture.h"

namespace {

constexpr int kGiveUpMs = 30000;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = telvar::wizard::ParseWizardArguments(args);
    if (!parsed.arguments) {
        Say("bad arguments: " + parsed.problem);
        return 2;
    }
    telvar::gui::InstanceGuard guard(QStringLiteral("TELVAR Wizard"),
                                     telvar::wizard::StartMode(parsed.arguments->simulate));
    if (!guard.IsFirstInstance()) {
        Say("second");
        return 2;
    }
    telvar::testing::WizardFixture fixture;
    fixture.dialogs.answers.assign(100, true);
    telvar::gui::FileHandOver handOver(*fixture.wizard);
    fixture.Frame().show();
    size_t reported = 0;
    guard.OnActivationRequest([&](const telvar::gui::HandOverRequest& request) {
        if (!request.activationToken.empty()) {
            Say("token " + request.activationToken);
        }
        handOver.Activate(request.file, request.activationToken);
        for (; reported < fixture.dialogs.messages.size(); ++reported) {
            Say("message " + fixture.dialogs.messages[reported].text);
        }
        Say("current " + fixture.app.currentFileName);
    });
    Say("first");
    // A probe that nobody kills must not outlive its test.
    QTimer::singleShot(kGiveUpMs, [] { QCoreApplication::exit(3); });
    return QApplication::exec();
}
