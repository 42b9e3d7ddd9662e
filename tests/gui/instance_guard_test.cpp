#include "gui/desktop/instance_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "environment_override.h"
#include "guarded_process.h"
#include "gui/desktop/window_activation.h"

namespace telvar::testing {
using gui::InstanceGuard;
namespace {

constexpr int kWaitMs = GuardedProcess::kWaitMs;
const QString kKey = QStringLiteral("TELVAR Wizard");

// A later start's request from a guard of this process. The later start waits for the running
// instance to say its mode, which this thread's event loop says: the request goes out from
// another thread while this one serves.
gui::InstanceGuard::Answer ActivateFromAnotherThread(const InstanceGuard& later,
                                                     const gui::HandOverRequest& request = {}) {
    gui::InstanceGuard::Answer answer;
    const std::unique_ptr<QThread> thread(
        QThread::create([&] { answer = later.ActivateRunningInstance(request); }));
    thread->start();
    EXPECT_TRUE(QTest::qWaitFor([&thread] { return thread->isFinished(); }, kWaitMs));
    thread->wait();
    return answer;
}

// One run of the probe program with its own runtime folder.
class Probe : public GuardedProcess {
public:
    explicit Probe(const QString& runtimeFolder, const QStringList& arguments = {})
        : GuardedProcess(QStringLiteral(TELVAR_GUARD_PROBE), runtimeFolder, arguments) {}
};

TEST(InstanceGuardTest, SecondStartAsksTheFirstToComeForwardAndEnds) {
    QTemporaryDir runtime;
    Probe first(runtime.path());
    ASSERT_TRUE(first.NextLine().startsWith(QStringLiteral("first ")));

    Probe second(runtime.path());
    EXPECT_EQ(second.NextLine(), QStringLiteral("second delivered"));
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_EQ(first.NextLine(), QStringLiteral("activated"));
    EXPECT_EQ(first.ExitCode(), 0);
}

// Any name fits on the request's one line and arrives as it was given, and so does the
// launcher's token; a start without one brings none.
TEST(InstanceGuardTest, SecondStartWithAFileHandsItsPathOver) {
    QTemporaryDir runtime;
    Probe first(runtime.path(), {QStringLiteral("--stay")});
    ASSERT_TRUE(first.NextLine().startsWith(QStringLiteral("first ")));

    const QString file = QStringLiteral("/srv/pump 100% + 4.tvs");
    const QString token = QStringLiteral("kwin-4 2/3_TIME8812");
    Probe second(runtime.path(),
                 {QStringLiteral("--open"), file, QStringLiteral("--token"), token});
    EXPECT_EQ(second.NextLine(), QStringLiteral("second delivered"));
    EXPECT_EQ(first.NextLine(), QStringLiteral("token ") + token);
    EXPECT_EQ(first.NextLine(), QStringLiteral("activated ") + file);
    Probe third(runtime.path());
    EXPECT_EQ(third.NextLine(), QStringLiteral("second delivered"));
    EXPECT_EQ(first.NextLine(), QStringLiteral("activated"));
}

// A later start in another mode brings the running instance to the front but hands it no file,
// and learns the running one's mode; one in the same mode hands its file over as ever.
TEST(InstanceGuardTest, ALaterStartOfAnotherModeHandsNoFileOver) {
    QTemporaryDir runtime;
    const QString simulated = QStringLiteral("a simulated TELVAR-2");
    Probe first(runtime.path(), {QStringLiteral("--stay"), QStringLiteral("--mode"), simulated});
    ASSERT_TRUE(first.NextLine().startsWith(QStringLiteral("first ")));

    const QString file = QStringLiteral("/srv/pump.tvs");
    for (const QString& mode : {QString(), QStringLiteral("a simulated TELVAR-1")}) {
        SCOPED_TRACE(mode.toStdString());
        Probe other(runtime.path(),
                    {QStringLiteral("--open"), file, QStringLiteral("--mode"), mode});
        EXPECT_EQ(other.NextLine(), QStringLiteral("second delivered"));
        EXPECT_EQ(other.NextLine(), QStringLiteral("running ") + simulated);
        EXPECT_EQ(first.NextLine(), QStringLiteral("activated"));
    }
    Probe same(runtime.path(),
               {QStringLiteral("--open"), file, QStringLiteral("--mode"), simulated});
    EXPECT_EQ(same.NextLine(), QStringLiteral("second delivered"));
    EXPECT_EQ(same.NextLine(), QString());
    EXPECT_EQ(first.NextLine(), QStringLiteral("activated ") + file);
}

TEST(InstanceGuardTest, GuardOfAKilledInstanceDoesNotBlockTheNextStart) {
    QTemporaryDir runtime;
    auto killed = std::make_unique<Probe>(runtime.path(), QStringList{QStringLiteral("--stay")});
    const QString firstLine = killed->NextLine();
    ASSERT_TRUE(firstLine.startsWith(QStringLiteral("first ")));
    killed->KillHard();
    ASSERT_TRUE(QFileInfo::exists(firstLine.mid(6))) << "the killed probe left no lock to test";

    Probe next(runtime.path(), {QStringLiteral("--stay")});
    ASSERT_TRUE(next.NextLine().startsWith(QStringLiteral("first ")));
    // The new first instance answers on the socket that the killed one left behind.
    Probe later(runtime.path());
    EXPECT_EQ(later.NextLine(), QStringLiteral("second delivered"));
    EXPECT_EQ(next.NextLine(), QStringLiteral("activated"));
}

TEST(InstanceGuardTest, SessionsWithTheirOwnRuntimeFoldersAreIndependent) {
    QTemporaryDir one;
    QTemporaryDir other;
    Probe first(one.path(), {QStringLiteral("--stay")});
    Probe second(other.path(), {QStringLiteral("--stay")});
    EXPECT_TRUE(first.NextLine().startsWith(QStringLiteral("first ")));
    EXPECT_TRUE(second.NextLine().startsWith(QStringLiteral("first ")));
}

// Without a runtime folder the guard lives in the shared temporary folder; the user id in its
// names keeps the users of one machine apart.
TEST(InstanceGuardTest, WithoutARuntimeFolderTheNamesCarryTheUserId) {
    QTemporaryDir temp;
    EnvironmentOverride runtimeFolder("XDG_RUNTIME_DIR", std::nullopt);
    EnvironmentOverride tempFolder("TMPDIR", temp.path().toStdString());
    InstanceGuard guard(kKey);
    runtimeFolder.Restore();
    tempFolder.Restore();

    const QString uid = QString::number(::getuid());
    EXPECT_TRUE(guard.IsFirstInstance());
    EXPECT_EQ(QFileInfo(guard.LockFilePath()).absolutePath(),
              QFileInfo(temp.path()).absoluteFilePath());
    EXPECT_TRUE(guard.LockFilePath().endsWith(QLatin1Char('-') + uid + QStringLiteral(".lock")));
    EXPECT_TRUE(guard.ServerPath().endsWith(QLatin1Char('-') + uid + QStringLiteral(".socket")));
}

QStringList warningsSeen;

void RecordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) {
        warningsSeen << text;
    }
}

// Later starts cannot reach an instance whose socket failed; the instance says so.
TEST(InstanceGuardTest, ASocketThatCannotListenIsReported) {
    QTemporaryDir runtime;
    // Too long for a local socket's address.
    const QString deep = runtime.path() + QLatin1Char('/') + QString(120, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EnvironmentOverride runtimeFolder("XDG_RUNTIME_DIR", deep.toStdString());
    warningsSeen.clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
    InstanceGuard guard(kKey);
    qInstallMessageHandler(previous);
    runtimeFolder.Restore();

    ASSERT_TRUE(guard.IsFirstInstance());
    ASSERT_TRUE(guard.ServerPath().startsWith(deep));
    const QStringList aboutTheSocket = warningsSeen.filter(guard.ServerPath());
    ASSERT_EQ(aboutTheSocket.size(), 1) << warningsSeen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(aboutTheSocket.front().startsWith(QStringLiteral("Cannot listen on ")));
}

TEST(InstanceGuardTest, RequestsBeforeTheCallbackAreDeliveredWhenItIsGiven) {
    QTemporaryDir runtime;
    EnvironmentOverride runtimeFolder("XDG_RUNTIME_DIR", runtime.path().toStdString());
    InstanceGuard first(kKey);
    InstanceGuard second(kKey);
    runtimeFolder.Restore();
    ASSERT_TRUE(first.IsFirstInstance());
    ASSERT_FALSE(second.IsFirstInstance());

    ASSERT_TRUE(ActivateFromAnotherThread(second).delivered);
    ASSERT_TRUE(ActivateFromAnotherThread(second).delivered);
    // The first instance reads the requests while it has no callback: each check gives one only
    // for the moment of the call, so that only requests kept until then are counted.
    int calls = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            first.OnActivationRequest([&calls](const gui::HandOverRequest&) { ++calls; });
            first.OnActivationRequest({});
            return calls >= 2;
        },
        kWaitMs));
    EXPECT_EQ(calls, 2);
}

// A modal window opened for a request runs an event loop of its own, in which the later start's
// socket goes away.
TEST(InstanceGuardTest, ACallbackWithAnEventLoopOfItsOwnOutlivesTheRequestsSocket) {
    QTemporaryDir runtime;
    EnvironmentOverride runtimeFolder("XDG_RUNTIME_DIR", runtime.path().toStdString());
    InstanceGuard first(kKey);
    InstanceGuard second(kKey);
    runtimeFolder.Restore();
    ASSERT_TRUE(first.IsFirstInstance());

    std::vector<std::string> files;
    first.OnActivationRequest([&files](const gui::HandOverRequest& request) {
        files.push_back(request.file);
        QTest::qWait(300);  // stands for the modal window
    });
    ASSERT_TRUE(ActivateFromAnotherThread(second, {"/srv/one.tvs", ""}).delivered);
    ASSERT_TRUE(ActivateFromAnotherThread(second, {"/srv/two.tvs", ""}).delivered);
    ASSERT_TRUE(QTest::qWaitFor([&files] { return files.size() == 2; }, kWaitMs));
    EXPECT_EQ(files, (std::vector<std::string>{"/srv/one.tvs", "/srv/two.tvs"}));
}

// A line longer than any request of ours cuts the connection, whether or not it ends: it is
// neither kept nor served.
struct FloodCase {
    const char* name;
    friend void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }
    QByteArray bytes;
};

const FloodCase kFloodCases[] = {
    {"WithoutEnd", "open /" + QByteArray(20 * 1024, 'a')},
    {"WithEnd", "open /" + QByteArray(20 * 1024, 'a') + '\n'},
    {"TokenWithEnd", "token " + QByteArray(20 * 1024, 'a') + "\nactivate\n"},
};

class FloodTest : public ::testing::TestWithParam<FloodCase> {};

TEST_P(FloodTest, IsCutOffAndLaterStartsAreStillServed) {
    QTemporaryDir runtime;
    EnvironmentOverride runtimeFolder("XDG_RUNTIME_DIR", runtime.path().toStdString());
    InstanceGuard first(kKey);
    InstanceGuard second(kKey);
    runtimeFolder.Restore();
    ASSERT_TRUE(first.IsFirstInstance());
    std::vector<gui::HandOverRequest> requests;
    first.OnActivationRequest(
        [&requests](const gui::HandOverRequest& request) { requests.push_back(request); });

    QLocalSocket flood;
    flood.connectToServer(first.ServerPath());
    ASSERT_TRUE(flood.waitForConnected(kWaitMs));
    flood.write(GetParam().bytes);
    EXPECT_TRUE(QTest::qWaitFor(
        [&flood] { return flood.state() == QLocalSocket::UnconnectedState; }, kWaitMs));

    ASSERT_TRUE(ActivateFromAnotherThread(second, {"/srv/one.tvs", ""}).delivered);
    ASSERT_TRUE(QTest::qWaitFor([&requests] { return !requests.empty(); }, kWaitMs));
    EXPECT_EQ(requests, (std::vector<gui::HandOverRequest>{{"/srv/one.tvs", ""}}));
}

INSTANTIATE_TEST_SUITE_P(LongLines, FloodTest, ::testing::ValuesIn(kFloodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstanceGuardTest, BringToFrontRestoresAMinimisedWindow) {
    QWidget window;
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    gui::BringToFront(window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace telvar::testing
