#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "drop_text.h"
#include "fakes/gate_clock.h"
#include "gui/desktop/qt_wizard_dialogs.h"
#include "gui/desktop/quit_on_signals.h"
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

// Counts the events of one type that reach a widget past the application's filters.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type, int& count) : type_(type), count_(count) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == type_ ? 1 : 0;
        return false;
    }

private:
    QEvent::Type type_;
    int& count_;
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

TEST_F(RunnerTest, ADropDuringTheRunIsRefused) {
    auto* field = new QLineEdit(&window);
    window.layout()->addWidget(field);
    std::optional<QString> textDuringRun;
    boxes.beforeAnswer = [&] {
        DropText(field, QStringLiteral("dropped"));
        textDuringRun = field->text();
    };
    RunToEnd(runner, [](const ModemSeams& seams) {
        seams.messages.ShowMessage("dropping", MessageIcon::kNone);
        return true;
    });
    EXPECT_EQ(textDuringRun, std::optional<QString>(QString()));
    EXPECT_EQ(field->text(), QString());

    // The same drop outside a run lands: the refusal above was the runner's doing.
    DropText(field, QStringLiteral("dropped"));
    EXPECT_EQ(field->text(), QStringLiteral("dropped"));
}

// Ends a loop of close requests that never gives up: after a few requests to the same window,
// the window goes, so that a test finds the loop instead of hanging in it.
class CloseLoopBreaker : public QObject {
public:
    CloseLoopBreaker() { qApp->installEventFilter(this); }
    ~CloseLoopBreaker() override { qApp->removeEventFilter(this); }
    bool looped = false;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(receiver);
        if (event->type() == QEvent::Close && window != nullptr && ++requests_[window] > 20) {
            looped = true;
            window->hide();
        }
        return false;
    }

private:
    std::map<QWindow*, int> requests_;
};

// The reported hang: the application closing all its windows while an operation runs (what
// quitting does) looped for ever over windows that ignored the request and yet stayed open.
TEST_F(RunnerTest, ClosingAllWindowsDuringTheRunReturnsAndLeavesThemOpen) {
    bool windowsStayed = false;
    bool looped = false;
    boxes.beforeAnswer = [&] {
        CloseLoopBreaker breaker;
        QApplication::closeAllWindows();
        looped = breaker.looped;
        auto* progress = window.findChild<gui::CAccessModemDlg*>();
        windowsStayed = window.isVisible() && progress != nullptr && progress->isVisible();
    };
    const auto results = RunToEnd(runner, [](const ModemSeams& seams) {
        auto progress = seams.progress.Show();
        seams.messages.ShowMessage("closing all", MessageIcon::kNone);
        return true;
    });
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(looped);
    EXPECT_TRUE(windowsStayed);
    EXPECT_EQ(window.closeRequests, 0);
}

// A runner whose operations wait on a clock the test holds: a run is caught in its waits.
// With the run's length known, every window of the run shows the phase as text in it and one
// bar over the whole run, following the waits across windows, with the time left; the ranges
// the phases set change nothing. The next run, whose length nobody gave, has its bar by phase.
TEST_F(RunnerTest, APlannedRunShowsOneBarOverAllItsWindowsAndTheTimeLeft) {
    struct Seen {
        QString phase;
        int maximum;
        int value;
        QString timeLeft;
        bool timeLeftShown;
    };
    std::vector<Seen> seen;
    boxes.beforeAnswer = [&] {
        auto* dialog = window.findChild<gui::CAccessModemDlg*>(QStringLiteral("158"));
        ASSERT_NE(dialog, nullptr);
        seen.push_back({dialog->PhaseText()->text(), dialog->Bar()->maximum(),
                        dialog->Bar()->value(), dialog->TimeLeft()->text(),
                        dialog->TimeLeft()->isVisible()});
    };
    using std::chrono::milliseconds;
    // Each wait ends with one of no length, so that the bar stands at the end of the wait
    // before it when the box looks.
    const auto wait = [](const ModemSeams& seams, int ms) {
        seams.clock.Sleep(milliseconds{ms});
        seams.clock.Sleep(milliseconds{0});
    };
    const auto twoWindows = [&](const ModemSeams& seams) {
        {
            auto progress = seams.progress.Show();
            progress->SetCaption("Detecting Modem Type...");
            progress->SetRange(3);
            wait(seams, 1000);
            progress->SetPosition(1);
            wait(seams, 2000);
            seams.messages.ShowMessage("first window", MessageIcon::kNone);
        }
        auto progress = seams.progress.Show();
        progress->SetCaption("Sending Modem Commands...");
        progress->SetRange(2);
        progress->SetPosition(2);
        seams.messages.ShowMessage("second window", MessageIcon::kNone);
        wait(seams, 4000);
        seams.messages.ShowMessage("later", MessageIcon::kNone);
        // Another branch than the plan's waits longer: the bar stays full.
        wait(seams, 5000);
        seams.messages.ShowMessage("past the plan", MessageIcon::kNone);
        return true;
    };
    runner.SetPlan(RunPlan{{{milliseconds{10000}}}});
    RunToEnd(runner, twoWindows);
    ASSERT_EQ(seen.size(), 4u);
    const QString detecting = QStringLiteral("Detecting Modem Type...");
    const QString sending = QStringLiteral("Sending Modem Commands...");
    const std::tuple<QString, int, QString> expected[] = {
        {detecting, 3000, QStringLiteral("About 7 s left")},
        {sending, 3000, QStringLiteral("About 7 s left")},
        {sending, 7000, QStringLiteral("About 3 s left")},
        {sending, 10000, QStringLiteral("Almost done")},
    };
    for (std::size_t index = 0; index < seen.size(); ++index) {
        SCOPED_TRACE(index);
        const auto& [phase, value, timeLeft] = expected[index];
        EXPECT_EQ(seen[index].phase, phase);
        EXPECT_EQ(seen[index].maximum, 10000);
        EXPECT_EQ(seen[index].value, value);
        EXPECT_EQ(seen[index].timeLeft, timeLeft);
        EXPECT_TRUE(seen[index].timeLeftShown);
    }

    seen.clear();
    RunToEnd(runner, twoWindows);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].maximum, 3);
    EXPECT_EQ(seen[0].value, 1);
    EXPECT_EQ(seen[1].maximum, 2);
    EXPECT_EQ(seen[1].value, 2);
    EXPECT_FALSE(seen[0].timeLeftShown);
}

// Once the run's port is known to be reached over a link, its bar and time left count the
// link: the plan's reply window lasts the round trip and the margin longer.
TEST_F(RunnerTest, APlannedRunOverALinkCountsTheLinksRoundTrip) {
    std::vector<std::pair<int, QString>> seen;
    boxes.beforeAnswer = [&] {
        auto* dialog = window.findChild<gui::CAccessModemDlg*>(QStringLiteral("158"));
        ASSERT_NE(dialog, nullptr);
        seen.emplace_back(dialog->Bar()->maximum(), dialog->TimeLeft()->text());
    };
    using std::chrono::milliseconds;
    const auto overALink = [](const ModemSeams& seams) {
        auto progress = seams.progress.Show();
        progress->SetCaption("Detecting Modem Type...");
        seams.messages.ShowMessage("opened", MessageIcon::kNone);
        progress->CountLink({milliseconds{800}, milliseconds{50}});
        seams.clock.Sleep(milliseconds{1000});
        seams.clock.Sleep(milliseconds{0});
        seams.messages.ShowMessage("over the link", MessageIcon::kNone);
        return true;
    };
    runner.SetPlan(RunPlan{{{milliseconds{10000}, true, true}}});
    RunToEnd(runner, overALink);
    const std::vector<std::pair<int, QString>> expected = {
        {10000, QStringLiteral("About 10 s left")},
        {11000, QStringLiteral("About 10 s left")},
    };
    EXPECT_EQ(seen, expected);
}

class HeldRunnerTest : public ::testing::Test {
protected:
    HeldRunnerTest() {
        window.resize(300, 200);
        window.show();
        runner.SetParent(&window);
    }
    // A failed test must not leave the runner waiting at the gate for ever.
    ~HeldRunnerTest() override { clock.Open(); }

    bool WaitForTheHeldWait() {
        return QTest::qWaitFor(
            [this] { return clock.WaitForSleeper(std::chrono::milliseconds{0}); }, kWaitMs);
    }

    static constexpr int kWaitMs = 10000;
    QWidget window;
    GateClock clock;
    RecordingBoxes boxes;
    ThreadedOperationRunner runner{[] { return nullptr; }, clock, boxes};
};

bool WaitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Where a window manager cut the caption, the phase can still be read: the pointer resting on
// the progress window while the operation runs shows the whole phase as its tool tip. A move
// with a button held, as for a drag, is still dropped there.
TEST_F(HeldRunnerTest, ThePointerOnTheProgressWindowShowsTheWholePhase) {
    const QString phase = QStringLiteral("Initializing Self-Dial Command Mode...");
    clock.Close();
    runner.Run(
        [&phase](const ModemSeams& seams) {
            auto progress = seams.progress.Show();
            progress->SetCaption(gui::FromQt(phase));
            seams.clock.Sleep(std::chrono::milliseconds{250});
            return true;
        },
        {});
    ASSERT_TRUE(WaitForTheHeldWait());
    auto* dialog = window.findChild<gui::CAccessModemDlg*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->toolTip() == phase; }, kWaitMs));
    int movesSeen = 0;
    EventCounter moves(dialog, QEvent::MouseMove, movesSeen);
    const QPointF centre = QRectF(dialog->rect()).center();
    QMouseEvent dragging(QEvent::MouseMove, centre, dialog->mapToGlobal(centre), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog, &dragging);
    EXPECT_EQ(movesSeen, 0) << "a drag reached the progress window";

    // Qt shows tool tips in the active window and the windows it owns.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // As the window system delivers them to the window: the pointer comes in, and moves on it.
    QTest::mouseMove(dialog->windowHandle(), dialog->rect().center());
    QTest::mouseMove(dialog->windowHandle(), dialog->rect().center() + QPoint(2, 0));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, kWaitMs));
    EXPECT_EQ(QToolTip::text(), phase);
    clock.Open();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !runner.IsRunning(); }, kWaitMs));
    QToolTip::hideText();
}

struct CursorCase {
    const char* name;
    friend void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }
    // After its first wait; returns the run's result or throws.
    std::function<bool(const ModemSeams&)> end;
};

class BusyCursorTest : public HeldRunnerTest, public ::testing::WithParamInterface<CursorCase> {};

// From the first wait to the closing message the program shows that it is busy; the user
// answers a box with the usual pointer, and the pointer is back once the run is over.
TEST_P(BusyCursorTest, ShowsFromTheFirstWaitUntilABoxAsksSomething) {
    std::vector<bool> busyInBoxes;
    boxes.beforeAnswer = [&] {
        busyInBoxes.push_back(QGuiApplication::overrideCursor() != nullptr);
    };
    clock.Close();
    std::vector<bool> results;
    runner.Run(
        [&](const ModemSeams& seams) {
            auto progress = seams.progress.Show();
            seams.clock.Sleep(std::chrono::milliseconds{250});
            return GetParam().end(seams);
        },
        [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(WaitForTheHeldWait());
    EXPECT_TRUE(QTest::qWaitFor(WaitCursorShown, kWaitMs));
    clock.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, kWaitMs));

    EXPECT_EQ(busyInBoxes, std::vector<bool>(boxes.seen.size(), false));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

const CursorCase kCursorCases[] = {
    {"Success",
     [](const ModemSeams& seams) {
         seams.messages.ShowMessage("Written.", MessageIcon::kNone);
         return true;
     }},
    {"Failure",
     [](const ModemSeams& seams) {
         seams.messages.ShowMessage("ERROR: no modem.", MessageIcon::kNone);
         return false;
     }},
    {"Exception", [](const ModemSeams&) -> bool { throw std::runtime_error("Port vanished"); }},
    {"NoClosingMessage", [](const ModemSeams&) { return true; }},
    {"WaitsAfterAQuestion",
     [](const ModemSeams& seams) {
         seams.messages.AskYesNo("Go on?");
         seams.clock.Sleep(std::chrono::milliseconds{250});
         seams.messages.ShowMessage("Written.", MessageIcon::kNone);
         return true;
     }},
};

INSTANTIATE_TEST_SUITE_P(Ends, BusyCursorTest, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct QuitCase {
    const char* name;
    friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }
    std::function<void()> request;
};

class QuitDuringRunTest : public HeldRunnerTest, public ::testing::WithParamInterface<QuitCase> {
protected:
    gui::QuitOnSignals quitOnSignals;
};

// The session ending (a signal, or the session manager asking the application to quit) while
// the modem is being written: the write goes to its end, nobody is asked to read its closing
// message, and the program quits right after.
TEST_P(QuitDuringRunTest, WaitsForTheRunsEndAndThenQuits) {
    ASSERT_TRUE(quitOnSignals.IsActive());
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> ended;
    std::vector<bool> results;
    bool heldAfterTheRequest = false;
    clock.Close();
    runner.Run(
        [&](const ModemSeams& seams) {
            auto progress = seams.progress.Show();
            seams.clock.Sleep(std::chrono::milliseconds{250});
            progress.reset();
            seams.messages.ShowMessage("Configuration written.", MessageIcon::kNone);
            return true;
        },
        [&](bool ok) {
            results.push_back(ok);
            ended = Clock::now();
        });
    ASSERT_TRUE(WaitForTheHeldWait());

    // Inside the application's own loop, as the program runs: ask to quit, look a while, then
    // let the write end. A loop that never ends is ended by the safety net, and fails.
    QTimer::singleShot(0, &window, [this] { GetParam().request(); });
    QTimer::singleShot(200, &window, [&] {
        heldAfterTheRequest = runner.IsRunning();
        clock.Open();
    });
    QTimer::singleShot(kWaitMs, &window, [] { QCoreApplication::exit(3); });
    const int status = QApplication::exec();
    const Clock::time_point quit = Clock::now();

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(heldAfterTheRequest) << "the application quit while the write ran";
    EXPECT_EQ(results, std::vector<bool>{true});
    ASSERT_TRUE(ended.has_value());
    EXPECT_LT(quit - *ended, std::chrono::seconds{1});
    EXPECT_TRUE(boxes.seen.empty()) << "a box waited for an answer nobody gives";
}

const QuitCase kQuitCases[] = {
    {"Quit", [] { QCoreApplication::quit(); }},
    {"Terminate", [] { std::raise(SIGTERM); }},
    {"HangUp", [] { std::raise(SIGHUP); }},
    {"Interrupt", [] { std::raise(SIGINT); }},
};

INSTANTIATE_TEST_SUITE_P(Requests, QuitDuringRunTest, ::testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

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

// What the program logs, collected for as long as the object lives.
class CapturedLog {
public:
    CapturedLog() { previous_ = qInstallMessageHandler(Record); }
    ~CapturedLog() {
        qInstallMessageHandler(previous_);
        lines().clear();
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    static QStringList& lines() {
        static QStringList recorded;
        return recorded;
    }

private:
    static void Record(QtMsgType, const QMessageLogContext&, const QString& text) {
        lines() << text;
    }

    QtMessageHandler previous_ = nullptr;
};

class QuitWhileABoxIsUpTest : public RealBoxesTest, public ::testing::WithParamInterface<QuitCase> {
protected:
    gui::QuitOnSignals quitOnSignals;
};

// A box of the operation is up when the session ends: it counts as answered, the run goes on
// to its end, and the program quits. Nobody may have read the box: its text is logged.
TEST_P(QuitWhileABoxIsUpTest, AnswersItLogsItAndQuitsAfterTheRun) {
    ASSERT_TRUE(quitOnSignals.IsActive());
    const CapturedLog log;
    std::optional<bool> answer;
    std::vector<bool> results;
    bool requested = false;
    QObject::connect(&poll, &QTimer::timeout, [&requested] {
        if (!requested &&
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr) {
            requested = true;
            GetParam().request();
        }
    });
    poll.start(10);
    boxRunner.Run(
        [&](const ModemSeams& seams) {
            answer = seams.messages.AskYesNo("Go on?");
            return true;
        },
        [&](bool ok) { results.push_back(ok); });
    QTimer::singleShot(10000, &window, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(CapturedLog::lines().count(QStringLiteral("Go on?")), 1)
        << CapturedLog::lines().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Requests, QuitWhileABoxIsUpTest, ::testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The window belongs to the operation: neither Esc nor a close request takes it away, and the
// window manager offers no close button or system menu for it.
TEST(AccessModemDlgTest, EscAndCloseLeaveTheWindowUp) {
    gui::CAccessModemDlg dialog;
    dialog.ShowCentred();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
    QCoreApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(dialog.isVisible()) << "Esc took the window away";
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible()) << "a close request took the window away";
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Accessing Modem..."));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// Between the operation's reports the bar moves on with the wait going on, up to its end and
// no further.
TEST(AccessModemDlgTest, TheBarMovesOnWithTheWaitAndStopsAtItsEnd) {
    using std::chrono::milliseconds;
    gui::CAccessModemDlg dialog;
    dialog.SetPlannedLength(milliseconds{10000}, milliseconds{0});
    dialog.ShowCentred();
    dialog.StartWait(milliseconds{8000}, milliseconds{300});
    EXPECT_EQ(dialog.Bar()->value(), 8000);
    EXPECT_EQ(dialog.TimeLeft()->text(), QStringLiteral("About 2 s left"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Bar()->value() == 8300; }, 5000));
    QTest::qWait(300);
    EXPECT_EQ(dialog.Bar()->value(), 8300);
}

// The window keeps its width, at which a window manager may cut the caption: each phase is read
// whole from the tool tip and by screen readers.
TEST(AccessModemDlgTest, EveryPhaseCanBeReadWholeAtTheWindowsWidth) {
    gui::CAccessModemDlg dialog;
    dialog.ShowCentred();
    const int width = dialog.width();
    for (const char* phase :
         {"Detecting Modem Type...", "Sending Modem Commands...",
          "Initializing Self-Dial Command Mode...", "Reading RS485/RS422 Information..."}) {
        SCOPED_TRACE(phase);
        const QString text = QString::fromLatin1(phase);
        dialog.SetCaption(text);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.width(), width);
        EXPECT_EQ(dialog.windowTitle(), text);
        for (QWidget* widget :
             {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(dialog.Bar())}) {
            EXPECT_EQ(widget->toolTip(), text) << widget->objectName().toStdString();
            EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), text)
                << widget->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace telvar::testing
