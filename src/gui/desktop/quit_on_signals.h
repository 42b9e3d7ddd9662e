#pragma once

#include <signal.h>

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <memory>

namespace telvar::gui {

// Turns SIGTERM, SIGHUP and SIGINT (the session ending, the terminal going away, Ctrl+C) into
// a request to quit the application, made from its event loop as any other quit is, so that a
// running modem operation can finish first. One object per process; the signals take their
// former handling back when it goes.
class QuitOnSignals : public QObject {
    Q_OBJECT
public:
    QuitOnSignals();
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // False when the signals could not be taken (no descriptors left); they then end the
    // program as before.
    bool IsActive() const { return notifier_ != nullptr; }

private:
    void Drain();

    int readEnd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    // SIGTERM, SIGHUP and SIGINT as they were handled before.
    std::array<struct sigaction, 3> previous_{};
};

}  // namespace telvar::gui
