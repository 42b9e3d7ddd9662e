// telvar-wizard: the wizard window. With --simulate KIND the modem on COM1 is a simulated one; a
// file named on the command line is opened at start-up, or by the wizard that runs already.
#include <QApplication>
#include <QTimer>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "app/modem_wizard_app.h"
#include "config/dunmere_ini.h"
#include "demo_modem.h"
#include "gui/desktop/deferred_window_icon.h"
#include "gui/desktop/file_hand_over.h"
#include "gui/desktop/first_paint_probe.h"
#include "gui/desktop/instance_guard.h"
#include "gui/desktop/modem_wizard.h"
#include "gui/desktop/qt_wizard_dialogs.h"
#include "gui/desktop/quit_on_signals.h"
#include "gui/desktop/session_end_question.h"
#include "gui/desktop/window_activation.h"
#include "gui/help/help_viewer.h"
#include "gui/pages/terminal_dlg.h"
#include "gui/qt_text.h"
#include "gui/runner/threaded_operation_runner.h"
#include "gui/widgets/wizard_frame.h"
#include "installation_check.h"
#include "link/real_clock.h"
#include "serial/mapped_serial_port.h"
#include "start_mode.h"
#include "telvar_version.h"
#include "terminal/partial_line.h"
#include "wizard_arguments.h"

using namespace telvar;

namespace {

// The COM port map, with COM1 on the simulated modem in demo mode.
std::optional<PortResolver> StartPorts(const wizard::WizardArguments& arguments,
                                       std::optional<wizard::DemoModem>& demo) {
    PortResolver ports = SystemPortResolver(IniConfiguredPaths(FindDunmereIni));
    if (!arguments.simulate) {
        return ports;
    }
    try {
        demo.emplace(*arguments.simulate);
    } catch (const std::system_error& failure) {
        std::cerr << "telvar-wizard: cannot start the simulated modem: " << failure.what() << "\n";
        return std::nullopt;
    }
    return demo->Resolver(ports);
}

// A later start hands its file and its launcher's token to the running wizard and ends. One that
// asked for another mode (real ports, or which simulated modem) only brings that wizard to the
// front, and says why it did not start, so that nobody takes a real modem for a simulated one.
int HandOverToRunningWizard(const gui::InstanceGuard& guard, const std::optional<std::string>& file,
                            const std::string& activationToken) {
    const gui::InstanceGuard::Answer answer =
        guard.ActivateRunningInstance({file.value_or(std::string()), activationToken});
    if (answer.delivered && answer.runningMode == guard.Mode()) {
        return 0;
    }
    if (answer.delivered) {
        std::cerr << wizard::MismatchedModeMessage(answer.runningMode, guard.Mode(),
                                                   guard.HolderProcessId(), file);
        return 1;
    }
    std::cerr << "telvar-wizard: the running wizard did not answer";
    if (file) {
        std::cerr << "; " << *file << " was not opened";
    }
    std::cerr << "\n";
    return 1;
}

int RunWizard(gui::InstanceGuard& guard, const wizard::WizardArguments& arguments,
              const std::optional<wizard::DemoModem>& demo, const PortResolver& ports) {
    CModemWizardApp app;
    app.installationDirectory = ReadInstallationDirectory(ProgramDataDirectory());
    wizard::WarnAboutInstallation(app.installationDirectory, std::cerr);
    gui::QtWizardDialogs dialogs;
    app.helpViewer = gui::MakeHelpViewer(dialogs);

    const SerialPortFactory makePort = [ports] {
        return std::make_unique<MappedSerialPort>(ports);
    };
    RealClock operationClock;
    gui::ThreadedOperationRunner runner(makePort, operationClock, dialogs);
    // One partial line for every terminal window of the run.
    PartialLine terminalLine;
    RealClock terminalClock;
    auto openTerminal = [&](QWidget* parent) {
        gui::RunTerminal(parent, {app, dialogs, makePort, terminalClock, terminalLine, ports,
                                  gui::AskSavePathForLines});
    };

    // The waits of each run are known beforehand: the progress window shows the whole run.
    auto planRun = [&runner](const RunPlan& plan) { runner.SetPlan(plan); };
    gui::ModemWizard wizard({app, dialogs, runner, ports, openTerminal, planRun});
    gui::WizardFrame& frame = wizard.Frame();
    dialogs.SetParent(&frame);
    runner.SetParent(&frame);
    if (demo) {
        frame.SetTitleSuffix(gui::ToQt(demo->TitleSuffix()));
    }
    gui::FileHandOver handOver(wizard);
    guard.OnActivationRequest([&handOver](const gui::HandOverRequest& request) {
        handOver.Activate(request.file, request.activationToken);
    });
    // Before the probe, whose filter then sees the first paint first: the icon's lookup comes
    // after a cold-start measurement has ended.
    new gui::DeferredWindowIcon(frame, QStringLiteral(TELVAR_APP_ID));
    gui::FirstPaintProbe::InstallIfRequested(frame);
    // Finish and Cancel end the program; nothing is saved on the way out.
    QObject::connect(&frame, &QDialog::finished, qApp, &QApplication::quit);
    // The session ending asks to quit as Finish does; a modem operation ends first.
    const gui::QuitOnSignals quitOnSignals;
    const gui::SessionEndQuestion sessionEnd(wizard.Services());
    frame.show();
    if (arguments.file) {
        // Once the window is up, so that a failure is reported over it.
        QTimer::singleShot(0, &handOver,
                           [&handOver, file = *arguments.file] { handOver.Open(file); });
    }
    const int status = QApplication::exec();
    guard.OnActivationRequest({});
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before Qt starts, so that it answers without a display.
    if (wizard::AsksFor("--version", argc, argv)) {
        std::cout << "telvar-wizard " TELVAR_VERSION "\n";
        return 0;
    }
    if (wizard::AsksFor("--help", argc, argv)) {
        std::cout << wizard::kWizardUsage;
        return 0;
    }
    // Before Qt starts, which takes the X11 one out of the environment.
    const std::string activationToken = gui::LaunchActivationToken();
    QApplication application(argc, argv);
    // So that the desktop matches the window with its entry, and shows the installed icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TELVAR_APP_ID));
    // Qt has removed the options it understood.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const wizard::ParsedWizardArguments parsed = wizard::ParseWizardArguments(args);
    const std::optional<wizard::WizardArguments>& arguments = parsed.arguments;
    if (!arguments) {
        std::cerr << "telvar-wizard: " << parsed.problem << "\n" << wizard::kWizardUsage;
        return 2;
    }
    // Before anything of the wizard is built: a second start brings the running wizard to the
    // front, hands it its file, and ends, having shown nothing.
    gui::InstanceGuard guard(QStringLiteral("TELVAR Wizard"),
                             wizard::StartMode(arguments->simulate));
    if (!guard.IsFirstInstance()) {
        return HandOverToRunningWizard(guard, arguments->file, activationToken);
    }
    std::optional<wizard::DemoModem> demo;
    const std::optional<PortResolver> ports = StartPorts(*arguments, demo);
    if (!ports) {
        return 1;
    }
    return RunWizard(guard, *arguments, demo, *ports);
}
