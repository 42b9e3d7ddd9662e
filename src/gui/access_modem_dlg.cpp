#include "gui/access_modem_dlg.h"

#include <QCloseEvent>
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

}  // namespace

CAccessModemDlg::CAccessModemDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("158"));
    setModal(false);
    bar_->setObjectName(QStringLiteral("1084"));
    bar_->setTextVisible(false);

    const QFontMetrics metrics = fontMetrics();
    const int charWidth = std::max(1, metrics.averageCharWidth());
    const int lineHeight = metrics.height();
    bar_->setMinimumSize(charWidth * kBarWidthUnits / 4, lineHeight * kBarHeightUnits / 8);
    auto* layout = new QVBoxLayout(this);
    const int margin = charWidth * kMarginUnits / 4;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(bar_);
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

// The window keeps its narrow width, at which a window manager may cut the caption; the whole
// phase text can still be read from the tool tip and by screen readers.
void CAccessModemDlg::SetCaption(const QString& caption) {
    setWindowTitle(caption);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(bar_)}) {
        widget->setAccessibleName(caption);
        widget->setToolTip(caption);
    }
}

void CAccessModemDlg::SetRange(int upper) {
    bar_->setRange(0, std::max(upper, 0));
    ShowPosition();
}

void CAccessModemDlg::SetPosition(int position) {
    position_ = position;
    ShowPosition();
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
