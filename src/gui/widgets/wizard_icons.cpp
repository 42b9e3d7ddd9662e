#include "gui/widgets/wizard_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace telvar::gui {
namespace {

// Every icon is drawn on a 64 x 64 grid with one pen and one palette, then scaled to the size
// asked for, so that the set stays sharp and alike at any scale.
constexpr qreal kGrid = 64.0;
constexpr qreal kLine = 4.0;

struct Palette {
    QColor ink;     // outlines
    QColor paper;   // light bodies
    QColor accent;  // arrows, screens, covers
    QColor warm;    // folders, windows, lights
    QColor good;    // the check mark and the prompt
};

Palette PaletteFor(QIcon::Mode mode) {
    if (mode == QIcon::Disabled) {
        const QColor grey(0x9a, 0xa0, 0xa6);
        return {grey, QColor(0xe8, 0xea, 0xed), QColor(0xc4, 0xc8, 0xcc), QColor(0xd6, 0xd9, 0xdc),
                grey};
    }
    return {QColor(0x26, 0x32, 0x38), QColor(0xec, 0xf1, 0xf6), QColor(0x1e, 0x6f, 0xc8),
            QColor(0xf2, 0xa9, 0x3b), QColor(0x2e, 0x9d, 0x4f)};
}

void SetPen(QPainter& p, const QColor& color) {
    p.setPen(QPen(color, kLine, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Shape(QPainter& p, const Palette& c, const QColor& fill) {
    SetPen(p, c.ink);
    p.setBrush(fill);
}

// A desk modem: a flat box with three lights, as the modem icons share it.
void Modem(QPainter& p, const Palette& c) {
    Shape(p, c, c.paper);
    p.drawRoundedRect(QRectF(6, 36, 52, 20), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(c.good);
    p.drawEllipse(QPointF(16, 46), 3, 3);
    p.setBrush(c.warm);
    p.drawEllipse(QPointF(26, 46), 3, 3);
    p.drawEllipse(QPointF(36, 46), 3, 3);
}

void Factory(QPainter& p, const Palette& c) {
    QPainterPath building;
    building.moveTo(6, 58);
    building.lineTo(6, 30);
    building.lineTo(18, 22);
    building.lineTo(18, 30);
    building.lineTo(30, 22);
    building.lineTo(30, 30);
    building.lineTo(42, 22);
    building.lineTo(42, 8);
    building.lineTo(52, 8);
    building.lineTo(52, 58);
    building.closeSubpath();
    Shape(p, c, c.paper);
    p.drawPath(building);
    p.setBrush(c.warm);
    for (qreal x : {12.0, 24.0, 36.0}) {
        p.drawRect(QRectF(x, 38, 6, 6));
    }
    Shape(p, c, c.accent);
    p.drawRect(QRectF(42, 44, 10, 14));
    SetPen(p, c.ink);
    p.drawLine(QPointF(4, 58), QPointF(60, 58));
}

void WriteIntoModem(QPainter& p, const Palette& c) {
    Modem(p, c);
    QPainterPath arrow;
    arrow.moveTo(42, 4);
    arrow.lineTo(54, 4);
    arrow.lineTo(54, 18);
    arrow.lineTo(62, 18);
    arrow.lineTo(48, 34);
    arrow.lineTo(34, 18);
    arrow.lineTo(42, 18);
    arrow.closeSubpath();
    Shape(p, c, c.accent);
    p.drawPath(arrow);
}

void OpenFolder(QPainter& p, const Palette& c) {
    QPainterPath back;
    back.moveTo(6, 54);
    back.lineTo(6, 14);
    back.lineTo(22, 14);
    back.lineTo(27, 20);
    back.lineTo(50, 20);
    back.lineTo(50, 28);
    Shape(p, c, c.warm.darker(115));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(6, 54);
    front.lineTo(16, 28);
    front.lineTo(60, 28);
    front.lineTo(50, 54);
    front.closeSubpath();
    Shape(p, c, c.warm);
    p.drawPath(front);
}

void Disk(QPainter& p, const Palette& c) {
    QPainterPath body;
    body.moveTo(8, 8);
    body.lineTo(48, 8);
    body.lineTo(56, 16);
    body.lineTo(56, 56);
    body.lineTo(8, 56);
    body.closeSubpath();
    Shape(p, c, c.accent);
    p.drawPath(body);
    Shape(p, c, c.paper);
    p.drawRect(QRectF(18, 8, 24, 14));
    p.drawRect(QRectF(16, 34, 32, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawRect(QRectF(32, 11, 6, 8));
}

void Pen(QPainter& p, const Palette& c) {
    p.save();
    p.translate(46, 46);
    p.rotate(45);
    Shape(p, c, c.warm);
    p.drawRect(QRectF(-5, -20, 10, 28));
    QPainterPath tip;
    tip.moveTo(-5, 8);
    tip.lineTo(5, 8);
    tip.lineTo(0, 17);
    tip.closeSubpath();
    Shape(p, c, c.paper);
    p.drawPath(tip);
    p.restore();
}

void SaveAs(QPainter& p, const Palette& c) {
    p.save();
    p.translate(-2, -2);
    p.scale(0.82, 0.82);
    Disk(p, c);
    p.restore();
    Pen(p, c);
}

void Terminal(QPainter& p, const Palette& c) {
    Shape(p, c, c.ink.lighter(120));
    p.drawRoundedRect(QRectF(4, 8, 56, 40), 4, 4);
    SetPen(p, c.good);
    p.drawPolyline(QPolygonF({QPointF(14, 20), QPointF(22, 28), QPointF(14, 36)}));
    p.drawLine(QPointF(28, 36), QPointF(40, 36));
    Shape(p, c, c.paper);
    p.drawRect(QRectF(26, 48, 12, 6));
    p.drawLine(QPointF(16, 56), QPointF(48, 56));
}

void Book(QPainter& p, const Palette& c) {
    Shape(p, c, c.accent);
    p.drawRoundedRect(QRectF(4, 14, 56, 42), 3, 3);
    QPainterPath left;
    left.moveTo(32, 18);
    left.cubicTo(24, 12, 14, 12, 8, 14);
    left.lineTo(8, 48);
    left.cubicTo(14, 46, 24, 46, 32, 52);
    QPainterPath right;
    right.moveTo(32, 18);
    right.cubicTo(40, 12, 50, 12, 56, 14);
    right.lineTo(56, 48);
    right.cubicTo(50, 46, 40, 46, 32, 52);
    Shape(p, c, c.paper);
    p.drawPath(left);
    p.drawPath(right);
    p.drawLine(QPointF(32, 18), QPointF(32, 52));
    SetPen(p, c.ink);
    p.setPen(QPen(c.accent, kLine / 2, Qt::SolidLine, Qt::RoundCap));
    for (qreal y : {24.0, 31.0, 38.0}) {
        p.drawLine(QPointF(13, y), QPointF(27, y));
        p.drawLine(QPointF(37, y), QPointF(51, y));
    }
}

void VerifyModem(QPainter& p, const Palette& c) {
    Modem(p, c);
    Shape(p, c, c.good);
    p.drawEllipse(QPointF(46, 18), 14, 14);
    p.setPen(QPen(c.paper, kLine + 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(39, 18), QPointF(44, 24), QPointF(53, 12)}));
}

// A modem and a list whose every line is ticked off: the modem checked against the settings.
void CheckModem(QPainter& p, const Palette& c) {
    Modem(p, c);
    Shape(p, c, c.paper);
    p.drawRoundedRect(QRectF(30, 2, 30, 32), 3, 3);
    p.setPen(QPen(c.good, kLine, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (qreal y : {12.0, 24.0}) {
        p.drawPolyline(QPolygonF({QPointF(35, y), QPointF(38, y + 3), QPointF(43, y - 3)}));
    }
    p.setPen(QPen(c.ink, kLine / 2, Qt::SolidLine, Qt::RoundCap));
    for (qreal y : {12.0, 24.0}) {
        p.drawLine(QPointF(47, y), QPointF(55, y));
    }
}

// A modem with an arrow rising from it into a written sheet: what the modem holds taken into a
// configuration. The arrow goes the other way from the write's.
void ReadFromModem(QPainter& p, const Palette& c) {
    Modem(p, c);
    QPainterPath sheet;
    sheet.moveTo(32, 2);
    sheet.lineTo(50, 2);
    sheet.lineTo(58, 10);
    sheet.lineTo(58, 30);
    sheet.lineTo(32, 30);
    sheet.closeSubpath();
    Shape(p, c, c.paper);
    p.drawPath(sheet);
    p.setPen(QPen(c.ink, kLine / 2, Qt::SolidLine, Qt::RoundCap));
    for (qreal y : {12.0, 18.0, 24.0}) {
        p.drawLine(QPointF(37, y), QPointF(y == 12.0 ? 46 : 53, y));
    }
    QPainterPath arrow;
    arrow.moveTo(10, 34);
    arrow.lineTo(10, 20);
    arrow.lineTo(4, 20);
    arrow.lineTo(16, 4);
    arrow.lineTo(28, 20);
    arrow.lineTo(22, 20);
    arrow.lineTo(22, 34);
    arrow.closeSubpath();
    Shape(p, c, c.accent);
    p.drawPath(arrow);
}

using Drawing = void (*)(QPainter&, const Palette&);

Drawing DrawingOf(int iconId) {
    switch (iconId) {
        case 141:
            return Factory;
        case 146:
            return WriteIntoModem;
        case 149:
            return OpenFolder;
        case 151:
            return Disk;
        case 152:
            return SaveAs;
        case 153:
            return Terminal;
        case 160:
            return Book;
        case 164:
            return VerifyModem;
        case 180:
            return CheckModem;
        case 181:
            return ReadFromModem;
        default:
            return nullptr;
    }
}

class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(Drawing drawing) : drawing_(drawing) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal side = qMin(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2);
        painter->scale(side / kGrid, side / kGrid);
        drawing_(*painter, PaletteFor(mode));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new PaintedIconEngine(drawing_); }

private:
    Drawing drawing_;
};

}  // namespace

QIcon WizardIcon(int iconId) {
    const Drawing drawing = DrawingOf(iconId);
    if (drawing == nullptr) {
        return {};
    }
    return QIcon(new PaintedIconEngine(drawing));
}

}  // namespace telvar::gui
