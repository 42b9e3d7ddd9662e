// A later start of the real wizard program hands its file to the wizard that runs already.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "environment_override.h"
#include "guarded_process.h"
#include "gui/desktop/instance_guard.h"
#include "temp_folder.h"

namespace telvar::testing {
namespace {

// What a later start of the wizard program says and how it ends.
struct LaterStart {
    int exitCode = -1;
    std::string errors;
};

// A start of the wizard program from folder, with the environment variables the launcher set.
LaterStart StartWizard(const QString& runtime, const QString& folder, const QStringList& arguments,
                       const QStringList& variables = {}) {
    GuardedProcess later(QStringLiteral(TELVAR_WIZARD), runtime, arguments, folder, variables,
                         GuardedProcess::Errors::kKept);
    const int exitCode = later.ExitCode();
    return {exitCode, later.StandardError().toStdString()};
}

// A runtime folder of its own, and a folder with one configuration file the later starts name.
class WizardHandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteBytes(folder / "pump.tvs", "[Modem Settings]\r\nDescription=Pump station\r\n");
    }

    // The lock file of the wizard's guard in the runtime folder.
    QString LockPath() const {
        EnvironmentOverride runtimeFolder("XDG_RUNTIME_DIR", runtime.path().toStdString());
        return gui::InstanceGuard(QStringLiteral("TELVAR Wizard")).LockFilePath();
    }

    QTemporaryDir runtime;
    test::TempFolder folder;
    const QString here = QString::fromStdString(folder.path().string());
    const std::string pump = (folder / "pump.tvs").string();
};

TEST_F(WizardHandOverTest, LaterStartsHandTheirFilesToTheRunningWizard) {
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
        EXPECT_EQ(StartWizard(runtime.path(), here, arguments, step.variables).exitCode, 0);
        for (const std::string& line : step.said) {
            EXPECT_EQ(running.NextLine().toStdString(), line);
        }
    }
}

void ExpectContains(const std::string& text, const std::string& part) {
    EXPECT_NE(text.find(part), std::string::npos) << "no \"" << part << "\" in:\n" << text;
}

// A start that asks for a simulated modem while the running wizard drives real ports (or the
// other way, or another simulated model) must not leave the user believing the wizard simulates:
// it says so, fails, and the file it names is not opened over there.
TEST_F(WizardHandOverTest, ALaterStartOfAnotherModeSaysWhyAndHandsNoFileOver) {
    GuardedProcess running(QStringLiteral(TELVAR_HAND_OVER_PROBE), runtime.path());
    ASSERT_EQ(running.NextLine(), QStringLiteral("first"));

    const LaterStart simulated = StartWizard(
        runtime.path(), here,
        {QStringLiteral("--simulate"), QStringLiteral("telvar-2"), QStringLiteral("pump.tvs")});
    EXPECT_EQ(simulated.exitCode, 1);
    ExpectContains(simulated.errors, "a wizard runs already with the real serial ports");
    ExpectContains(simulated.errors, "not with a simulated TELVAR-2");
    ExpectContains(simulated.errors, pump + " was not opened");
    ExpectContains(simulated.errors, "kill " + std::to_string(running.ProcessId()));
    // Brought to the front, with nothing opened.
    EXPECT_EQ(running.NextLine().toStdString(), "current");

    // The same start in the running wizard's mode hands the file over as ever.
    const LaterStart real = StartWizard(runtime.path(), here, {QStringLiteral("pump.tvs")});
    EXPECT_EQ(real.exitCode, 0);
    EXPECT_EQ(real.errors, "");
    EXPECT_EQ(running.NextLine().toStdString(), "current " + pump);
}

// The program started twice, as a user would: a running simulated TELVAR-1, then starts that ask
// for another model, for the real ports, and for the same model.
TEST_F(WizardHandOverTest, TheProgramStartedTwiceComparesItsModes) {
    const QString lockPath = LockPath();

    GuardedProcess running(QStringLiteral(TELVAR_WIZARD), runtime.path(),
                           {QStringLiteral("--simulate"), QStringLiteral("telvar-1")}, here);
    ASSERT_TRUE(QTest::qWaitFor([&lockPath] { return QFileInfo::exists(lockPath); },
                                GuardedProcess::kWaitMs));
    const std::string howToEnd = "kill " + std::to_string(running.ProcessId());

    const LaterStart otherModel = StartWizard(
        runtime.path(), here, {QStringLiteral("--simulate"), QStringLiteral("telvar-2")});
    EXPECT_EQ(otherModel.exitCode, 1);
    ExpectContains(otherModel.errors,
                   "a wizard runs already with a simulated TELVAR-1, not with "
                   "a simulated TELVAR-2");
    ExpectContains(otherModel.errors, howToEnd);

    const LaterStart realPorts = StartWizard(runtime.path(), here, {});
    EXPECT_EQ(realPorts.exitCode, 1);
    ExpectContains(realPorts.errors, "not with the real serial ports");

    const LaterStart sameModel = StartWizard(
        runtime.path(), here, {QStringLiteral("--simulate"), QStringLiteral("telvar-1")});
    EXPECT_EQ(sameModel.exitCode, 0);
    EXPECT_EQ(sameModel.errors, "");
}

// A wizard that holds the guard but never answers: the later start must not pretend it handed
// itself over, with a file or without.
TEST_F(WizardHandOverTest, ALaterStartThatGetsNoAnswerFails) {
    QLockFile silentWizard(LockPath());
    ASSERT_TRUE(silentWizard.tryLock(0));

    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("pump.tvs")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const LaterStart later = StartWizard(runtime.path(), here, arguments);
        EXPECT_EQ(later.exitCode, 1);
        ExpectContains(later.errors, "the running wizard did not answer");
    }
}

}  // namespace
}  // namespace telvar::testing
