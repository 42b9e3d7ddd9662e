// A later start of the real wizard program hands its file to the wizard that runs already.
#include <gtest/gtest.h>

#include <QLockFile>
#include <QTemporaryDir>

#include "environment_override.h"
#include "guarded_process.h"
#include "gui/instance_guard.h"
#include "temp_folder.h"

namespace telvar::testing {
namespace {

// A start of the wizard program from folder, with the environment variables the launcher set;
// its exit code.
int StartWizard(const QString& runtime, const QString& folder, const QStringList& arguments,
                const QStringList& variables = {}) {
    GuardedProcess later(QStringLiteral(TELVAR_WIZARD), runtime, arguments, folder, variables);
    return later.ExitCode();
}

TEST(WizardHandOverTest, LaterStartsHandTheirFilesToTheRunningWizard) {
    QTemporaryDir runtime;
    test::TempFolder folder;
    test::WriteBytes(folder / "pump.tvs", "[Modem Settings]\r\nDescription=Pump station\r\n");
    const QString here = QString::fromStdString(folder.path().string());
    const std::string pump = (folder / "pump.tvs").string();
    const std::string gone = (folder / "gone.tvs").string();

    GuardedProcess running(QStringLiteral(TELVAR_HAND_OVER_PROBE), runtime.path());
    ASSERT_EQ(running.NextLine(), QStringLiteral("first"));

    struct Step {
        const char* argument;  // nullptr: none
        std::vector<std::string> said;
        QStringList variables;
    };
    const QString wayland = QStringLiteral("XDG_ACTIVATION_TOKEN=wayland-1");
    const QString x11 = QStringLiteral("DESKTOP_STARTUP_ID=x11-2_TIME5");
    const Step steps[] = {
        // A name relative to the later start's folder arrives as the absolute path.
        {"pump.tvs", {"current " + pump}, {}},
        {nullptr, {"current " + pump}, {}},
        {"gone.tvs",
         {"message Could not open the configuration file " + gone + ": No such file or directory",
          "current " + pump},
         {}},
        // The launcher's token comes along, Wayland's before X11's.
        {"pump.tvs", {"token wayland-1", "current " + pump}, {wayland, x11}},
        {nullptr, {"token x11-2_TIME5", "current " + pump}, {x11}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.argument ? step.argument : "(no file)");
        QStringList arguments;
        if (step.argument != nullptr) {
            arguments << QString::fromLatin1(step.argument);
        }
        EXPECT_EQ(StartWizard(runtime.path(), here, arguments, step.variables), 0);
        for (const std::string& line : step.said) {
            EXPECT_EQ(running.NextLine().toStdString(), line);
        }
    }
}

// A wizard that holds the guard but never answers: the later start must not pretend it handed
// itself over, with a file or without.
TEST(WizardHandOverTest, ALaterStartThatGetsNoAnswerFails) {
    QTemporaryDir runtime;
    EnvironmentOverride runtimeFolder("XDG_RUNTIME_DIR", runtime.path().toStdString());
    const QString lockPath = gui::InstanceGuard(QStringLiteral("TELVAR Wizard")).LockFilePath();
    runtimeFolder.Restore();
    QLockFile silentWizard(lockPath);
    ASSERT_TRUE(silentWizard.tryLock(0));

    test::TempFolder folder;
    const QString here = QString::fromStdString(folder.path().string());
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("pump.tvs")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(StartWizard(runtime.path(), here, arguments), 1);
    }
}

}  // namespace
}  // namespace telvar::testing
