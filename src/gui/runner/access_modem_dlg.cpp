#include "gui/runner/access_modem_dlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/qt_text.h"
#include "link/progress_window.h"

namespace telvar::gui {
namespace {

// The window's proportions in dialog units (a quarter of the average character width across,
// an eighth of the font height down), so that it grows with the font.
constexpr int kMarginUnits = 5;
constexpr int kBarWidthUnits = 175;
constexpr int kBarHeightUnits = 14;

// The bar counts milliseconds of the run; the time left is shown in whole seconds.
constexpr int kTickMs = 200;

QString TimeLeftText(std::chrono::milliseconds left) {
    const auto seconds = (left.count() + 999) / 1000;
    if (seconds <= 1) {
        return CAccessModemDlg::tr("Almost done");
    }
    if (seconds < 60) {
        return CAccessModemDlg::tr("About %1 s left").arg(seconds);
    }
    return CAccessModemDlg::tr("About %1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

}  // namespace

CAccessModemDlg::CAccessModemDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      phase_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      timeLeft_(new QLabel(this)) {
    setObjectName(QStringLiteral("158"));
    setModal(false);
    phase_->setObjectName(QStringLiteral("phase"));
    bar_->setObjectName(QStringLiteral("1084"));
    bar_->setTextVisible(false);
    timeLeft_->setObjectName(QStringLiteral("timeLeft"));
    timeLeft_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeLeft_->hide();
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &CAccessModemDlg::ShowWaitGoingOn);

    const QFontMetrics metrics = fontMetrics();
    const int charWidth = std::max(1, metrics.averageCharWidth());
    const int lineHeight = metrics.height();
    bar_->setMinimumSize(charWidth * kBarWidthUnits / 4, lineHeight * kBarHeightUnits / 8);
    auto* layout = new QVBoxLayout(this);
    const int margin = charWidth * kMarginUnits / 4;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(phase_);
    layout->addWidget(bar_);
    layout->addWidget(timeLeft_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetCaption(ToQt(kAccessingModemCaption));
    // An empty range would make the bar a busy indicator, animated by a timer of its own; the
    // operation sets its range next anyway.
    SetRange(100);
}

void CAccessModemDlg::ShowCentred() {
    // Placed by hand: Qt's own placement guesses at the size before the layout has fixed it.
    // setGeometry places the window's inside (move would place its frame, unknown until shown).
    adjustSize();
    const QWidget* over = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QRect area = over != nullptr ? over->geometry() : screen()->availableGeometry();
    setGeometry(QRect(area.center() - rect().center(), size()));
    show();
}

void CAccessModemDlg::SetCaption(const QString& caption) {
    setWindowTitle(caption);
    phase_->setText(caption);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(bar_)}) {
        widget->setAccessibleName(caption);
        widget->setToolTip(caption);
    }
}

void CAccessModemDlg::SetRange(int upper) {
    if (Planned()) {
        return;
    }
    bar_->setRange(0, std::max(upper, 0));
    ShowPosition();
}

void CAccessModemDlg::SetPosition(int position) {
    position_ = position;
    if (!Planned()) {
        ShowPosition();
    }
}

void CAccessModemDlg::SetPlannedLength(std::chrono::milliseconds length,
                                       std::chrono::milliseconds waited) {
    planned_ = length;
    if (!Planned()) {
        return;
    }
    bar_->setRange(0, static_cast<int>(length.count()));
    timeLeft_->show();
    waitStart_ = waited;
    waitLength_ = std::chrono::milliseconds{0};
    ShowWaited(waited);
}

void CAccessModemDlg::StartWait(std::chrono::milliseconds waited, std::chrono::milliseconds wait) {
    if (!Planned()) {
        return;
    }
    waitStart_ = waited;
    waitLength_ = wait;
    waitClock_.start();
    ShowWaited(waited);
    tick_.start();
}

// Between the operation's reports the bar moves on with the wait, but never past its end: a wait
// that takes longer (a slow line) holds the bar there.
void CAccessModemDlg::ShowWaitGoingOn() {
    const std::chrono::milliseconds since{waitClock_.isValid() ? waitClock_.elapsed() : 0};
    ShowWaited(waitStart_ + std::min(since, waitLength_));
    if (since >= waitLength_) {
        tick_.stop();
    }
}

// A run that takes another branch than planned may wait longer: the bar then stays full.
void CAccessModemDlg::ShowWaited(std::chrono::milliseconds waited) {
    const std::chrono::milliseconds shown = std::min(waited, planned_);
    bar_->setValue(std::max(bar_->value(), static_cast<int>(shown.count())));
    timeLeft_->setText(TimeLeftText(planned_ - shown));
}

void CAccessModemDlg::ShowPosition() {
    // QProgressBar ignores a value outside its range; the window shows it as full instead.
    bar_->setValue(std::clamp(position_, bar_->minimum(), bar_->maximum()));
}

void CAccessModemDlg::reject() {}

void CAccessModemDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace telvar::gui
