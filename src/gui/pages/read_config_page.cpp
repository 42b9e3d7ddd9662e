/*
 * Shows the wizard's first page and moves its choices to and from the application's models. The
 * constructor builds the controls and then loads them; opening a file or reading the modem ends in
 * ShowLoadedConfiguration, which loads them again. The country goes to the self-dial model as soon
 * as the user picks it, while the modem type waits in the radio buttons until OnKillActive takes
 * it. A modem read goes through the operation runner: the work gets a configuration and the seams,
 * and its end may find the page gone.
 */
#include "gui/pages/read_config_page.h"

#include <algorithm>
#include <optional>

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariant>

#include "app/exit_confirmation.h"
#include "app/modem_wizard_app.h"
#include "app/operation_changes.h"
#include "gui/pages/configuration_files.h"
#include "gui/pages/modem_reading_message.h"
#include "gui/qt_text.h"
#include "gui/runner/configuration_operation.h"
#include "gui/runner/operation_runner.h"
#include "gui/widgets/drop_down_list.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/wizard_dialogs.h"
#include "gui/wizard_services.h"
#include "link/unseen_messages.h"
#include "modem/operation_outcome.h"
#include "modem/read/modem_reading.h"
#include "pages/configuration_differences.h"
#include "pages/value_lists.h"

namespace telvar::gui {
namespace {

// The read, closing with the message that says what it changed; the wizard takes what it read.
OperationEnd ReadModemReportingChanges(CModemWizardApp& app, const Configuration& configuration,
                                       const ModemSeams& seams) {
    // The read reports into this object and not into seams.messages, which gets the one message
    // composed below.
    UnseenMessages ownSummary;
    OperationOutcome outcome = ReadModemConfiguration(
        configuration, {seams.makePort, seams.clock, seams.progress, ownSummary});
    ModemReading& reading = *outcome.reading;
    // The comparison needs the values from before and after, so it has to run before the
    // configuration is moved out below. A failed read has nothing to compare and passes an empty
    // list.
    seams.messages.ShowMessage(
        ModemReadingMessage(
            reading, reading.succeeded ? CompareConfigurations(configuration, reading.configuration)
                                       : std::vector<SettingDifference>{}),
        MessageIcon::kNone);
    if (!reading.succeeded) {
        return OperationEnd(false);
    }
    // The closure owns the values read, because outcome dies with this function. It holds app by
    // reference, so app has to outlive it.
    return OperationEnd(
        true, [&app, read = std::move(reading.configuration)] { TakeModemReading(app, read); });
}

constexpr int kOpenButton = 1035;
constexpr int kReadModemButton = 1138;
constexpr int kReadModemIcon = 181;
constexpr int kDocumentationButton = 1087;
constexpr int kFirstModemTypeRadio = 1073;
constexpr int kCountryList = 1094;
constexpr int kLicenseButton = 1133;

}  // namespace

ReadConfigPage::ReadConfigPage(const WizardPageInfo& info, WizardServices& services,
                               QWidget* parent)
    : WizardPageView(info.templateId, info.captionId, parent), services_(services) {
    setObjectName(QString::number(TemplateId()));
    // Making the page resets the type to kTelvar1, whatever the application held; this must come
    // before ShowModemType below, which checks the matching button.
    services_.app.readConfig.modemType = kTelvar1;
    auto* layout = new QVBoxLayout(this);
    auto* explanation =
        new QLabel(tr("Use this quick setup wizard to configure your Industrial Modem. If you have "
                      "previously saved a configuration file, you may load it at this time."),
                   this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addWidget(BuildCommandButtons());
    auto* choices = new QHBoxLayout;
    choices->addWidget(BuildModemTypeGroup(), 3);
    choices->addWidget(BuildCountryGroup(), 2, Qt::AlignTop);
    layout->addLayout(choices);
    layout->addStretch(1);
    layout->addWidget(BuildFooter());
    ShowModemType();
    SelectCommittedCountry();
}

QWidget* ReadConfigPage::BuildCommandButtons() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* open = new ImageButton(kOpenButton, tr("&Open Configuration File"), 149, box);
    auto* readModem = new ImageButton(kReadModemButton, tr("Rea&d Configuration from the Modem"),
                                      kReadModemIcon, box);
    readModem->setProperty(kHelpContextProperty,
                           QVariant::fromValue<qulonglong>(HelpContextOfControl(kReadModemButton)));
    auto* documentation =
        new ImageButton(kDocumentationButton, tr("&Run On-line Modem Documentation"), 160, box);
    QPushButton* const buttons[] = {open, readModem, documentation};
    // The widest caption sets the width of all, so that they line up.
    int width = 0;
    for (const QPushButton* button : buttons) {
        width = std::max(width, button->sizeHint().width());
    }
    for (QPushButton* button : buttons) {
        button->setMinimumWidth(width);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    connect(open, &QPushButton::clicked, this, &ReadConfigPage::OpenFile);
    connect(readModem, &QPushButton::clicked, this, &ReadConfigPage::ReadFromModem);
    connect(documentation, &QPushButton::clicked, this,
            [this] { services_.app.WinHelp(0, CModemWizardApp::HelpCommand::kContents); });
    return box;
}

QWidget* ReadConfigPage::BuildModemTypeGroup() {
    auto* group = new QGroupBox(tr("&Modem Type:"), this);
    auto* column = new QVBoxLayout(group);
    for (int type = 0; type < static_cast<int>(modemTypes_.size()); ++type) {
        const QString text = ToQt(ListText(kModemTypeList, type));
        auto* radio = new QRadioButton(text, group);
        radio->setObjectName(QString::number(kFirstModemTypeRadio + type));
        radio->setAccessibleName(text);
        column->addWidget(radio);
        // The position in modemTypes_ is the setting's value, so type 2 is the third button,
        // numbered 1075. The buttons share one parent, which makes Qt keep them exclusive.
        modemTypes_[static_cast<size_t>(type)] = radio;
    }
    return group;
}

QWidget* ReadConfigPage::BuildCountryGroup() {
    auto* group = new QGroupBox(tr("&Country:"), this);
    auto* column = new QVBoxLayout(group);
    countries_ = new DropDownList(group);
    countries_->setObjectName(QString::number(kCountryList));
    countries_->setAccessibleName(QStringLiteral("Country:"));
    // The rows keep the order of Entries(), because CountryOf and EntryShowing translate between a
    // row and a country by position.
    for (const std::string& entry : countryList_.Entries()) {
        countries_->addItem(ToQt(entry));
    }
    column->addWidget(countries_);
    // Only the user's choice counts: selecting the entry from the values must not touch them.
    connect(countries_, &QComboBox::activated, this, [this](int index) {
        services_.app.selfdialSetup.ChooseCountry(countryList_.CountryOf(index));
    });
    return group;
}

QWidget* ReadConfigPage::BuildFooter() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* version = new QLabel(QStringLiteral(" v1.13  05NOV01"), row);
    version->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    version->setAlignment(Qt::AlignCenter);
    auto* license = new QPushButton(tr("Software &License"), row);
    license->setObjectName(QString::number(kLicenseButton));
    license->setAccessibleName(QStringLiteral("Software License"));
    layout->addWidget(version);
    layout->addStretch(1);
    layout->addWidget(license);
    connect(license, &QPushButton::clicked, this,
            [this] { services_.app.WinHelp(kLicenseHelpContext); });
    return row;
}

bool ReadConfigPage::OnSetActive() {
    frame()->SetWizardButtons(WizardFrame::kNext);
    // The controls were loaded when the page was made; later visits show the values again.
    if (activated_) {
        ShowModemType();
    }
    activated_ = true;
    return true;
}

// Leaving is never refused. This is where a clicked modem type reaches the application; the
// country needs nothing here because picking it already stored it.
bool ReadConfigPage::OnKillActive() {
    TakeModemType();
    return true;
}

// An empty path means the dialog gave no file, and then nothing changes. The result of OpenPath
// can be ignored, since a failure has been reported by then.
void ReadConfigPage::OpenFile() {
    const std::optional<std::string> path =
        services_.dialogs.AskOpenFileName(OpenStartPath(services_.app));
    if (path) {
        OpenPath(*path, MissingFile::kLoadDefaults);
    }
}

bool ReadConfigPage::OpenPath(const std::string& path, MissingFile missing) {
    // Returns before the controls are touched, so after a failure the page still shows what it
    // did, including a type that was clicked but not yet taken.
    if (!OpenConfigurationFile(services_, path, missing)) {
        return false;
    }
    ShowLoadedConfiguration();
    return true;
}

// Replaces what the pages hold as Open does, and so asks first when that would lose settings
// that were not saved.
void ReadConfigPage::ReadFromModem() {
    // Only one operation may run at a time; a click during a run does nothing, not even ask.
    if (services_.operations.IsRunning()) {
        return;
    }
    // The question comes only when there is something to lose, since && skips it otherwise.
    // Answering no leaves before the run starts.
    if (HasUnsavedSettings(services_.app) &&
        !services_.dialogs.AskYesNo(kReadModemCaption, kReadReplacesQuestion,
                                    MessageIcon::kQuestion)) {
        return;
    }
    CModemWizardApp& app = services_.app;
    RunOnConfiguration(
        services_, ReadPlan,
        [&app](const Configuration& configuration, const ModemSeams& seams) {
            return ReadModemReportingChanges(app, configuration, seams);
        },
        [page = QPointer<ReadConfigPage>(this)](bool read) {
            // QPointer turns null when the page is deleted, so a run that outlives the page leaves
            // its controls alone. After a failed read the controls stay as they are.
            if (page && read) {
                page->ShowLoadedConfiguration();
            }
        });
}

void ReadConfigPage::ShowLoadedConfiguration() {
    SelectCommittedCountry();
    ShowModemType();
}

void ReadConfigPage::SelectCommittedCountry() {
    // Setting the row from code emits no activated signal, so ChooseCountry is not called back and
    // the committed value stays untouched.
    countries_->setCurrentIndex(
        countryList_.EntryShowing(services_.app.selfdialSetup.committed.country));
}

void ReadConfigPage::ShowModemType() {
    const int type = services_.app.readConfig.modemType;
    // Values outside 0 to 2 match no button and leave the checked one alone; a value of 3 would
    // otherwise index past the array.
    if (type >= 0 && type < static_cast<int>(modemTypes_.size())) {
        modemTypes_[static_cast<size_t>(type)]->setChecked(true);
    }
}

// The index of the checked button becomes the type. With none checked, the application keeps its
// value.
void ReadConfigPage::TakeModemType() {
    for (int type = 0; type < static_cast<int>(modemTypes_.size()); ++type) {
        if (modemTypes_[static_cast<size_t>(type)]->isChecked()) {
            services_.app.readConfig.modemType = type;
        }
    }
}

}  // namespace telvar::gui
