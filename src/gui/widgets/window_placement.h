#pragma once

#include <QRect>

class QWidget;

namespace telvar::gui {

// The window's rectangle moved, and shrunk where it is larger, so that it lies within area.
QRect FittedInto(const QRect& window, const QRect& area);

// Keeps a window whole on its screen, its frame included.
void KeepOnScreen(QWidget& window);

}  // namespace telvar::gui
