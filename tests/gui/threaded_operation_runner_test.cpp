#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>
#include <functional>
#include <future>
#include <stdexcept>

#include "gui/qt_wizard_dialogs.h"
#include "link/virtual_clock.h"
#include "runner_harness.h"

namespace telvar::testing {
namespace {

using gui::ThreadedOperationRunner;

// Counts the close requests that reach it.
class ClosableWindow : public QWidget {
public:
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeRequests;
        QWidget::closeEvent(event);
    }
};

// A window standing in for the wizard, with one button to aim input at, and a runner whose
// operations need no port: they drive the seams directly.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        window.resize(400, 300);
        window.show();
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        runner.SetParent(&window);
    }

    // Every kind of input the window might get while an operation runs: a click, Space on the
    // button, Esc and a close request. Posted, so that they arrive as a user's would.
    void PostInput() {
        const QPointF centre = QRectF(button->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                button,
                new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        }
        QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}));
        QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}));
        QCoreApplication::postEvent(&window, new QCloseEvent);
    }

    ClosableWindow window;
    QPushButton* button = new QPushButton(QStringLiteral("Verify"));
    int clicks = 0;
    VirtualClock clock;
    RecordingBoxes boxes;
    ThreadedOperationRunner runner{[] { return nullptr; }, clock, boxes};
};

TEST_F(RunnerTest, ProgressWindowFollowsTheCallsInOrderAndIsGoneBeforeTheClosingMessage) {
    int positionRead = -1;
    const auto results = RunToEnd(runner, [&](const ModemSeams& seams) {
        auto progress = seams.progress.Show();
        progress->SetCaption("Detecting Modem Type...");
        progress->SetRange(3);
        progress->SetPosition(1);
        progress->SetPosition(2);
        positionRead = progress->Position();
        seams.messages.ShowMessage("middle", MessageIcon::kNone);
        progress->SetCaption("Reading Version Information...");
        progress->SetRange(2);
        progress->SetPosition(progress->Position() + 5);
        seams.messages.ShowMessage("above the range", MessageIcon::kNone);
        progress.reset();
        seams.messages.ShowMessage("closing", MessageIcon::kNone);
        return true;
    });

    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(positionRead, 2);
    ASSERT_EQ(boxes.seen.size(), 3u);
    const BoxSeen& middle = boxes.seen[0];
    EXPECT_TRUE(middle.windowShown);
    EXPECT_EQ(middle.caption, "Detecting Modem Type...");
    EXPECT_EQ(middle.maximum, 3);
    EXPECT_EQ(middle.value, 2);
    const BoxSeen& full = boxes.seen[1];
    EXPECT_EQ(full.caption, "Reading Version Information...");
    EXPECT_EQ(full.maximum, 2);
    EXPECT_EQ(full.value, 2);
    EXPECT_FALSE(boxes.seen[2].windowShown);
    EXPECT_EQ(window.findChild<gui::CAccessModemDlg*>(), nullptr);
    for (const BoxSeen& box : boxes.seen) {
        EXPECT_TRUE(box.onGuiThread) << box.text;
    }
}

TEST_F(RunnerTest, ProgressWindowIsCentredOverTheWizardWithAHiddenText) {
    window.move(100, 80);
    bool centred = false;
    bool textHidden = false;
    boxes.beforeAnswer = [&] {
        auto* dialog = window.findChild<gui::CAccessModemDlg*>(QStringLiteral("158"));
        ASSERT_NE(dialog, nullptr);
        const QPoint offset = dialog->frameGeometry().center() - window.frameGeometry().center();
        centred = offset.manhattanLength() <= 4;
        textHidden = !dialog->Bar()->isTextVisible() &&
                     dialog->Bar()->objectName() == QStringLiteral("1084");
    };
    RunToEnd(runner, [](const ModemSeams& seams) {
        auto progress = seams.progress.Show();
        seams.messages.ShowMessage("look", MessageIcon::kNone);
        return true;
    });
    EXPECT_TRUE(centred);
    EXPECT_TRUE(textHidden);
}

struct AnswerCase {
    const char* name;
    bool answer;
};

class RunnerAnswerTest : public RunnerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RunnerAnswerTest, TheAnswerReachesTheWaitingOperationAndDoneGetsItsResultOnce) {
    boxes.answers = {GetParam().answer};
    bool doneOnGuiThread = false;
    bool runningInDone = true;
    std::vector<bool> results;
    QEventLoop loop;
    runner.Run([](const ModemSeams& seams) { return seams.messages.AskYesNo("Go on?"); },
               [&](bool ok) {
                   results.push_back(ok);
                   doneOnGuiThread = QThread::currentThread() == qApp->thread();
                   runningInDone = runner.IsRunning();
                   QTimer::singleShot(50, &loop, &QEventLoop::quit);
               });
    EXPECT_TRUE(runner.IsRunning());
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(results, std::vector<bool>{GetParam().answer});
    EXPECT_TRUE(doneOnGuiThread);
    EXPECT_FALSE(runningInDone);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].onGuiThread);
}

INSTANTIATE_TEST_SUITE_P(Answers, RunnerAnswerTest,
                         ::testing::Values(AnswerCase{"Yes", true}, AnswerCase{"No", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, AnOperationThatThrowsEndsAsAFailure) {
    const auto results = RunToEnd(runner, [](const ModemSeams& seams) -> bool {
        auto progress = seams.progress.Show();
        throw std::runtime_error("lost");
    });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(window.findChild<gui::CAccessModemDlg*>(), nullptr);
    EXPECT_FALSE(runner.IsRunning());
}

struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    std::string shown;
};

class RunnerThrowTest : public RunnerTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(RunnerThrowTest, TheUserIsToldWhyTheOperationStoppedOnceItsWindowIsGone) {
    const auto results = RunToEnd(runner, [](const ModemSeams& seams) -> bool {
        auto progress = seams.progress.Show();
        GetParam().raise();
        return true;
    });
    EXPECT_EQ(results, std::vector<bool>{false});
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, GetParam().shown);
    EXPECT_EQ(boxes.seen[0].icon, MessageIcon::kStop);
    EXPECT_FALSE(boxes.seen[0].windowShown);
    EXPECT_TRUE(boxes.seen[0].onGuiThread);
}

INSTANTIATE_TEST_SUITE_P(
    Exceptions, RunnerThrowTest,
    ::testing::Values(ThrowCase{"StandardException",
                                [] { throw std::runtime_error("Port vanished"); }, "Port vanished"},
                      ThrowCase{"AnythingElse", [] { throw 42; },
                                "The modem operation failed unexpectedly."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, InputDuringTheRunIsDroppedAndNotReplayed) {
    boxes.beforeAnswer = [this] {
        if (boxes.seen.size() == 1) {
            PostInput();
        }
    };
    const auto results = RunToEnd(runner, [](const ModemSeams& seams) {
        auto progress = seams.progress.Show();
        seams.messages.ShowMessage("input arrives", MessageIcon::kNone);
        // Queued behind the input: the GUI has dealt with it by the time this box shows.
        seams.messages.ShowMessage("after the input", MessageIcon::kNone);
        return true;
    });
    ASSERT_EQ(results, std::vector<bool>{true});
    // Whatever is still queued is delivered now, with the run over.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(window.closeRequests, 0);

    // The same input outside a run reaches the button: the drop above was the runner's doing.
    PostInput();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(window.closeRequests, 1);
}

TEST_F(RunnerTest, TheGuiThreadKeepsServingItsTimersWhileTheOperationWaits) {
    std::promise<void> ticked;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 5) {
            ticked.set_value();
        }
    });
    timer.start();
    const auto results =
        RunToEnd(runner, [future = ticked.get_future().share()](const ModemSeams&) {
            // The operation is busy until the GUI thread has served five timer ticks.
            return future.wait_for(std::chrono::seconds{5}) == std::future_status::ready;
        });
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_GE(ticks, 5);
}

TEST_F(RunnerTest, ASecondRunWhileOneRunsIsRefused) {
    bool secondRan = false;
    bool secondDone = false;
    bool runningMeanwhile = false;
    boxes.beforeAnswer = [&] {
        runningMeanwhile = runner.IsRunning();
        runner.Run(
            [&](const ModemSeams&) {
                secondRan = true;
                return true;
            },
            [&](bool) { secondDone = true; });
    };
    const auto results = RunToEnd(runner, [](const ModemSeams& seams) {
        seams.messages.ShowMessage("first", MessageIcon::kNone);
        return true;
    });
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(runningMeanwhile);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(secondDone);
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(RunnerTest, ClosingTheRunnerMidRunAnswersTheWaitingOperationInsteadOfHanging) {
    std::atomic<int> answer = -1;
    bool doneCalled = false;
    auto closing = std::make_unique<ThreadedOperationRunner>([] { return nullptr; }, clock, boxes);
    closing->Run(
        [&answer](const ModemSeams& seams) {
            answer = seams.messages.AskYesNo("Go on?") ? 1 : 0;
            return true;
        },
        [&](bool) { doneCalled = true; });
    // The GUI thread never serves the box: the runner goes first and must not wait forever.
    closing.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_FALSE(doneCalled);
}

// The real message boxes: the one box that may take input while an operation runs.
class RealBoxesTest : public RunnerTest {
protected:
    RealBoxesTest() { dialogs.SetParent(&window); }

    // Clicks the box's button once it is up; gives up after a while and closes the box itself,
    // so that a box that takes no input fails the test instead of hanging it.
    void ClickWhenShown(QMessageBox::StandardButton which) {
        QObject::connect(&poll, &QTimer::timeout, [this, which] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            if (++polls > 200) {
                gaveUp = true;
                box->hide();
                return;
            }
            if (!clickPosted) {
                clickPosted = true;
                QAbstractButton* target = box->button(which);
                QCoreApplication::postEvent(target,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}));
                QCoreApplication::postEvent(target,
                                            new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}));
            }
        });
        poll.start(10);
    }

    gui::QtWizardDialogs dialogs;
    ThreadedOperationRunner boxRunner{[] { return nullptr; }, clock, dialogs};
    QTimer poll;
    int polls = 0;
    bool clickPosted = false;
    bool gaveUp = false;
};

TEST_F(RealBoxesTest, TheOperationsBoxTakesTheUsersAnswer) {
    ClickWhenShown(QMessageBox::Yes);
    const auto results = RunToEnd(
        boxRunner, [](const ModemSeams& seams) { return seams.messages.AskYesNo("Go on?"); });
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST(AccessModemDlgTest, EscAndCloseLeaveTheWindowUp) {
    gui::CAccessModemDlg dialog;
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
    QCoreApplication::sendEvent(&dialog, &escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Accessing Modem..."));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

}  // namespace
}  // namespace telvar::testing
