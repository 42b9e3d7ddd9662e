#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>

class QLabel;
class QProgressBar;

namespace telvar::gui {

// "Accessing Modem...": the window that shows a modem operation is alive. It belongs to the
// operation, which alone removes it, so neither Esc nor a close request takes it away.
//
// The phase shows in the window as well as in its title, which a window manager may cut. When
// the run's length is known beforehand (its waits are fixed), the bar runs once over the whole
// run, following its waits, and the time left shows under it; the ranges and positions the
// phases set then change nothing. Without a length the bar follows the phases.
class CAccessModemDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAccessModemDlg(QWidget* parent = nullptr);

    // Shows the window centred over its parent's window (over the screen without a parent).
    void ShowCentred();

    void SetCaption(const QString& caption);
    void SetRange(int upper);
    // A position above the range shows a full bar.
    void SetPosition(int position);
    int Position() const { return position_; }

    // The length of the whole run, and how long it has waited before this window showed.
    void SetPlannedLength(std::chrono::milliseconds length, std::chrono::milliseconds waited);
    // The run has waited waited in all and now waits for wait more.
    void StartWait(std::chrono::milliseconds waited, std::chrono::milliseconds wait);

    QProgressBar* Bar() const { return bar_; }
    QLabel* PhaseText() const { return phase_; }
    QLabel* TimeLeft() const { return timeLeft_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPosition();
    bool Planned() const { return planned_.count() > 0; }
    // Shows the run as having waited that long.
    void ShowWaited(std::chrono::milliseconds waited);
    void ShowWaitGoingOn();

    QLabel* phase_;
    QProgressBar* bar_;
    QLabel* timeLeft_;
    int position_ = 0;
    std::chrono::milliseconds planned_{0};
    // The wait going on: its start in the run, its length, and the time since it began.
    std::chrono::milliseconds waitStart_{0};
    std::chrono::milliseconds waitLength_{0};
    QElapsedTimer waitClock_;
    QTimer tick_;
};

}  // namespace telvar::gui
