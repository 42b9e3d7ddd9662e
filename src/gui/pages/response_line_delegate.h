#pragma once

#include <QStaticText>
#include <QStyledItemDelegate>

namespace telvar::gui {

// The role under which a row keeps its line laid out once (a QStaticText): measuring the widest
// line and painting the rows then share one text layout instead of making their own.
inline constexpr int kLaidOutLineRole = Qt::UserRole;

QStaticText LaidOutLine(const QString& line, const QFont& font);

// Paints a received line as one run of text. The terminal shows lines that never wrap and are
// never selected; skipping the line-breaking analysis of the standard delegate, and drawing the
// row's own laid-out line where it has one, keeps the repainting cheap while a modem talks at
// full speed.
class ResponseLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace telvar::gui
