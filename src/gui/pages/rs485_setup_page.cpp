/*
 * Shows the RS422/RS485 settings and hands each change to the model. Data goes both ways through
 * model_.working: ShowWorkingValues, which the constructor gives to the model as its refresh,
 * copies it to the controls, and ReadControls copies the controls back before Commit asks the
 * model to commit. The DIP switch picture is derived from the working values, but the line summary
 * from the committed COM settings. The model must outlive the page, whose destructor takes the
 * refresh back.
 */
#include "gui/pages/rs485_setup_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/modem_wizard_app.h"
#include "gui/pages/user_changes.h"
#include "gui/qt_text.h"
#include "gui/widgets/dip_switch_picture.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/numbered_controls.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/wizard_dialogs.h"
#include "gui/wizard_services.h"
#include "pages/dip_switch_settings.h"
#include "res/string_table.h"

namespace telvar::gui {
namespace {

constexpr int kRs485PageTemplate = 166;

// One radio button of the mode group. A null display means that text is shown as it stands.
struct ModeButton {
    int controlId;
    const char* text;     // what the button says, with its mnemonic
    const char* display;  // the same, broken where the button is too narrow for one line
};

// The modes in the order of their setting's values.
constexpr ModeButton kModeButtons[] = {
    {1095, "&4 Wire RS422 Full Duplex", nullptr},
    {1096, "&2 Wire RS485 Half Duplex ", nullptr},
    {1097, "4 Wire RS485 Half &Duplex", nullptr},
    {1098, "&RS232 (Industrial Modem Mode, RS422/RS485 Port Disabled)",
     "&RS232 (Industrial Modem Mode,\nRS422/RS485 Port Disabled)"},
};

// Text with its line breaks for the eye, in one line for the ear.
QLabel* MakeBrokenLabel(const char* text, const char* display, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(display), parent);
    label->setAccessibleName(QString::fromLatin1(text));
    return label;
}

}  // namespace

Rs485SetupPage::Rs485SetupPage(WizardServices& services, QWidget* parent)
    : WizardPageView(kRs485PageTemplate, IDS_CAPTION_RS485, parent),
      services_(services),
      model_(services.app.rs485Setup) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildHeader());
    layout->addWidget(BuildModeGroup());
    layout->addWidget(BuildLineGroup());
    layout->addStretch(1);
    // Shows one picture before the model's first refresh. Without it Qt would show all eleven on
    // top of each other, as they share one grid cell.
    ShowPicture(kDipSwitchPictures.front().controlId);
    model_.SetShowControls([this] { ShowWorkingValues(); });
}

Rs485SetupPage::~Rs485SetupPage() {
    // The callback captures this; left in place, the model would call into a destroyed page.
    model_.SetShowControls({});
}

QLayout* Rs485SetupPage::BuildHeader() {
    auto* row = new QHBoxLayout;
    row->addWidget(MakeParagraph(tr("Select the communications mode that will best optimize the "
                                    "serial communications on the modem."),
                                 this),
                   1);
    auto* restore = new ImageButton(1036, tr("Res&tore Factory Modem Defaults"), 141, this);
    connect(restore, &QPushButton::clicked, this,
            [this] { model_.RestoreFactoryDefaults(services_.dialogs); });
    row->addWidget(restore, 0, Qt::AlignTop);
    return row;
}

QGroupBox* Rs485SetupPage::BuildModeGroup() {
    auto* group = new QGroupBox(tr("Communication Mode:"), this);
    auto* grid = new QGridLayout(group);
    modes_ = new QButtonGroup(group);
    int mode = 0;
    for (const ModeButton& button : kModeButtons) {
        QString shown = QString::fromLatin1(button.display ? button.display : button.text);
        QRadioButton* radio = MakeRadioButton(button.controlId, shown, group);
        radio->setAccessibleName(WithoutMnemonic(QString::fromLatin1(button.text)));
        // The position in kModeButtons serves as the button's id and its grid row, and
        // ReadControls casts that id to the mode. Reordering the table would change which mode a
        // button sets.
        modes_->addButton(radio, mode);
        grid->addWidget(radio, mode++, 0);
    }
    endStation_ =
        MakeCheckBox(1099, tr("&End Station on Network (termination recommended)"), group);
    masterStation_ =
        MakeCheckBox(1100, tr("&Master Station on Network (biasing recommended)"), group);
    grid->addWidget(endStation_, 0, 1);
    grid->addWidget(masterStation_, 1, 1);
    grid->addLayout(BuildPictures(group), 2, 1, 2, 1);
    grid->setColumnStretch(1, 1);
    // Commit reads all three controls, so the signals are connected only once they exist.
    OnChoiceChanged(modes_, this, &Rs485SetupPage::Commit);
    OnStateChanged(endStation_, this, &Rs485SetupPage::Commit);
    OnStateChanged(masterStation_, this, &Rs485SetupPage::Commit);
    return group;
}

QLayout* Rs485SetupPage::BuildPictures(QWidget* parent) {
    auto* row = new QHBoxLayout;
    QLabel* caption = MakeBrokenLabel(
        "Recommended DIP switch settings:", "Recommended DIP\nswitch settings:", parent);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(caption, 1);
    // One place for the eleven pictures; only the recommended one is ever visible.
    auto* place = new QGridLayout;
    for (size_t index = 0; index < kDipSwitchPictures.size(); ++index) {
        // The two arrays run in parallel: pictures_[index] shows the pattern
        // kDipSwitchPictures[index], and ShowPicture relies on it. Both need the same length,
        // eleven.
        const DipSwitchPattern& pattern = kDipSwitchPictures[index];
        auto* picture = new DipSwitchPicture(parent);
        picture->setObjectName(QString::number(pattern.controlId));
        // For a pattern marked dontCare, onSwitches is not read.
        if (pattern.dontCare) {
            picture->ShowDontCare();
        } else {
            picture->ShowSwitches(pattern.onSwitches);
        }
        place->addWidget(picture, 0, 0);
        pictures_[index] = picture;
    }
    row->addLayout(place);
    row->addLayout(BuildLegend(parent));
    return row;
}

QLayout* Rs485SetupPage::BuildLegend(QWidget* parent) {
    auto* legend = new QGridLayout;
    legend->setVerticalSpacing(0);
    const bool onRow[] = {true, false};
    for (int row = 0; row < 2; ++row) {
        auto* picture = new DipSwitchPicture(parent);
        picture->ShowLegendSwitch(onRow[row]);
        if (onRow[row]) {
            picture->setObjectName(QStringLiteral("1136"));
        }
        legend->addWidget(picture, row, 0);
        legend->addWidget(new QLabel(onRow[row] ? tr("On (Closed)") : tr("Off (Open)"), parent),
                          row, 1);
    }
    return legend;
}

QGroupBox* Rs485SetupPage::BuildLineGroup() {
    auto* group = new QGroupBox(tr("Computer/Modem Port Settings:"), this);
    auto* column = new QVBoxLayout(group);
    summary_ = new QLabel(group);
    summary_->setObjectName(QStringLiteral("1104"));
    summary_->setAlignment(Qt::AlignCenter);
    summary_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    column->addWidget(summary_);
    column->addWidget(MakeParagraph(
        tr("Make sure these settings match the COM settings of the field device(s) that will be "
           "connected to the modem. To change these settings go back to the COM Parameters page."),
        group));
    return group;
}

// Refuses any modem type other than kTelvar3, before the buttons or the model are touched.
bool Rs485SetupPage::OnSetActive() {
    if (services_.app.ModemType() != kTelvar3) {
        return false;
    }
    frame()->SetWizardButtons(WizardFrame::kBack | WizardFrame::kNext);
    model_.UpdateControls(true);
    return true;
}

// Copies the controls into the working values but does not commit; the clicks have committed
// already.
bool Rs485SetupPage::OnWizardNext() {
    ReadControls();
    return true;
}

void Rs485SetupPage::ShowWorkingValues() {
    // Setting a control from code would otherwise emit its change signal and run Commit halfway
    // through, and ReadControls would overwrite working with controls that are only partly
    // updated. The guard has to live until the end of the method.
    const QuietControls quiet{modes_, endStation_, masterStation_};
    const Rs485Settings& working = model_.working;
    endStation_->setEnabled(model_.EndStationEnabled());
    masterStation_->setEnabled(model_.MasterStationEnabled());
    // The COM page's settings can have changed since the last visit, so the text is made anew on
    // each refresh.
    const QString summary = ToQt(Rs485LineSummary(services_.app.comSetup.committed));
    summary_->setText(summary);
    summary_->setAccessibleName(summary);
    ShowPicture(RecommendedDipSwitchPicture(working));
    // button() gives null for an id no button has, and the checked mode then stays as it was.
    if (QAbstractButton* radio = modes_->button(ListIndex(working.mode))) {
        radio->setChecked(true);
    }
    endStation_->setChecked(working.endStation != 0);
    masterStation_->setChecked(working.masterStation != 0);
}

void Rs485SetupPage::ShowPicture(int controlId) {
    for (size_t index = 0; index < pictures_.size(); ++index) {
        // Visits every picture, so showing one hides the others. A number that matches no pattern
        // hides them all.
        pictures_[index]->setVisible(kDipSwitchPictures[index].controlId == controlId);
    }
}

void Rs485SetupPage::ReadControls() {
    Rs485Settings& working = model_.working;
    // The id is the position in kModeButtons: the third button has id 2, which becomes the mode of
    // value 2.
    working.mode = static_cast<Rs485Mode>(modes_->checkedId());
    working.endStation = endStation_->isChecked();
    working.masterStation = masterStation_->isChecked();
}

void Rs485SetupPage::Commit() {
    ReadControls();
    model_.CommitControls();
}

}  // namespace telvar::gui
