/*
 * Paints a DIP switch block, a "Don't Care" panel or one legend switch, and keeps the accessible
 * name in step with the picture. The three Show methods choose a frame and pass the look, the
 * switch bits and a description to SetLook, which stores them and asks for a new layout and
 * repaint. Size and painting both derive from look_ and the font, so a change to the proportions
 * in one needs a matching change in the other.
 */
#include "gui/widgets/dip_switch_picture.h"

#include <QPainter>
#include <QStringList>

namespace telvar::gui {
namespace {

const QColor kBody(0x1f, 0x3f, 0x8f);
const QColor kSlot(0xf4, 0xf4, 0xf4);
const QColor kLever(0x30, 0x30, 0x30);

QString SwitchesDescription(unsigned onSwitches) {
    QStringList on;
    for (int number = 1; number <= 8; ++number) {
        // Switch 1 is the lowest bit: 0x05 has bits 0 and 2 set and reads "1, 3". Bits above the
        // eighth are not looked at.
        if ((onSwitches & (1U << (number - 1))) != 0) {
            on << QString::number(number);
        }
    }
    return on.isEmpty()
               ? QStringLiteral("DIP switches: all Off (Open)")
               : QStringLiteral("DIP switches On (Closed): ") + on.join(QStringLiteral(", "));
}

}  // namespace

DipSwitchPicture::DipSwitchPicture(QWidget* parent) : QFrame(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Goes through the usual path so that the frame and accessible name are set from the start,
    // with all switches Off.
    ShowSwitches(0);
}

void DipSwitchPicture::ShowSwitches(unsigned onSwitches) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetLook(Look::kSwitches, onSwitches & 0xffU, SwitchesDescription(onSwitches));
}

void DipSwitchPicture::ShowDontCare() {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetLook(Look::kDontCare, 0, QStringLiteral("Don't Care"));
}

void DipSwitchPicture::ShowLegendSwitch(bool on) {
    setFrameStyle(QFrame::NoFrame);
    SetLook(Look::kLegendSwitch, on ? 1U : 0U,
            on ? QStringLiteral("On (Closed)") : QStringLiteral("Off (Open)"));
}

// The size hint depends on the look, so the layout is told as well as the picture repainted;
// update() alone would leave the old size in place.
void DipSwitchPicture::SetLook(Look look, unsigned onSwitches, const QString& description) {
    look_ = look;
    onSwitches_ = onSwitches;
    setAccessibleName(description);
    updateGeometry();
    update();
}

bool DipSwitchPicture::SwitchOn(int number) const {
    // The range is tested before the shift, because number 0 would shift by -1, which is
    // undefined. The legend has one switch, so any number but 1 gives false there.
    return look_ != Look::kDontCare && number >= 1 && number <= SwitchCount() &&
           (onSwitches_ & (1U << (number - 1))) != 0;
}

// Everything is measured in the font's line height, so the picture grows with the font.
int DipSwitchPicture::Unit() const {
    return fontMetrics().height();
}

QSize DipSwitchPicture::sizeHint() const {
    const int unit = Unit();
    const int frame = 2 * frameWidth();
    if (look_ == Look::kLegendSwitch) {
        return {unit + frame, unit * 2 + frame};
    }
    // A column is four fifths of a line height, or wider if the digit needs it. With a unit of 15
    // and narrow digits that is 12, so eight columns take 96.
    const int slotWidth = qMax(unit * 4 / 5, fontMetrics().horizontalAdvance(QLatin1Char('8')) + 2);
    QFont bold = font();
    bold.setBold(true);
    // The width covers the bold words as well as the columns, whichever look is shown, so changing
    // between the two does not resize the picture.
    const int width =
        qMax(8 * slotWidth, QFontMetrics(bold).horizontalAdvance(QStringLiteral("Don't Care")));
    // The extra unit of width holds the quarter-unit margins that paintEvent takes off on both
    // sides, with some to spare.
    return {width + unit + frame, unit * 3 + frame};
}

QSize DipSwitchPicture::minimumSizeHint() const {
    return sizeHint();
}

void DipSwitchPicture::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const int unit = Unit();
    const QRect inner = contentsRect();
    if (look_ == Look::kLegendSwitch) {
        const QRect body = inner.adjusted(unit / 6, unit / 6, -unit / 6, -unit / 6);
        painter.fillRect(body, kBody);
        // Inset a second time, so that a blue border stays visible around the single slot.
        PaintSwitch(painter, body.adjusted(unit / 6, unit / 6, -unit / 6, -unit / 6), SwitchOn(1));
        return;
    }
    const QRect body = inner.adjusted(unit / 4, unit / 4, -unit / 4, -unit / 4);
    painter.fillRect(body, kBody);
    if (look_ == Look::kDontCare) {
        PaintDontCare(painter, body);
        return;
    }
    // Whole-pixel columns leave a remainder, which is split between the sides: a body 101 wide
    // gives columns of 12, 5 pixels over, and a left offset of 2.
    const int slotWidth = body.width() / 8;
    const int left = body.left() + (body.width() - slotWidth * 8) / 2;
    painter.setPen(Qt::white);
    for (int index = 0; index < 8; ++index) {
        const QRect cell(left + index * slotWidth, body.top(), slotWidth, body.height());
        const QRect number(cell.left(), cell.top(), cell.width(), unit);
        painter.drawText(number, Qt::AlignCenter, QString::number(index + 1));
        // The slot starts just under the number and ends unit / 6 above the bottom of the cell. A
        // column of 12 leaves 2 pixels on each side and a slot 8 wide.
        const QRect slot(cell.left() + slotWidth / 5, number.bottom() + 1,
                         slotWidth - 2 * (slotWidth / 5),
                         cell.bottom() - number.bottom() - unit / 6);
        PaintSwitch(painter, slot, SwitchOn(index + 1));
    }
}

// On (Closed) is the lever down, Off (Open) the lever up.
void DipSwitchPicture::PaintSwitch(QPainter& painter, const QRect& slot, bool on) const {
    painter.fillRect(slot, kSlot);
    const int half = slot.height() / 2;
    // QRect::bottom() is top + height - 1, hence the + 1. For a slot with top 10 and height 20, an
    // On lever covers rows 20 to 29 and an Off lever rows 10 to 19.
    const QRect lever(slot.left(), on ? slot.bottom() - half + 1 : slot.top(), slot.width(), half);
    painter.fillRect(lever, kLever);
}

void DipSwitchPicture::PaintDontCare(QPainter& painter, const QRect& area) const {
    // The same bold font that sizeHint measures; a wider one could be clipped.
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Don't Care"));
}

}  // namespace telvar::gui
