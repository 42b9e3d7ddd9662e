// The floor of any Qt wizard's cold start: a bare QWizard with six empty pages, run as the
// wizard runs, and ended at its first paint by the same probe (see cold_start.sh).
#include <QApplication>
#include <QWizard>
#include <QWizardPage>

#include "gui/desktop/first_paint_probe.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWizard wizard;
    wizard.setWindowTitle(QStringLiteral("Modem Wizard"));
    constexpr int kPages = 6;
    for (int page = 0; page < kPages; ++page) {
        wizard.addPage(new QWizardPage);
    }
    telvar::gui::FirstPaintProbe::InstallIfRequested(wizard);
    wizard.exec();
    return 0;
}
