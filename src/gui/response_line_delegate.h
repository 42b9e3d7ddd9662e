#pragma once

#include <QStyledItemDelegate>

namespace telvar::gui {

// Paints a received line as one run of text. The terminal shows lines that never wrap and are
// never selected; skipping the line-breaking analysis of the standard delegate keeps the
// repainting cheap while a modem talks at full speed.
class ResponseLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace telvar::gui
