#include "gui/desktop/first_paint_probe.h"

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace telvar::gui {
namespace {

long long RealtimeNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

FirstPaintProbe::FirstPaintProbe(QWidget& window) : QObject(&window) {
    window.installEventFilter(this);
}

bool FirstPaintProbe::InstallIfRequested(QWidget& window) {
    if (qEnvironmentVariable("TELVAR_QUIT_AFTER_FIRST_PAINT") != QLatin1String("1")) {
        return false;
    }
    new FirstPaintProbe(window);
    return true;
}

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !seen_) {
        seen_ = true;
        // The filter runs before the window paints; the queued call runs once the paint and
        // its flush to the screen are done.
        QMetaObject::invokeMethod(
            this,
            [] {
                std::fprintf(stderr, "first-paint-ns=%lld\n", RealtimeNanoseconds());
                std::fflush(stderr);
                // exit, not quit: it also ends a modal dialog's own event loop.
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace telvar::gui
