// Takes the single-instance guard and says on standard output what happened, one line each:
// "first <lock file>" when it holds the guard, "activated" (with " <file>" when the request
// carries one) for every request it gets, or "second delivered" / "second undelivered" when
// another process holds it. With --stay the first instance keeps running after a request, until
// it is killed. With --open FILE a second start hands FILE over, and with --token TOKEN its
// launcher's token, which the first says as "token TOKEN" before "activated". With --mode MODE
// the probe runs in that mode (the program's real ports or simulated modem); a second start
// whose mode differs from the first one's says "running MODE" after "second delivered".
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "gui/desktop/instance_guard.h"

namespace {

constexpr int kGiveUpMs = 30000;

void Say(const QString& line) {
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Not the executable's name: the guard must not rely on the two matching.
    QCoreApplication::setApplicationName(QStringLiteral("TELVAR Wizard"));
    const QStringList arguments = QCoreApplication::arguments();
    const bool stay = arguments.contains(QStringLiteral("--stay"));
    const auto valueOf = [&arguments](const QString& option) {
        const qsizetype at = arguments.indexOf(option);
        return at > 0 && at + 1 < arguments.size() ? arguments[at + 1].toStdString()
                                                   : std::string();
    };

    telvar::gui::InstanceGuard guard(QStringLiteral("TELVAR Wizard"),
                                     valueOf(QStringLiteral("--mode")));
    if (!guard.IsFirstInstance()) {
        const telvar::gui::InstanceGuard::Answer answer = guard.ActivateRunningInstance(
            {valueOf(QStringLiteral("--open")), valueOf(QStringLiteral("--token"))});
        Say(answer.delivered ? QStringLiteral("second delivered")
                             : QStringLiteral("second undelivered"));
        if (answer.delivered && answer.runningMode != guard.Mode()) {
            Say(QStringLiteral("running ") + QString::fromStdString(answer.runningMode));
        }
        return 0;
    }
    Say(QStringLiteral("first ") + guard.LockFilePath());
    guard.OnActivationRequest([stay](const telvar::gui::HandOverRequest& request) {
        if (!request.activationToken.empty()) {
            Say(QStringLiteral("token ") + QString::fromStdString(request.activationToken));
        }
        const std::string& requested = request.file;
        Say(requested.empty() ? QStringLiteral("activated")
                              : QStringLiteral("activated ") + QString::fromStdString(requested));
        if (!stay) {
            QCoreApplication::exit(0);
        }
    });
    // A probe that nobody asks or kills must not outlive its test.
    QTimer::singleShot(kGiveUpMs, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}
