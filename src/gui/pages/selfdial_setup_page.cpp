/*
 * Shows the self-dial settings and leaves their checking to the model. A change in a control, a
 * numeric field losing the focus or leaving the page calls Act, which hands a snapshot of the
 * controls from ReadEntries to the model and then focuses the control that failed, if one did. The
 * other way, ShowControls copies the model's entries to the controls when the model asks for a
 * refresh. acting_ keeps one check from setting off another. ReadBack suspends the refresh for the
 * length of a run through the operation runner.
 */
#include "gui/pages/selfdial_setup_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "app/modem_wizard_app.h"
#include "gui/pages/user_changes.h"
#include "gui/qt_text.h"
#include "gui/runner/configuration_operation.h"
#include "gui/runner/operation_runner.h"
#include "gui/runner/outcome_hand_over.h"
#include "gui/widgets/drop_down_list.h"
#include "gui/widgets/field_edit.h"
#include "gui/widgets/focus_loss_watcher.h"
#include "gui/widgets/id_message_edit.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/numbered_controls.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/wizard_dialogs.h"
#include "gui/wizard_services.h"
#include "modem/read/readback_sequence.h"
#include "pages/selfdial_firmware.h"
#include "pages/selfdial_setup.h"

namespace telvar::gui {
namespace {

constexpr int kFactoryIcon = 141;
constexpr int kReadBackIcon = 164;

FieldEdit* NumberedEdit(int controlId, const QString& name, TextEntryValidator::Rules rules,
                        QWidget* parent) {
    auto* edit = Numbered(new FieldEdit(parent), controlId, name);
    edit->SetRules(rules);
    return edit;
}

// A short numeric field, wide enough for its largest value.
FieldEdit* NumberField(int controlId, const QString& name, bool digitsOnly, QWidget* parent) {
    auto* edit = NumberedEdit(controlId, name, {.digitsOnly = digitsOnly}, parent);
    const QFontMetrics metrics = edit->fontMetrics();
    edit->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("6553.50")) +
                        metrics.averageCharWidth() * 3);
    return edit;
}

// Label, field and unit in one row of a grid.
void AddField(QGridLayout* grid, int row, const QString& label, QWidget* field,
              const QString& unit = {}) {
    // The grids are filled before they join the page's layout, so parentWidget() is null here. Qt
    // gives the labels their parent when the enclosing column is added to that layout.
    QWidget* parent = grid->parentWidget();
    grid->addWidget(MakeBuddyLabel(label, field, parent), row, 0);
    grid->addWidget(field, row, 1);
    if (!unit.isEmpty()) {
        grid->addWidget(new QLabel(unit, parent), row, 2);
    }
}

// Any nonzero flag checks the box, and Flag gives back 1 for it, so a 2 does not survive the way
// through the page.
void SetChecked(QCheckBox* box, int flag) {
    box->setChecked(flag != 0);
}

int Flag(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

}  // namespace

SelfdialSetupPage::SelfdialSetupPage(const WizardPageInfo& info, WizardServices& services,
                                     QWidget* parent)
    : WizardPageView(info.templateId, info.captionId, parent),
      services_(services),
      model_(services.app.selfdialSetup) {
    setObjectName(QString::number(info.templateId));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildTopRow());
    auto* columns = new QHBoxLayout;
    columns->addLayout(BuildDialingColumn(), 1);
    columns->addLayout(BuildIdColumn(), 1);
    layout->addLayout(columns);
    layout->addStretch(1);
    // The order matters: the signals need the finished controls, and the model needs its callback
    // before UpdateControls so that the first refresh reaches the page.
    ConnectCommits();
    FollowModel();
    model_.UpdateControls(true);
}

SelfdialSetupPage::~SelfdialSetupPage() {
    // Fields that lose the focus while they are destroyed must not commit any more.
    delete watcher_;
    // The callback holds this, so the model must drop it before the page is gone.
    model_.SetShowControls({});
}

QLayout* SelfdialSetupPage::BuildTopRow() {
    auto* intro =
        new QLabel(tr("Please set the desired self-dial characteristics for your modem."), this);
    auto* restore =
        new ImageButton(1036, tr("Restore &Factory Self-Dial Defaults"), kFactoryIcon, this);
    connect(restore, &QPushButton::clicked, this,
            [this] { model_.RestoreFactoryDefaults(services_.dialogs); });
    auto* row = new QHBoxLayout;
    row->addWidget(intro, 1, Qt::AlignTop);
    row->addWidget(restore);
    return row;
}

QLayout* SelfdialSetupPage::BuildDialingColumn() {
    enableSelfDial_ = MakeCheckBox(1013, tr("&Enable Self-Dial"), this);
    phoneNumber1_ = NumberedEdit(1014, tr("First Phone #:"),
                                 {.upperCase = true, .maxChars = kSelfDialTextLimit}, this);
    phoneNumber2_ = NumberedEdit(1075, tr("Second Phone #:"),
                                 {.upperCase = true, .maxChars = kSelfDialTextLimit}, this);
    auto* numbers = new QGridLayout;
    AddField(numbers, 0, tr("First &Phone #:"), phoneNumber1_);
    AddField(numbers, 1, tr("&Second Phone #:"), phoneNumber2_);
    auto* order = new QGroupBox(tr("Phone Number to Use:"), this);
    auto* orderLayout = new QVBoxLayout(order);
    dialOrder_ = new QButtonGroup(order);
    const QString orderTexts[] = {tr("First Number &Only"), tr("&Alternate Between 1st and 2nd"),
                                  tr("Second Number Af&ter Retries")};
    for (int index = 0; index < 3; ++index) {
        auto* radio = MakeRadioButton(1076 + index, orderTexts[index], order);
        // The id 0, 1 or 2 is the dialOrder value that ShowControls looks up and ReadEntries
        // reads; the control numbers run from 1076 to 1078.
        dialOrder_->addButton(radio, index);
        orderLayout->addWidget(radio);
    }
    // Derived from the retry count; kept only because the retry limits read it.
    retry_ = MakeCheckBox(1020, tr("Self-Dial Retry"), this);
    retry_->hide();
    retry_->setEnabled(false);
    retryCount_ = NumberField(1021, tr("Self-Dial Retry Count:"), true, this);
    retryDelay_ = NumberField(1022, tr("Self-Dial Retry Delay:"), false, this);
    auto* retries = new QGridLayout;
    AddField(retries, 0, tr("Self-Dial Retry Co&unt:"), retryCount_);
    AddField(retries, 1, tr("Self-Dial Retry Dela&y:"), retryDelay_, tr("Min"));
    retries->setColumnStretch(3, 1);
    auto* column = new QVBoxLayout;
    column->addWidget(enableSelfDial_);
    column->addLayout(numbers);
    column->addWidget(order);
    column->addLayout(retries);
    column->addStretch(1);
    return column;
}

QLayout* SelfdialSetupPage::BuildIdColumn() {
    transmitId_ = MakeCheckBox(1015, tr("Transmit an &ID"), this);
    idMessage_ = Numbered(new IdMessageEdit(kSelfDialTextLimit, this), 1016, tr("ID Message:"));
    sendDelay_ = NumberField(1017, tr("Send ID Delay:"), false, this);
    ackMessage_ = Numbered(new DropDownList(this), 1018, tr("ACK Message:"));
    ackMessage_->setEditable(true);
    // Its line takes changes as the page's other fields do, whatever makes them.
    ackEdit_ = new FieldEdit(ackMessage_);
    // The combo box takes ownership of the line and deletes the one that setEditable made.
    ackMessage_->setLineEdit(ackEdit_);
    // Any length: the page's check refuses what is too long.
    ackEdit_->SetRules({});
    // Without this and the missing completer, Enter would add the typed text to the list and
    // typing could be completed to a listed item.
    ackMessage_->setInsertPolicy(QComboBox::NoInsert);
    ackMessage_->setCompleter(nullptr);
    ackMessage_->addItems({QString(), ToQt(kAnyAcknowledgement)});
    resendCount_ = NumberField(1019, tr("Resend ID Count:"), true, this);
    resendDelay_ = NumberField(1023, tr("Resend ID Delay:"), false, this);
    auto* fields = new QGridLayout;
    AddField(fields, 0, tr("ID Messa&ge:"), idMessage_);
    AddField(fields, 1, tr("Send ID &Delay:"), sendDelay_, tr("Sec"));
    AddField(fields, 2, tr("A&CK Message:"), ackMessage_);
    AddField(fields, 3, tr("&Resend ID Count:"), resendCount_);
    AddField(fields, 4, tr("Resend ID De&lay:"), resendDelay_, tr("Sec"));
    fields->setColumnStretch(3, 1);
    // AddField gave both fields a single cell. They are taken out, which does not delete them, and
    // put back across columns 1 to 3; their rows have no unit label, so those cells are free.
    for (QWidget* wide : {static_cast<QWidget*>(idMessage_), static_cast<QWidget*>(ackMessage_)}) {
        fields->removeWidget(wide);
    }
    fields->addWidget(idMessage_, 0, 1, 1, 3);
    fields->addWidget(ackMessage_, 2, 1, 1, 3);
    continuousConnection_ = MakeCheckBox(1132, tr("Continuous Connection Option"), this);
    blockComPort_ = MakeCheckBox(1133, tr("Bloc&k Com Port Until Connected"), this);
    auto* readBack =
        new ImageButton(1092, tr("Read Back Self-Dial Para&meters"), kReadBackIcon, this);
    connect(readBack, &QPushButton::clicked, this, &SelfdialSetupPage::ReadBack);
    firmware_ = Numbered(new QLabel(this), 1093, QString());
    auto* column = new QVBoxLayout;
    column->addWidget(transmitId_);
    column->addLayout(fields);
    column->addWidget(continuousConnection_);
    column->addWidget(blockComPort_);
    column->addWidget(readBack);
    column->addWidget(firmware_);
    column->addStretch(1);
    return column;
}

void SelfdialSetupPage::ConnectCommits() {
    for (QCheckBox* box : {enableSelfDial_, transmitId_, retry_}) {
        OnStateChanged(box, this, &SelfdialSetupPage::Commit);
    }
    OnChoiceChanged(dialOrder_, this, &SelfdialSetupPage::Commit);
    for (FieldEdit* edit : {phoneNumber1_, phoneNumber2_}) {
        connect(edit, &FieldEdit::edited, this, &SelfdialSetupPage::Commit);
    }
    connect(ackEdit_, &FieldEdit::edited, this, &SelfdialSetupPage::Commit);
    connect(idMessage_, &IdMessageEdit::edited, this, &SelfdialSetupPage::Commit);
    // activated comes only from the user's choice, so filling the list or showing a value does not
    // land in OnAckSelected.
    connect(ackMessage_, &QComboBox::activated, this, &SelfdialSetupPage::OnAckSelected);
    // The numeric fields commit when they lose the focus and not at each key, so that on the way
    // to 15 the model does not check the 1.
    watcher_ = new FocusLossWatcher([this] { Commit(); }, this);
    for (FieldEdit* edit : {sendDelay_, resendCount_, retryCount_, retryDelay_, resendDelay_}) {
        watcher_->Watch(edit);
    }
    OnStateChanged(continuousConnection_, this, &SelfdialSetupPage::OnContinuousConnectionChanged);
    OnStateChanged(blockComPort_, this, &SelfdialSetupPage::OnBlockComPortChanged);
}

// Only kTelvar2 modems get this page; for another type it returns before the buttons or the model
// are touched.
bool SelfdialSetupPage::OnSetActive() {
    if (services_.app.ModemType() != kTelvar2) {
        return false;
    }
    frame()->SetWizardButtons(WizardFrame::kBack | WizardFrame::kNext);
    model_.UpdateControls(true);
    return true;
}

bool SelfdialSetupPage::OnKillActive() {
    // The model's done becomes the answer. During another action, such as one with a message box
    // open, Act answers false without asking the model.
    return Act([this] { return model_.OnLeaving(ReadEntries(), services_.dialogs); });
}

bool SelfdialSetupPage::OnWizardNext() {
    return Act([this] { return model_.OnWizardNext(ReadEntries(), services_.dialogs); });
}

void SelfdialSetupPage::ShowControls() {
    // Setting a box from code would otherwise emit its change signal and commit controls that are
    // only partly updated. The guard has to last until the method ends.
    const QuietControls quiet{enableSelfDial_, transmitId_,           retry_,
                              dialOrder_,      continuousConnection_, blockComPort_};
    const SelfDialEntries shown = model_.ShownEntries();
    SetChecked(enableSelfDial_, shown.enableSelfDial);
    SetChecked(transmitId_, shown.transmitId);
    SetChecked(retry_, shown.retry);
    idMessage_->SetModemText(ToQt(shown.idMessage));
    phoneNumber1_->SetShownText(ToQt(shown.phoneNumber1));
    retryDelay_->SetShownText(ToQt(shown.retryDelayMinutes));
    retryCount_->SetShownText(ToQt(shown.retryCount));
    resendDelay_->SetShownText(ToQt(shown.resendDelaySeconds));
    resendCount_->SetShownText(ToQt(shown.resendCount));
    // An order without a button, anything but 0 to 2, leaves the checked button as it was.
    if (QAbstractButton* radio = dialOrder_->button(shown.dialOrder)) {
        radio->setChecked(true);
    }
    phoneNumber2_->SetShownText(ToQt(shown.phoneNumber2));
    ackEdit_->SetShownText(ToQt(shown.ackMessage));
    sendDelay_->SetShownText(ToQt(shown.sendDelaySeconds));
    SetChecked(continuousConnection_, shown.continuousConnection);
    SetChecked(blockComPort_, shown.blockUntilConnection);
    firmware_->setText(ToQt(FirmwareText(model_.firmwareVersion)));
    ShowEnabling();
}

void SelfdialSetupPage::ShowEnabling() {
    const SelfDialEnabling enabling = model_.Enabling();
    // One flag serves four controls, so they are enabled and disabled together. The self-dial box
    // itself is not touched here, which leaves the user a way to switch it on again.
    for (QWidget* control : std::initializer_list<QWidget*>{phoneNumber1_, transmitId_, retryCount_,
                                                            continuousConnection_}) {
        control->setEnabled(enabling.phoneNumber1);
    }
    phoneNumber2_->setEnabled(enabling.phoneNumber2);
    // A button group is no widget and cannot be disabled as a whole, so its buttons are set one by
    // one.
    for (QAbstractButton* radio : dialOrder_->buttons()) {
        radio->setEnabled(enabling.dialOrder);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{idMessage_, sendDelay_, ackMessage_}) {
        control->setEnabled(enabling.idFields);
    }
    resendCount_->setEnabled(enabling.resendFields);
    resendDelay_->setEnabled(enabling.resendFields);
    retryDelay_->setEnabled(enabling.retryDelay);
}

// The values are matched to the members of SelfDialEntries by position, so a swap of two texts
// would still compile. Each delay comes before its count, for the retries and the resends alike.
SelfDialEntries SelfdialSetupPage::ReadEntries() const {
    return {Flag(enableSelfDial_),
            Flag(transmitId_),
            Flag(retry_),
            FromQt(idMessage_->ModemText()),
            FromQt(phoneNumber1_->text()),
            FromQt(retryDelay_->text()),
            FromQt(retryCount_->text()),
            FromQt(resendDelay_->text()),
            FromQt(resendCount_->text()),
            dialOrder_->checkedId(),
            FromQt(phoneNumber2_->text()),
            FromQt(ackMessage_->currentText()),
            FromQt(sendDelay_->text()),
            Flag(continuousConnection_),
            Flag(blockComPort_)};
}

void SelfdialSetupPage::Commit() {
    Act([this] { return model_.OnControlChanged(ReadEntries(), services_.dialogs); });
}

bool SelfdialSetupPage::Act(const std::function<PageAction()>& action) {
    // A message box takes the focus from the field being checked, and the focus goes back to a
    // field that failed: neither may start another check.
    if (acting_) {
        return false;
    }
    // Resets acting_ on every way out, and only after FocusField has run, so the focus change it
    // causes is still covered.
    const QScopedValueRollback guard(acting_, true);
    const PageAction result = action();
    if (result.failedControl) {
        FocusField(*result.failedControl);
    }
    return result.done;
}

void SelfdialSetupPage::FocusField(int controlId) {
    // Finds the control by the number kept as its object name, at any depth below the page. An
    // unknown number changes nothing.
    QWidget* control = findChild<QWidget*>(QString::number(controlId));
    if (control != nullptr) {
        control->setFocus();
        // Selecting the text lets the next key replace the refused value. The ACK combo box is no
        // QLineEdit, so it only gets the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->selectAll();
        }
    }
}

void SelfdialSetupPage::OnAckSelected(int index) {
    // A negative index names no item, so whatever the line holds is committed as typed.
    if (index < 0) {
        Commit();
        return;
    }
    const std::string item = FromQt(ackMessage_->itemText(index));
    // The chosen item goes along with the entries, as text. Capturing it by reference works
    // because Act runs the closure before it returns.
    Act([this, &item] { return model_.OnAckItemChosen(ReadEntries(), item, services_.dialogs); });
}

// ReadEntries gives both options but not which one changed, so this handler and the next each name
// theirs.
void SelfdialSetupPage::OnContinuousConnectionChanged() {
    Act([this] {
        return model_.OnOptionChanged(ReadEntries(), FirmwareOption::kContinuousConnection,
                                      services_.dialogs);
    });
}

void SelfdialSetupPage::OnBlockComPortChanged() {
    Act([this] {
        return model_.OnOptionChanged(ReadEntries(), FirmwareOption::kBlockComPort,
                                      services_.dialogs);
    });
}

void SelfdialSetupPage::FollowModel() {
    model_.SetShowControls([this] { ShowControls(); });
}

void SelfdialSetupPage::ReadBack() {
    // This test has to come before the callback is cleared: returning afterwards would leave the
    // page cut off from the model, with no run of its own whose end restores it.
    if (services_.operations.IsRunning()) {
        return;
    }
    // The page stops following the model until the run has ended, and then shows the values
    // read. After a failure it keeps what it shows until its next refresh.
    model_.SetShowControls({});
    CModemWizardApp& app = services_.app;
    RunOnConfiguration(
        services_, ReadBackPlan,
        [&app](const Configuration& configuration, const ModemSeams& seams) {
            // The work uses only app and what it is handed, and not the page, which may be deleted
            // during the run.
            return ReadBackEnd(app, ReadBackSelfDialSettings(configuration, seams));
        },
        [page = QPointer<SelfdialSetupPage>(this)](bool ok) {
            // A deleted page makes the QPointer null; there is then nothing to reconnect to the
            // model and nothing to show.
            if (!page) {
                return;
            }
            page->FollowModel();
            if (ok) {
                page->ShowControls();
            }
        });
}

}  // namespace telvar::gui
