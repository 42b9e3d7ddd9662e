// The session ends (SIGTERM) while the real wizard program writes into its simulated modem: the
// write goes to its end, and the program ends right after it, the port and the single-instance
// lock with it, without waiting for anyone to read the closing message. Real time over a
// pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <QProcess>
#include <QTemporaryDir>
#include <optional>

namespace telvar::testing {
namespace {

constexpr int kStartMs = 20000;
constexpr int kWriteMs = 40000;  // a whole write of the simulated TELVAR-1 takes about 12 s
constexpr long long kSecondNs = 1'000'000'000LL;

long long RealtimeNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * kSecondNs + now.tv_nsec;
}

// The moment of the next line "<what>-ns=N" the program says, skipping others.
std::optional<long long> Moment(QProcess& program, const QByteArray& what, int waitMs) {
    const QByteArray prefix = what + "-ns=";
    for (;;) {
        while (!program.canReadLine()) {
            if (!program.waitForReadyRead(waitMs)) {
                return std::nullopt;
            }
        }
        const QByteArray line = program.readLine().trimmed();
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).toLongLong();
        }
    }
}

TEST(WizardQuitTest, ASessionEndingDuringAWriteEndsTheProgramWithinASecondOfTheWritesEnd) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess wizard;
    wizard.setProcessEnvironment(environment);
    wizard.start(QStringLiteral(TELVAR_WRITING_WIZARD),
                 {QStringLiteral("--simulate"), QStringLiteral("telvar-1")});
    ASSERT_TRUE(wizard.waitForStarted(kStartMs));

    const std::optional<long long> started = Moment(wizard, "write-started", kStartMs);
    ASSERT_TRUE(started.has_value()) << "the write did not start";
    ASSERT_EQ(::kill(static_cast<pid_t>(wizard.processId()), SIGTERM), 0);

    const std::optional<long long> ended = Moment(wizard, "write-ended", kWriteMs);
    ASSERT_TRUE(ended.has_value()) << "the write did not run to its end";
    ASSERT_TRUE(wizard.waitForFinished(kWriteMs)) << "the program did not end";
    const long long gone = RealtimeNanoseconds();
    RecordProperty("write_seconds", std::to_string((*ended - *started) / 1e9));
    RecordProperty("exit_after_write_ms", std::to_string((gone - *ended) / 1e6));
    EXPECT_EQ(wizard.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(wizard.exitCode(), 0);
    EXPECT_GT(*ended - *started, 5 * kSecondNs) << "the write was cut short";
    EXPECT_LT(gone - *ended, kSecondNs);
    // Nobody was there to read the closing message; it went to the log instead of being lost.
    EXPECT_TRUE(wizard.readAllStandardError().contains("Configuration Loaded"));
}

}  // namespace
}  // namespace telvar::testing
