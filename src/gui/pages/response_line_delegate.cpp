/*
 * Draws one row of received text without a line-breaking pass. LaidOutLine makes the layout a row
 * keeps under kLaidOutLineRole, and paint draws it, or the plain display text of a row that has
 * none.
 */
#include "gui/pages/response_line_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace telvar::gui {

QStaticText LaidOutLine(const QString& line, const QFont& font) {
    QStaticText laidOut(line);
    // The text is fixed as plain so that received characters resembling markup are shown as they
    // came.
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    // Lays the line out now; drawing with another font or a scaled painter would make Qt lay it
    // out again.
    laidOut.prepare(QTransform(), font);
    return laidOut;
}

void ResponseLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    const QVariant laidOut = index.data(kLaidOutLineRole);
    if (laidOut.canConvert<QStaticText>()) {
        const QStaticText line = laidOut.value<QStaticText>();
        painter->setClipRect(area, Qt::IntersectClip);
        const qreal top = area.top() + (area.height() - line.size().height()) / 2.0;
        painter->drawStaticText(QPointF(area.left(), top), line);
    } else {
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}

}  // namespace telvar::gui
