/*
 * Fits a window, frame included, into the free area of its screen, touching size or position only
 * where they differ.
 */
#include "gui/widgets/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace telvar::gui {

QRect FittedInto(const QRect& window, const QRect& area) {
    // Shrinking first keeps the upper bounds below from falling under the lower ones, which
    // std::clamp requires. In an area 1920 wide from 0, a window 800 wide at 1500 moves to 1120.
    const QSize size = window.size().boundedTo(area.size());
    const int x = std::clamp(window.left(), area.left(), area.left() + area.width() - size.width());
    const int y = std::clamp(window.top(), area.top(), area.top() + area.height() - size.height());
    return {QPoint(x, y), size};
}

void KeepOnScreen(QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect fitted = FittedInto(outer, window.screen()->availableGeometry());
    if (fitted.size() != outer.size()) {
        // resize() leaves the frame out, so the excess is subtracted from the inner size.
        window.resize(window.size() - (outer.size() - fitted.size()));
    }
    if (fitted.topLeft() != outer.topLeft()) {
        window.move(fitted.topLeft());
    }
}

}  // namespace telvar::gui
