#pragma once

#include <QObject>

class QWidget;

namespace telvar::gui {

// Ends a cold-start measurement: after the watched window's first paint it writes the moment
// (CLOCK_REALTIME in nanoseconds, on standard error as "first-paint-ns=N") and quits the
// application. The program installs it only when TELVAR_QUIT_AFTER_FIRST_PAINT=1.
class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QWidget& window);

    // Installs a probe on window when the environment asks for one; true when it did.
    static bool InstallIfRequested(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen_ = false;
};

}  // namespace telvar::gui
