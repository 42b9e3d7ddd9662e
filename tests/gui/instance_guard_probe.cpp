// Takes the single-instance guard and says on standard output what happened, one line each:
// "first <lock file>" when it holds the guard, "activated" for every request it gets, or
// "second delivered" / "second undelivered" when another process holds it. With --stay the
// first instance keeps running after a request, until it is killed.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "gui/instance_guard.h"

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
    const bool stay = QCoreApplication::arguments().contains(QStringLiteral("--stay"));

    telvar::gui::InstanceGuard guard(QStringLiteral("TELVAR Wizard"));
    if (!guard.IsFirstInstance()) {
        const bool delivered = guard.ActivateRunningInstance();
        Say(delivered ? QStringLiteral("second delivered") : QStringLiteral("second undelivered"));
        return 0;
    }
    Say(QStringLiteral("first ") + guard.LockFilePath());
    guard.OnActivationRequest([stay] {
        Say(QStringLiteral("activated"));
        if (!stay) {
            QCoreApplication::exit(0);
        }
    });
    // A probe that nobody asks or kills must not outlive its test.
    QTimer::singleShot(kGiveUpMs, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}
