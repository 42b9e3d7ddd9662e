#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace telvar::testing {

// One run of a program that takes the single-instance guard, in its own runtime folder, so that
// only the processes of one test meet. Every wait is bounded. A launcher's activation token
// reaches it only when the test gives one among variables ("NAME=value" each). What it writes
// to standard error goes to the test's own, or is kept for the test to read.
class GuardedProcess {
public:
    static constexpr int kWaitMs = 10000;
    enum class Errors { kForwarded, kKept };

    GuardedProcess(const QString& program, const QString& runtimeFolder,
                   const QStringList& arguments = {}, const QString& workingFolder = {},
                   const QStringList& variables = {}, Errors errors = Errors::kForwarded) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
        for (const QString& variable : variables) {
            environment.insert(variable.section(QLatin1Char('='), 0, 0),
                               variable.section(QLatin1Char('='), 1));
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(errors == Errors::kKept ? QProcess::SeparateChannels
                                                               : QProcess::ForwardedErrorChannel);
        if (!workingFolder.isEmpty()) {
            process_.setWorkingDirectory(workingFolder);
        }
        process_.start(program, arguments);
    }
    ~GuardedProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kWaitMs);
        }
    }
    GuardedProcess(const GuardedProcess&) = delete;
    GuardedProcess& operator=(const GuardedProcess&) = delete;

    // The next line the process says, empty when it says nothing within the wait.
    QString NextLine() {
        while (!process_.canReadLine() && process_.waitForReadyRead(kWaitMs)) {
        }
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }

    // Exit code once the process has ended by itself; -1 when it is still running.
    int ExitCode() {
        if (!process_.waitForFinished(kWaitMs) || process_.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return process_.exitCode();
    }

    // What the process wrote to standard error, once it has ended; kept errors only.
    QString StandardError() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

    qint64 ProcessId() const { return process_.processId(); }

    void KillHard() {
        process_.kill();  // SIGKILL: no destructor runs, the lock and the socket file stay
        process_.waitForFinished(kWaitMs);
    }

private:
    QProcess process_;
};

}  // namespace telvar::testing
