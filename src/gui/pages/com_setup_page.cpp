#include "gui/pages/com_setup_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/modem_wizard_app.h"
#include "gui/pages/port_titles.h"
#include "gui/qt_text.h"
#include "gui/runner/configuration_operation.h"
#include "gui/runner/operation_runner.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/numbered_controls.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/wizard_dialogs.h"
#include "gui/wizard_services.h"
#include "modem/read/verify_modem_status.h"
#include "pages/com_line_rules.h"
#include "res/string_table.h"
#include "serial/com_port_map.h"

namespace telvar::gui {
namespace {

constexpr int kComPageTemplate = 106;

QString LabelName(const QString& label) {
    return WithoutMnemonic(label).remove(QLatin1Char(':'));
}

void SelectQuietly(QComboBox* list, int index) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(index);
}

}  // namespace

ComSetupPage::ComSetupPage(WizardServices& services, QWidget* parent)
    : WizardPageView(kComPageTemplate, IDS_CAPTION_COM, parent),
      services_(services),
      model_(services.app.comSetup) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeParagraph(
        tr("Please specify the communications parameters for the modem. You may also run the "
           "terminal emulator to test the modem or manually enter setup parameters."),
        this));
    auto* columns = new QHBoxLayout;
    auto* groups = new QVBoxLayout;
    groups->addWidget(BuildPortGroup());
    groups->addWidget(BuildLineGroup());
    groups->addStretch(1);
    columns->addLayout(groups, 1);
    columns->addLayout(BuildCommands());
    layout->addLayout(columns, 1);
    for (QComboBox* list : {device_, flowControl_, baudRate_, parity_, dataBits_, stopBits_}) {
        connect(list, &QComboBox::currentIndexChanged, this, &ComSetupPage::Commit);
    }
    model_.SetShowControls([this] { ShowWorkingValues(); });
}

ComSetupPage::~ComSetupPage() {
    model_.SetShowControls({});
}

QGroupBox* ComSetupPage::BuildPortGroup() {
    auto* group = new QGroupBox(tr("Computer COM Port Settings:"), this);
    auto* form = new QFormLayout(group);
    device_ = MakeDropDownList(1007, tr("Device"), group);
    for (int port = 1; port <= kComPortCount; ++port) {
        device_->addItem(QStringLiteral("COM%1").arg(port));
    }
    form->addRow(MakeBuddyLabel(tr("&Device:"), device_, group), device_);
    flowControl_ = AddList(form, 1012, tr("F&low Control:"), IDS_FLOW_CONTROL_FIRST, 3);
    return group;
}

QGroupBox* ComSetupPage::BuildLineGroup() {
    auto* group = new QGroupBox(tr("Computer/Modem Port Settings:"), this);
    auto* form = new QFormLayout(group);
    baudRate_ = AddList(form, 1008, tr("Baud &Rate:"), 0, 0);
    parity_ = AddList(form, 1009, tr("&Parity:"), IDS_PARITY_FIRST, 5);
    dataBits_ = AddList(form, 1010, tr("D&ata Bits:"), IDS_DATA_BITS_FIRST, 2);
    stopBits_ = AddList(form, 1011, tr("&Stop Bits:"), IDS_STOP_BITS_FIRST, 2);
    form->addRow(MakeParagraph(tr("NOTE:\nMake sure these settings match the COM settings in the "
                                  "field device that will be connected to the modem."),
                               group));
    return group;
}

QComboBox* ComSetupPage::AddList(QFormLayout* form, int controlId, const QString& label,
                                 int firstStringId, int count) {
    QWidget* group = form->parentWidget();
    QComboBox* list = MakeDropDownList(controlId, LabelName(label), group);
    for (int index = 0; index < count; ++index) {
        list->addItem(ToQt(LoadString(firstStringId + index)));
    }
    form->addRow(MakeBuddyLabel(label, list, group), list);
    return list;
}

QLayout* ComSetupPage::BuildCommands() {
    auto* restore = new ImageButton(1036, tr("Res&tore Factory COM Defaults"), 141, this);
    auto* terminal = new ImageButton(1042, tr("Run Ter&minal Emulator"), 153, this);
    auto* verify = new ImageButton(1043, tr("&Verify Modem Status"), 164, this);
    connect(restore, &QPushButton::clicked, this,
            [this] { model_.RestoreFactoryDefaults(services_.dialogs); });
    connect(terminal, &QPushButton::clicked, this, [this] {
        if (services_.openTerminal) {
            services_.openTerminal(this);
        }
    });
    connect(verify, &QPushButton::clicked, this, &ComSetupPage::VerifyModem);
    auto* column = new QVBoxLayout;
    for (QPushButton* button : {restore, terminal, verify}) {
        column->addWidget(button);
    }
    column->addStretch(1);
    return column;
}

bool ComSetupPage::OnSetActive() {
    RebuildBaudList();
    ShowDevices();
    model_.UpdateControls(true);
    frame()->SetWizardButtons(WizardFrame::kBack | WizardFrame::kNext);
    return true;
}

bool ComSetupPage::OnWizardNext() {
    ReadControls();
    const auto error = ComLineFormatError(services_.app.ModemType(), model_.working);
    if (error) {
        services_.dialogs.ShowMessage(*error, MessageIcon::kNone);
        return false;
    }
    return true;
}

// The modem type may have changed on the first page since the list was last built.
void ComSetupPage::RebuildBaudList() {
    const QSignalBlocker blocker(baudRate_);
    baudRate_->clear();
    baudList_ = ComBaudList(services_.app.ModemType());
    for (std::string_view rate : baudList_) {
        baudRate_->addItem(ToQt(rate));
    }
}

// Devices come and go (USB adapters), so the names are resolved afresh at every activation.
void ComSetupPage::ShowDevices() {
    for (int index = 0; index < device_->count(); ++index) {
        device_->setItemText(index, PortTitle(services_.ports, index));
        device_->setItemData(index, PortDevice(services_.ports, index), Qt::ToolTipRole);
    }
    ShowCurrentDeviceTip();
}

void ComSetupPage::ShowCurrentDeviceTip() {
    device_->setToolTip(device_->currentData(Qt::ToolTipRole).toString());
}

void ComSetupPage::ShowWorkingValues() {
    const ComWorking& working = model_.working;
    SelectQuietly(device_, working.device);
    SelectQuietly(flowControl_, working.flowControl);
    SelectQuietly(baudRate_, ComBaudListSelection(baudList_, working.baudText));
    SelectQuietly(parity_, working.parity);
    SelectQuietly(dataBits_, working.dataBits);
    SelectQuietly(stopBits_, working.stopBits);
    ShowCurrentDeviceTip();
}

void ComSetupPage::ReadControls() {
    ComWorking& working = model_.working;
    working.device = device_->currentIndex();
    working.flowControl = flowControl_->currentIndex();
    working.baudText = FromQt(baudRate_->currentText());
    working.parity = parity_->currentIndex();
    working.dataBits = dataBits_->currentIndex();
    working.stopBits = stopBits_->currentIndex();
}

void ComSetupPage::Commit() {
    ReadControls();
    model_.CommitControls();
    ShowCurrentDeviceTip();
}

void ComSetupPage::VerifyModem() {
    RunOnConfiguration(services_, VerifyPlan,
                       [](const Configuration& configuration, const ModemSeams& seams) {
                           return OperationEnd(VerifyModemStatus(configuration, seams).Succeeded());
                       });
}

}  // namespace telvar::gui
