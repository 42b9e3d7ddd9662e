#include "gui/pages/terminal_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QStringList>
#include <QStyle>
#include <QThread>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/modem_wizard_app.h"
#include "app/wizard_pages.h"
#include "gui/pages/port_titles.h"
#include "gui/pages/response_line_delegate.h"
#include "gui/qt_text.h"
#include "gui/widgets/field_edit.h"
#include "gui/widgets/numbered_controls.h"
#include "gui/wizard_dialogs.h"
#include "link/line_settings.h"
#include "link/port_failure_text.h"
#include "res/string_table.h"

namespace telvar::gui {
namespace {

// The window's size in dialog units, as its template gives it, so that it follows the font.
QSize DialogUnits(const QFontMetrics& metrics, int x, int y) {
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int averageWidth = (letters + 26) / 52;
    return {x * averageWidth / 4, y * metrics.height() / 8};
}

QPushButton* Button(int id, const QString& text) {
    auto* button = new QPushButton(text);
    button->setAutoDefault(false);
    return Numbered(button, id, text);
}

// Each received row keeps its line as the modem sent it and the time it was shown.
constexpr int kReceivedLineRole = kLaidOutLineRole + 1;
constexpr int kReceivedTimeRole = kLaidOutLineRole + 2;

QString StampedLine(const QListWidgetItem& item, bool stamped) {
    const QString line = item.data(kReceivedLineRole).toString();
    if (!stamped) {
        return line;
    }
    return item.data(kReceivedTimeRole).toTime().toString(QStringLiteral("HH:mm:ss.zzz")) +
           QStringLiteral("  ") + line;
}

}  // namespace

CTerminalDlg::CTerminalDlg(const TerminalServices& services, QWidget* parent)
    : QDialog(parent), services_(services), session_(services.partialLine) {
    setWindowTitle(ToQt(LoadString(IDS_CAPTION_TERMINAL)));
    setObjectName(QString::number(kTerminalTemplate));
    BuildControls();
    resize(DialogUnits(fontMetrics(), 362, 210));
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &CTerminalDlg::OnPoll);
}

CTerminalDlg::~CTerminalDlg() {
    poll_.stop();
    if (sender_) {
        sender_->wait();
    }
    if (port_) {
        port_->Close();
    }
}

void CTerminalDlg::BuildControls() {
    responses_ = Numbered(new QListWidget, 1026, QStringLiteral("Received"));
    responses_->setSelectionMode(QAbstractItemView::NoSelection);
    // Lines are shown whole; the list scrolls sideways to the longest. Every row gets the
    // same size hint, so that the view need not lay out each line's text to place the rows.
    responses_->setTextElideMode(Qt::ElideNone);
    responses_->setUniformItemSizes(true);
    responses_->setItemDelegate(new ResponseLineDelegate(responses_));
    responses_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    responses_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Registers and columns of a listing line up only in a fixed-width font.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    responses_->setFont(fixed);

    command_ = Numbered(new QComboBox, 1025, QStringLiteral("Command"));
    command_->setEditable(true);
    // Its line takes only what the modem can carry as one command, whatever puts it in.
    auto* line = new FieldEdit(command_);
    command_->setLineEdit(line);
    line->SetRules({.upperCase = true});
    command_->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is sent as typed: no completion from the list.
    command_->setCompleter(nullptr);
    command_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    command_->setMinimumContentsLength(24);
    command_->setFont(fixed);
    ShowHistory();

    send_ = Button(1071, QStringLiteral("&Send"));
    send_->setDefault(true);
    QPushButton* close = Button(2, QStringLiteral("&Close"));
    QPushButton* help = Button(9, QStringLiteral("&Help"));
    connect(send_, &QPushButton::clicked, this, &CTerminalDlg::OnSend);
    connect(close, &QPushButton::clicked, this, &CTerminalDlg::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { services_.app.WinHelp(HelpContextOfTemplate(kTerminalTemplate)); });

    auto* row = new QHBoxLayout;
    row->addWidget(command_, 1);
    row->addWidget(send_);
    row->addWidget(close);
    row->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(responses_, 1);
    layout->addLayout(row);
    layout->addLayout(BuildStatusRow());
    command_->setFocus();
}

// The port and its line, and what is done with the lines shown.
QLayout* CTerminalDlg::BuildStatusRow() {
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    timeStamps_ = new QCheckBox(tr("&Time Stamps"));
    timeStamps_->setObjectName(QStringLiteral("timeStamps"));
    QPushButton* save = Button(0, tr("Sa&ve Lines..."));
    save->setObjectName(QStringLiteral("save"));
    connect(timeStamps_, &QCheckBox::toggled, this, &CTerminalDlg::ShowStamps);
    connect(save, &QPushButton::clicked, this, &CTerminalDlg::SaveLines);
    auto* row = new QHBoxLayout;
    row->addWidget(status_, 1);
    row->addWidget(timeStamps_);
    row->addWidget(save);
    return row;
}

bool CTerminalDlg::OpenPort() {
    status_->setText(PortLineTitle(services_.ports, services_.app.comSetup.committed));
    port_ = services_.makePort();
    COXSerialCommException failure;
    if (!port_->Open(LineSettingsFromCom(services_.app.comSetup.committed), &failure)) {
        services_.dialogs.ShowMessage(PortFailureText(failure, 256));
        return false;
    }
    RunPlan(OpeningPlan(), [this](const auto& failure) {
        if (failure) {
            ShowFailure(*failure);
        }
    });
    poll_.start();
    return true;
}

void CTerminalDlg::reject() {
    if (!IsSending()) {
        QDialog::reject();
    }
}

void CTerminalDlg::closeEvent(QCloseEvent* event) {
    if (IsSending()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CTerminalDlg::OnSend() {
    if (IsSending()) {
        return;
    }
    auto send = session_.PrepareSend(FromQt(command_->currentText()));
    if (!send) {
        QApplication::beep();
        return;
    }
    ShowMode();
    SendPlan plan = std::move(send->plan);
    RunPlan(std::move(plan), [this, command = std::move(*send)](const auto& failure) {
        if (failure) {
            ShowFailure(*failure);
        }
        session_.FinishSend(command);
        ShowHistory();
    });
}

void CTerminalDlg::RunPlan(SendPlan plan, Ended ended) {
    auto failure = std::make_shared<std::optional<COXSerialCommException>>();
    sender_.reset(QThread::create([this, plan = std::move(plan), failure] {
        *failure = RunSendPlan(plan, *port_, services_.clock);
    }));
    connect(sender_.get(), &QThread::finished, this,
            [this, failure, ended = std::move(ended)] { OnPlanEnded(*failure, ended); });
    setEnabled(false);
    sender_->start();
}

// Takes copies: deleting the thread releases the connection that holds the originals.
void CTerminalDlg::OnPlanEnded(std::optional<COXSerialCommException> failure, Ended ended) {
    sender_->wait();
    sender_.reset();
    setEnabled(true);
    command_->setFocus();
    ended(failure);
}

void CTerminalDlg::OnPoll() {
    // A send holds the port; a failure box open over the window must not stack another.
    if (IsSending() || reporting_) {
        return;
    }
    const auto failure = session_.Poll(*port_);
    ShowNewLines();
    ShowMode();
    if (failure) {
        ShowFailure(*failure);
        // A port that failed outright fails again on every tick: report it once.
        if (!IsLineErrorCause(failure->cause)) {
            poll_.stop();
        }
    }
}

void CTerminalDlg::ShowFailure(const COXSerialCommException& failure) {
    reporting_ = true;
    services_.dialogs.ShowMessage(PortFailureText(failure, 256), MessageIcon::kStop);
    reporting_ = false;
}

// Adds and drops the lines of a tick in one batch each: at full line speed a tick brings about
// fifteen lines, and the view relaid out per line would cost more than the rest of the poll.
void CTerminalDlg::ShowNewLines() {
    const ResponseList& list = session_.Responses();
    const std::size_t fresh = std::min(list.TotalAdded() - shownLines_, list.Lines().size());
    if (fresh == 0) {
        return;
    }
    shownLines_ = list.TotalAdded();
    const QTime now = QTime::currentTime();
    const bool stamped = timeStamps_->isChecked();
    const int firstAdded = responses_->count();
    for (auto line = list.Lines().end() - static_cast<std::ptrdiff_t>(fresh);
         line != list.Lines().end(); ++line) {
        auto* item = new QListWidgetItem;
        item->setData(kReceivedLineRole, ToQt(*line));
        item->setData(kReceivedTimeRole, now);
        item->setText(StampedLine(*item, stamped));
        responses_->addItem(item);
    }
    GiveRowsTheWidestSize(firstAdded);
    const int surplus = responses_->count() - static_cast<int>(list.Lines().size());
    if (surplus > 0) {
        responses_->model()->removeRows(0, surplus);
    }
    responses_->setCurrentRow(responses_->count() - 1);
    responses_->scrollToBottom();
}

// The view takes the first row's size for every row; a row as wide as the widest line shown
// lets it scroll to the end of every line. The rows from firstAdded on are laid out here, once.
void CTerminalDlg::GiveRowsTheWidestSize(int firstAdded) {
    if (rowHeight_ == 0) {
        rowHeight_ = responses_->sizeHintForRow(0);
    }
    const int textMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int row = firstAdded; row < responses_->count(); ++row) {
        QListWidgetItem* item = responses_->item(row);
        const QStaticText laidOut = LaidOutLine(item->text(), responses_->font());
        item->setData(kLaidOutLineRole, QVariant::fromValue(laidOut));
        const int width = static_cast<int>(std::ceil(laidOut.size().width()));
        widestRow_ = std::max(widestRow_, width + textMargin);
    }
    const QSize size(widestRow_, rowHeight_);
    for (int row = 0; row < responses_->count(); ++row) {
        if (responses_->item(row)->sizeHint() != size) {
            responses_->item(row)->setSizeHint(size);
        }
    }
}

void CTerminalDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        MeasureRowsAgain();
    }
}

void CTerminalDlg::MeasureRowsAgain() {
    if (responses_->count() == 0) {
        return;
    }
    for (int row = 0; row < responses_->count(); ++row) {
        responses_->item(row)->setSizeHint({});
    }
    rowHeight_ = 0;
    widestRow_ = 0;
    GiveRowsTheWidestSize(0);
    responses_->scrollToBottom();
}

void CTerminalDlg::ShowStamps(bool stamped) {
    for (int row = 0; row < responses_->count(); ++row) {
        QListWidgetItem* item = responses_->item(row);
        item->setText(StampedLine(*item, stamped));
    }
    MeasureRowsAgain();
}

// The lines as the window shows them, time stamps included when shown, one a line.
void CTerminalDlg::SaveLines() {
    if (!services_.askSavePath) {
        return;
    }
    const std::optional<QString> path = services_.askSavePath(this);
    if (!path) {
        return;
    }
    QByteArray text;
    for (int row = 0; row < responses_->count(); ++row) {
        text += responses_->item(row)->text().toLatin1() + '\n';
    }
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        services_.dialogs.ShowMessage(
            FromQt(tr("The lines could not be saved to %1: %2").arg(*path, file.errorString())),
            MessageIcon::kStop);
    }
}

void CTerminalDlg::ShowHistory() {
    command_->clear();
    for (const std::string& entry : session_.History().Entries()) {
        command_->addItem(ToQt(entry));
    }
    command_->setCurrentIndex(-1);
    command_->clearEditText();
}

void CTerminalDlg::ShowMode() {
    const QString caption = ToQt(session_.SendCaption());
    if (send_->accessibleName() == caption) {
        return;
    }
    send_->setText(QLatin1Char('&') + caption);
    send_->setAccessibleName(caption);
}

std::optional<QString> AskSavePathForLines(QWidget* parent) {
    const QString path = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("CTerminalDlg", "Save Terminal Lines"),
        QStringLiteral("terminal.txt"),
        QCoreApplication::translate("CTerminalDlg", "Text files (*.txt);;All files (*)"));
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

void RunTerminal(QWidget* parent, const TerminalServices& services) {
    CTerminalDlg terminal(services, parent);
    if (terminal.OpenPort()) {
        terminal.exec();
    }
}

}  // namespace telvar::gui
