#include "gui/pages/modem_setup_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/modem_wizard_app.h"
#include "gui/pages/user_changes.h"
#include "gui/qt_text.h"
#include "gui/widgets/drop_down_list.h"
#include "gui/widgets/field_edit.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/numbered_controls.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/wizard_dialogs.h"
#include "gui/wizard_services.h"
#include "pages/value_lists.h"

namespace telvar::gui {
namespace {

constexpr int kFactoryIcon = 141;

QComboBox* NumberedList(int controlId, const QString& name, QWidget* parent) {
    return Numbered(new DropDownList(parent), controlId, name);
}

void Fill(QComboBox* list, const std::vector<std::string_view>& items) {
    list->clear();
    for (std::string_view item : items) {
        list->addItem(ToQt(item));
    }
}

std::vector<std::string_view> ListTexts(ValueList list) {
    std::vector<std::string_view> texts;
    for (int index = 0; index < list.count; ++index) {
        texts.push_back(ListText(list, index));
    }
    return texts;
}

// A control followed by the unit it counts in.
QHBoxLayout* WithUnit(QWidget* control, const QString& unit, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(control);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch(1);
    return row;
}

void SetChecked(QCheckBox* box, int flag) {
    box->setChecked(flag != 0);
}

int Flag(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

}  // namespace

ModemSetupPage::ModemSetupPage(const WizardPageInfo& info, WizardServices& services,
                               QWidget* parent)
    : WizardPageView(info.templateId, info.captionId, parent),
      services_(services),
      model_(services.app.modemSetup) {
    setObjectName(QString::number(info.templateId));
    auto* restore =
        new ImageButton(1036, tr("&Restore Factory Modem Defaults"), kFactoryIcon, this);
    auto* top = new QHBoxLayout;
    auto* intro = new QLabel(tr("Select the proper modem parameters for your application."), this);
    top->addWidget(intro, 1, Qt::AlignTop);
    top->addWidget(restore);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(BuildBasicGroup());
    layout->addWidget(BuildAdvancedGroup());
    layout->addWidget(BuildSpeedGroup());
    userString_ = Numbered(new FieldEdit(this), 1068, tr("User-Defined \"AT\" String:"));
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(MakeBuddyLabel(tr("User-Defined \"AT\" S&tring:"), userString_, this));
    userRow->addWidget(userString_, 1);
    layout->addLayout(userRow);
    layout->addStretch(1);
    Fill(flowControl_, ListTexts(kFlowControlList));
    FillSpeedLists();
    connect(restore, &QPushButton::clicked, this,
            [this] { model_.RestoreFactoryDefaults(services_.dialogs); });
    ConnectCommits();
    model_.SetShowControls([this] { ShowControls(); });
    model_.UpdateControls(true);
}

QWidget* ModemSetupPage::BuildBasicGroup() {
    auto* group = new QGroupBox(tr("Basic Modem Parameters:"), this);
    phoneNumber1_ = Numbered(new FieldEdit(group), 1014, tr("Phone Number 1:"));
    phoneNumber1_->SetRules({.upperCase = true});
    ignoreDtr_ = MakeCheckBox(1048, tr("Ignore &DTR (assume ON)"), group);
    autoAnswer_ = MakeCheckBox(1049, tr("Enable &Auto-Answer on"), group);
    answerRings_ = NumberedList(1056, tr("Rings"), group);
    for (int rings = 1; rings <= kMaxAnswerRings; ++rings) {
        answerRings_->addItem(QString::number(rings));
    }
    ignoreCarrier_ = MakeCheckBox(1067, tr("Ignore &Carrier Detect (force ON)"), group);
    auto* phoneRow = new QHBoxLayout;
    phoneRow->addWidget(MakeBuddyLabel(tr("&Phone Number 1:"), phoneNumber1_, group));
    phoneRow->addWidget(phoneNumber1_, 1);
    auto* ringsRow = WithUnit(answerRings_, tr("Rings"), group);
    ringsRow->insertWidget(0, autoAnswer_);
    auto* grid = new QGridLayout(group);
    grid->addLayout(phoneRow, 0, 0);
    grid->addLayout(ringsRow, 0, 1);
    grid->addWidget(ignoreDtr_, 1, 0);
    grid->addWidget(ignoreCarrier_, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* ModemSetupPage::BuildAdvancedGroup() {
    auto* group = new QGroupBox(tr("Advanced Modem Parameters:"), this);
    disableEcho_ = MakeCheckBox(1058, tr("Disable Command &Echo"), group);
    flowControl_ = NumberedList(1012, tr("Flow Control:"), group);
    disableCorrection_ = MakeCheckBox(1057, tr("Disable Error C&orrection"), group);
    disableCompression_ = MakeCheckBox(1059, tr("Disable Data Co&mpression"), group);
    powerSave_ = MakeCheckBox(1134, tr("&Save Power After"), group);
    powerSaveTime_ = NumberedList(1135, tr("Seconds"), group);
    for (int step = 1; step <= kPowerSaveSteps; ++step) {
        powerSaveTime_->addItem(QString::number(step * kPowerSaveStepSeconds));
    }
    auto* flowRow = new QHBoxLayout;
    flowRow->addWidget(MakeBuddyLabel(tr("F&low Control:"), flowControl_, group));
    flowRow->addWidget(flowControl_);
    flowRow->addStretch(1);
    auto* powerRow = WithUnit(powerSaveTime_, tr("Seconds"), group);
    powerRow->insertWidget(0, powerSave_);
    auto* grid = new QGridLayout(group);
    grid->addWidget(disableEcho_, 0, 0);
    grid->addWidget(disableCorrection_, 0, 1);
    grid->addLayout(flowRow, 1, 0);
    grid->addWidget(disableCompression_, 1, 1);
    grid->addLayout(powerRow, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* ModemSetupPage::BuildSpeedGroup() {
    auto* group = new QGroupBox(tr("Modem to Modem Speed:"), this);
    auto* autoDetect = MakeRadioButton(1070, tr("A&uto-detect Speed to:"), group);
    auto* fixed = MakeRadioButton(1069, tr("F&ixed Speed:"), group);
    detectSpeed_ = new QButtonGroup(group);
    detectSpeed_->addButton(autoDetect, 0);
    detectSpeed_->addButton(fixed, 1);
    maxSpeed_ = NumberedList(1064, tr("Auto-detect Speed to:"), group);
    speed_ = NumberedList(1066, tr("Fixed Speed:"), group);
    auto* grid = new QGridLayout(group);
    for (auto [column, radio, list] : {std::tuple{0, autoDetect, maxSpeed_}, {1, fixed, speed_}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(radio);
        row->addWidget(list);
        row->addStretch(1);
        grid->addLayout(row, 0, column);
        grid->setColumnStretch(column, 1);
    }
    return group;
}

void ModemSetupPage::ConnectCommits() {
    for (QCheckBox* box : {ignoreDtr_, autoAnswer_, ignoreCarrier_, disableEcho_,
                           disableCorrection_, disableCompression_, powerSave_}) {
        OnStateChanged(box, this, &ModemSetupPage::Commit);
    }
    OnChoiceChanged(detectSpeed_, this, &ModemSetupPage::Commit);
    for (QComboBox* list : {flowControl_, answerRings_, maxSpeed_, speed_, powerSaveTime_}) {
        connect(list, &QComboBox::currentIndexChanged, this, &ModemSetupPage::Commit);
    }
    for (FieldEdit* edit : {phoneNumber1_, userString_}) {
        connect(edit, &FieldEdit::edited, this, &ModemSetupPage::Commit);
    }
}

void ModemSetupPage::FillSpeedLists() {
    const QuietControls quiet{maxSpeed_, speed_};
    const std::vector<std::string_view> items = model_.SpeedItems();
    for (QComboBox* list : {maxSpeed_, speed_}) {
        Fill(list, items);
    }
}

ModemSetupPage::~ModemSetupPage() {
    model_.SetShowControls({});
}

bool ModemSetupPage::OnSetActive() {
    FillSpeedLists();
    model_.Activate();
    frame()->SetWizardButtons(WizardFrame::kBack | WizardFrame::kNext);
    return true;
}

void ModemSetupPage::ShowControls() {
    const QuietControls quiet{
        answerRings_, flowControl_, powerSaveTime_, maxSpeed_,          speed_,
        autoAnswer_,  ignoreDtr_,   ignoreCarrier_, disableCorrection_, disableCompression_,
        disableEcho_, powerSave_,   detectSpeed_};
    const ModemWorking& w = model_.working;
    phoneNumber1_->SetShownText(ToQt(w.phoneNumber1));
    SetChecked(autoAnswer_, w.autoAnswer);
    answerRings_->setCurrentIndex(w.answerRingsIndex);
    SetChecked(ignoreDtr_, w.ignoreDtr);
    SetChecked(ignoreCarrier_, w.ignoreCarrier);
    SetChecked(disableCorrection_, w.disableCorrection);
    SetChecked(disableCompression_, w.disableCompression);
    SetChecked(disableEcho_, w.disableEcho);
    flowControl_->setCurrentIndex(w.flowControl);
    SetChecked(powerSave_, w.powerSave);
    powerSaveTime_->setCurrentIndex(w.powerSaveTime);
    if (QAbstractButton* radio = detectSpeed_->button(w.detectSpeed)) {
        radio->setChecked(true);
    }
    maxSpeed_->setCurrentIndex(model_.MaxSpeedItem());
    speed_->setCurrentIndex(model_.SpeedItem());
    userString_->SetShownText(ToQt(w.userString));
    ShowEnabling();
}

void ModemSetupPage::ShowEnabling() {
    const ModemEnabling enabling = model_.Enabling();
    powerSaveTime_->setEnabled(enabling.powerSaveTime);
    disableEcho_->setEnabled(enabling.disableEcho);
    flowControl_->setEnabled(enabling.flowControlAndIgnoreDtr);
    ignoreDtr_->setEnabled(enabling.flowControlAndIgnoreDtr);
    ignoreCarrier_->setEnabled(enabling.ignoreCarrier);
    disableCompression_->setEnabled(enabling.disableCompression);
    answerRings_->setEnabled(enabling.answerRings);
    maxSpeed_->setEnabled(enabling.maxSpeed);
    speed_->setEnabled(enabling.speed);
}

void ModemSetupPage::ReadControls() {
    ModemWorking& w = model_.working;
    w.phoneNumber1 = FromQt(phoneNumber1_->text());
    w.autoAnswer = Flag(autoAnswer_);
    w.answerRingsIndex = answerRings_->currentIndex();
    w.ignoreDtr = Flag(ignoreDtr_);
    w.ignoreCarrier = Flag(ignoreCarrier_);
    w.disableCorrection = Flag(disableCorrection_);
    w.disableCompression = Flag(disableCompression_);
    w.disableEcho = Flag(disableEcho_);
    w.flowControl = flowControl_->currentIndex();
    w.powerSave = Flag(powerSave_);
    w.powerSaveTime = powerSaveTime_->currentIndex();
    w.detectSpeed = detectSpeed_->checkedId();
    w.maxSpeedText = FromQt(maxSpeed_->currentText());
    w.speedText = FromQt(speed_->currentText());
    w.userString = FromQt(userString_->text());
}

void ModemSetupPage::Commit() {
    ReadControls();
    model_.CommitControls();
}

}  // namespace telvar::gui
