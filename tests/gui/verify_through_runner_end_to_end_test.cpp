#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "app/modem_wizard_app.h"
#include "fakes/scripted_dialogs.h"
#include "gui/desktop/modem_wizard.h"
#include "gui/widgets/wizard_frame.h"
#include "link/real_clock.h"
#include "modem/read/verify_modem_status.h"
#include "runner_harness.h"
#include "serial/termios_serial_port.h"
#include "sim/pty_modem.h"

namespace telvar::testing {
namespace {

// Verify Modem Status as the wizard runs it: on the worker thread with the real clock, over
// termios, against a simulated TELVAR-2 on a pseudo-terminal standing in for COM1, with the
// wizard on screen.
TEST(VerifyThroughTheRunnerEndToEnd, ReportsTheModemWhileTheWizardStaysAliveAndTakesNoInput) {
    SimOptions options;
    options.kind = ModemKind::kTelvar2;
    PtyModem modem(options);
    modem.ServeInBackground();
    const PortResolver ports =
        [device = modem.SlavePath()](int index) -> std::optional<std::filesystem::path> {
        if (index == 0) {
            return device;
        }
        return std::nullopt;
    };

    CModemWizardApp app;
    app.comSetup.committed.device = 0;
    RealClock clock;
    ScriptedDialogs dialogs;
    RecordingBoxes boxes;
    gui::ThreadedOperationRunner runner(
        [ports] { return std::make_unique<TermiosSerialPort>(ports); }, clock, boxes);
    gui::ModemWizard wizard({app, dialogs, runner, ports, {}});
    gui::WizardFrame& frame = wizard.Frame();
    runner.SetParent(&frame);
    frame.show();

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    // A click on Cancel a second into the run would close the wizard if it got through.
    QTimer::singleShot(1000, [&frame] {
        QPushButton* cancel = frame.CancelButton();
        const QPointF centre = QRectF(cancel->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                cancel,
                new QMouseEvent(type, centre, cancel->mapToGlobal(centre), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        }
    });

    const auto started = clock.Now();
    const auto results = RunToEnd(
        runner,
        [&app](const ModemSeams& seams) {
            return VerifyModemStatus(app.GetConfiguration(), seams).Succeeded();
        },
        std::chrono::seconds{30});
    const auto elapsed = clock.Now() - started;

    EXPECT_EQ(results, std::vector<bool>{true});
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text,
              "Self-dialing modem (TELVAR-2) Detected.\nModem Firmware version: V3.21 TELVAR "
              "33600 INDUSTRIAL Rev 1\nMicrocontroller version: V1.06");
    EXPECT_TRUE(boxes.seen[0].onGuiThread);
    EXPECT_FALSE(boxes.seen[0].windowShown);
    EXPECT_TRUE(frame.isVisible());
    // The GUI thread served its timer through all the waits (at least half the ticks, so that
    // a busy machine does not fail the run).
    EXPECT_GE(ticks, elapsed.count() / 100 / 2);
}

}  // namespace
}  // namespace telvar::testing
