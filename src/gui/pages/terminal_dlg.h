#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "gui/pages/terminal_services.h"
#include "serial/serial_port.h"
#include "terminal/terminal_session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;

class QThread;

namespace telvar::gui {

// The terminal: the user types commands for the modem and reads its answers line by line, in
// a fixed-width font, each line whole (the list scrolls sideways). A status line names the port
// and its line settings; received lines may show the time they came, and the lines shown can be
// saved to a file. The window owns its port from OpenPort to its destruction and polls it every
// 100 ms.
//
// Sends sleep (2.3 s for "@@@"). Their steps run on a thread of the window's own, so that the
// window stays painted; meanwhile it takes no input and the poll reads nothing, and what the
// modem answers waits in the port until the first tick after the send.
class CTerminalDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPollMs = 100;

    explicit CTerminalDlg(const TerminalServices& services, QWidget* parent = nullptr);
    ~CTerminalDlg() override;
    CTerminalDlg(const CTerminalDlg&) = delete;
    CTerminalDlg& operator=(const CTerminalDlg&) = delete;

    // Opens the port with the COM page's committed settings and starts the poll; on failure
    // shows why and returns false, and the window is not to be shown.
    bool OpenPort();
    bool IsSending() const { return sender_ != nullptr; }
    const TerminalSession& Session() const { return session_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Rows are measured again in the new font.
    void changeEvent(QEvent* event) override;

private:
    using Ended = std::function<void(const std::optional<COXSerialCommException>&)>;

    void BuildControls();
    QLayout* BuildStatusRow();
    void OnSend();
    void OnPoll();
    void RunPlan(SendPlan plan, Ended ended);
    void OnPlanEnded(std::optional<COXSerialCommException> failure, Ended ended);
    void ShowFailure(const COXSerialCommException& failure);
    void ShowNewLines();
    void GiveRowsTheWidestSize(int firstAdded);
    void MeasureRowsAgain();
    void ShowStamps(bool stamped);
    void SaveLines();
    void ShowHistory();
    void ShowMode();

    TerminalServices services_;
    std::unique_ptr<SerialPort> port_;
    TerminalSession session_;
    QTimer poll_;
    std::unique_ptr<QThread> sender_;
    std::size_t shownLines_ = 0;  // the response list's TotalAdded when last shown
    int rowHeight_ = 0;
    int widestRow_ = 0;
    bool reporting_ = false;
    QListWidget* responses_ = nullptr;
    QComboBox* command_ = nullptr;
    QPushButton* send_ = nullptr;
    QLabel* status_ = nullptr;
    QCheckBox* timeStamps_ = nullptr;
};

// The save dialog for the terminal's lines, over parent.
std::optional<QString> AskSavePathForLines(QWidget* parent);

// Runs the terminal modally over parent; returns when the user closes it, or at once when its
// port cannot be opened.
void RunTerminal(QWidget* parent, const TerminalServices& services);

}  // namespace telvar::gui
