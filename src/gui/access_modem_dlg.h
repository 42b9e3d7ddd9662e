#pragma once

#include <QDialog>

class QProgressBar;

namespace telvar::gui {

// "Accessing Modem...": the window that shows a modem operation is alive. It belongs to the
// operation, which alone removes it, so neither Esc nor a close request takes it away.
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

    QProgressBar* Bar() const { return bar_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPosition();

    QProgressBar* bar_;
    int position_ = 0;
};

}  // namespace telvar::gui
