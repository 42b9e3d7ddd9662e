#include "gui/pages/write_config_page.h"

#include <algorithm>

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

#include "app/modem_wizard_app.h"
#include "gui/pages/configuration_files.h"
#include "gui/pages/exit_question.h"
#include "gui/pages/unsendable_value.h"
#include "gui/runner/configuration_operation.h"
#include "gui/runner/operation_runner.h"
#include "gui/runner/outcome_hand_over.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/wizard_dialogs.h"
#include "gui/wizard_services.h"
#include "modem/check/check_verdict.h"
#include "modem/outcome_texts.h"
#include "modem/write/write_sequence.h"

namespace telvar::gui {
namespace {

constexpr int kSaveButton = 57603;
constexpr int kSaveAsButton = 57604;
constexpr int kTerminalButton = 1042;
constexpr int kWriteButton = 1047;
constexpr int kCheckButton = 1137;
constexpr int kCheckIcon = 180;

}  // namespace

WriteConfigPage::WriteConfigPage(const WizardPageInfo& info, WizardServices& services,
                                 QWidget* parent)
    : WizardPageView(info.templateId, info.captionId, parent), services_(services) {
    setObjectName(QString::number(TemplateId()));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(tr("At this time you may write your configuration into the "
                                      "modem and/or a file for later use."),
                                   this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    ImageButton* const buttons[] = {
        new ImageButton(kSaveButton, tr("&Save Configuration File"), 151, this),
        new ImageButton(kSaveAsButton, tr("Save Configuration File &As"), 152, this),
        new ImageButton(kTerminalButton, tr("Run &Terminal Emulator"), 153, this),
        new ImageButton(kWriteButton, tr("&Write Configuration to the Modem"), 146, this),
        new ImageButton(kCheckButton, tr("&Check Modem Configuration"), kCheckIcon, this),
    };
    buttons[4]->setProperty(kHelpContextProperty,
                            QVariant::fromValue<qulonglong>(HelpContextOfControl(kCheckButton)));
    int width = 0;
    for (ImageButton* button : buttons) {
        width = std::max(width, button->sizeHint().width());
    }
    // One width for all, so that the column lines up.
    for (ImageButton* button : buttons) {
        button->setMinimumWidth(width);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    connect(buttons[0], &QPushButton::clicked, this, [this] { SaveConfigurationFile(services_); });
    connect(buttons[1], &QPushButton::clicked, this,
            [this] { SaveConfigurationFileAs(services_); });
    connect(buttons[2], &QPushButton::clicked, this, &WriteConfigPage::OpenTerminal);
    connect(buttons[3], &QPushButton::clicked, this, &WriteConfigPage::WriteToModem);
    connect(buttons[4], &QPushButton::clicked, this, &WriteConfigPage::CheckModem);
}

bool WriteConfigPage::OnSetActive() {
    frame()->SetWizardButtons(WizardFrame::kBack | WizardFrame::kFinish);
    return true;
}

bool WriteConfigPage::OnWizardFinish() {
    return ConfirmExit(services_.app, services_.dialogs);
}

void WriteConfigPage::OpenTerminal() {
    if (services_.openTerminal) {
        services_.openTerminal(this);
    }
}

bool WriteConfigPage::RefusesTheConfiguration() {
    const std::optional<UnsendableValue> refused =
        FindUnsendableValue(services_.app.GetConfiguration());
    if (!refused) {
        return false;
    }
    services_.dialogs.ShowMessage(refused->message, MessageIcon::kExclamation);
    if (frame() != nullptr) {
        frame()->ShowPage(refused->pageIndex);
    }
    return true;
}

namespace {

// A write or a check that the line garbled says so in a box of its own after its closing one.
void ShowLineError(const OperationOutcome& outcome, const ModemSeams& seams) {
    if (const auto lineError = LineErrorMessage(outcome)) {
        seams.messages.ShowMessage(*lineError, MessageIcon::kNone);
    }
}

}  // namespace

void WriteConfigPage::WriteToModem() {
    if (RefusesTheConfiguration()) {
        return;
    }
    CModemWizardApp& app = services_.app;
    RunOnConfiguration(
        services_,
        [](const Configuration& configuration) { return WritePlan(configuration, false); },
        [&app](const Configuration& configuration, const ModemSeams& seams) {
            const OperationOutcome outcome = WriteConfigurationToModem(configuration, seams);
            ShowLineError(outcome, seams);
            return WriteEnd(app, outcome);
        });
}

void WriteConfigPage::CheckModem() {
    if (RefusesTheConfiguration()) {
        return;
    }
    RunOnConfiguration(
        services_, ReadPlan, [](const Configuration& configuration, const ModemSeams& seams) {
            const OperationOutcome outcome = CheckModemConfiguration(configuration, seams);
            ShowLineError(outcome, seams);
            return OperationEnd(ProvesEverySetting(outcome));
        });
}

}  // namespace telvar::gui
