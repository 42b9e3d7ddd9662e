// Linked into the real wizard program (its own main), this drives it as a user starting a
// write: once the wizard shows, it goes to the Write Configuration page and presses "Write
// Configuration to the Modem". On standard output it says "write-started-ns=N" when the progress
// window appears and "write-ended-ns=N" when it goes (CLOCK_REALTIME nanoseconds).
#include <time.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "gui/runner/access_modem_dlg.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/widgets/wizard_page_view.h"

namespace {

constexpr int kPollMs = 20;
constexpr int kWritePage = 112;
constexpr int kWriteButton = 1047;

void SayNow(const char* what) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("%s-ns=%lld\n", what,
                static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
    std::fflush(stdout);
}

telvar::gui::WizardFrame* ShownWizard() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<telvar::gui::WizardFrame*>(widget);
            frame != nullptr && frame->isVisible()) {
            return frame;
        }
    }
    return nullptr;
}

// Each poll takes the next step once the wizard is ready for it.
void Step(QTimer* poll, bool& pressed) {
    telvar::gui::WizardFrame* frame = ShownWizard();
    if (frame == nullptr) {
        return;
    }
    if (!pressed) {
        for (int step = 0; step < 8 && frame->ActivePage()->TemplateId() != kWritePage; ++step) {
            frame->Next();
        }
        frame->ActivePage()->findChild<QPushButton*>(QString::number(kWriteButton))->click();
        pressed = true;
        return;
    }
    if (auto* progress = frame->findChild<telvar::gui::CAccessModemDlg*>()) {
        SayNow("write-started");
        QObject::connect(progress, &QObject::destroyed, [] { SayNow("write-ended"); });
        poll->stop();
    }
}

void DriveTheWizard() {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, pressed = false]() mutable { Step(poll, pressed); });
    poll->start(kPollMs);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(DriveTheWizard)
