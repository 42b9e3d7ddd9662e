// telvar-wizard: the wizard window. With --simulate KIND the modem on COM1 is a simulated one.
#include <QApplication>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "app/modem_wizard_app.h"
#include "config/dunmere_ini.h"
#include "demo_modem.h"
#include "gui/modem_wizard.h"
#include "gui/qt_text.h"
#include "gui/qt_wizard_dialogs.h"
#include "gui/threaded_operation_runner.h"
#include "gui/wizard_frame.h"
#include "link/real_clock.h"
#include "link/termios_serial_port.h"
#include "wizard_arguments.h"

using namespace telvar;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Qt has removed the options it understood.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::optional<wizard::WizardArguments> arguments = wizard::ParseWizardArguments(args);
    if (!arguments) {
        std::cerr << wizard::kWizardUsage;
        return 2;
    }

    // ==== Single-instance guard (InstanceGuard): its one call goes here, before anything of
    // ==== the wizard is built. When another wizard runs, that one comes to the front and this
    // ==== start ends with 0, having shown nothing.

    CModemWizardApp app;
    app.installationDirectory = ReadInstallationDirectory(ProgramDataDirectory());

    std::optional<wizard::DemoModem> demo;
    PortResolver ports = SystemPortResolver(FindDunmereIni);
    if (arguments->simulate) {
        try {
            demo.emplace(*arguments->simulate);
        } catch (const std::system_error& failure) {
            std::cerr << "telvar-wizard: cannot start the simulated modem: " << failure.what()
                      << "\n";
            return 1;
        }
        ports = demo->Resolver(ports);
    }

    RealClock clock;
    gui::QtWizardDialogs dialogs;
    gui::ThreadedOperationRunner runner(
        [ports] { return std::make_unique<TermiosSerialPort>(ports); }, clock, dialogs);
    gui::ModemWizard wizard({app, dialogs, runner, ports, {}});
    gui::WizardFrame& frame = wizard.Frame();
    dialogs.SetParent(&frame);
    runner.SetParent(&frame);
    if (demo) {
        frame.SetTitleSuffix(gui::ToQt(demo->TitleSuffix()));
    }
    // Finish and Cancel end the program; nothing is saved on the way out.
    QObject::connect(&frame, &QDialog::finished, &application, &QApplication::quit);
    frame.show();
    return application.exec();
}
