#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "link/link_pacing.h"
#include "link/modem_seams.h"
#include "link/port_failure_text.h"
#include "link/run_record.h"
#include "serial/serial_comm_config.h"
#include "serial/serial_comm_exception.h"

namespace telvar {

// The frame every modem operation runs in: it owns the port, its settings, the failure object
// (whose cause doubles as the modem error flag) and the progress window from the start of the
// run to its closing message, and releases them on every path, the destructor included.
class ModemOperation {
public:
    explicit ModemOperation(const ModemSeams& seams);
    ~ModemOperation();
    ModemOperation(const ModemOperation&) = delete;
    ModemOperation& operator=(const ModemOperation&) = delete;

    // Opens the port. On failure shows the failure's message in a plain box and returns false;
    // the run then ends.
    bool Open(const COXSerialCommConfig& settings);
    // Closes and opens the port again with new settings, keeping the modem error flag as it was.
    // On failure shows the message, abandons the run and returns false.
    bool Reopen(const COXSerialCommConfig& settings);
    const COXSerialCommConfig& Settings() const { return settings_; }
    // BaudDelayFactor of the rate the port was opened with.
    unsigned DelayFactor() const;

    // Shows the progress window (frame step 5); the caption and range come next.
    void ShowProgress();
    void SetCaption(std::string_view caption);
    void SetRange(int upper);
    void SetPosition(int position);

    void Write(std::string_view text);
    void WaitAndStep(std::chrono::milliseconds wait);
    void SendAndStep(std::string_view text, std::chrono::milliseconds wait);
    void Sleep(std::chrono::milliseconds wait);
    void PurgeReceive();
    std::string ReadReply();
    std::string ReadReplyUnflagged();
    void EscapeToMicrocontroller(std::chrono::milliseconds lastWait);
    void CallMicrocontroller(std::chrono::milliseconds lastWait);

    // Records what the run learnt about the modem; what was learnt first stands.
    void NoteFacts(const ModemFacts& facts);
    // Records that the run refuses the modem it found.
    void NoteRefusal(const Refusal& refusal);
    // Records the kind of the port failure that ends the run.
    void NoteEndingFailure(const COXSerialCommException& failure);
    // Records that the modem answered the numbered step (or a step, without one) with an error,
    // or that nothing answered it when the modem never sent a byte.
    void NoteModemError(std::optional<int> step = std::nullopt);
    // Records that the microcontroller did not acknowledge what it was sent.
    void NoteNotAcknowledged();
    // Records that no modem answered.
    void NoteNoAnswer();
    // Where readings on the port record what the line did.
    LineNotes* Notes() { return &record_.line; }
    // What the run recorded so far. Ended records the run as done when it succeeded and nothing
    // ended it otherwise; a failure recorded nothing more precise of is a modem error when the
    // modem said anything, else no answer.
    const RunRecord& Record() const { return record_; }
    RunRecord Ended(bool succeeded) const;

    bool ErrorFlagSet() const;
    void SetErrorFlag();

    // A plain message box now, while the window and the port are still there; the record keeps
    // its text.
    void ShowMessage(std::string_view text);
    // Removes the progress window and closes the port; safe to call more than once.
    void Abandon();
    // Abandon, then the closing message.
    void Finish(std::string_view message);

    SerialPort& Port() { return *port_; }
    // The exchange's waits and reply windows over the port's link.
    LinkPacing& Pacing() { return pacing_; }
    Clock& GetClock() { return seams_.clock; }
    ProgressWindow& Progress();
    COXSerialCommException& Failure() { return failure_; }
    // The port's name as its failures give it ("COM2", or the name the user knows it by).
    const std::string& PortName() const { return failure_.portName; }

private:
    ModemSeams seams_;
    std::unique_ptr<SerialPort> port_;
    LinkPacing pacing_;
    COXSerialCommConfig settings_;
    COXSerialCommException failure_;
    std::unique_ptr<ProgressWindow> progress_;
    RunRecord record_;
};

// Runs the exchange of an operation. A port failure that escapes it (a write that cannot finish,
// a device that hung up) ends the run: the window goes, the port closes, and the failure's
// message is shown. Returns false in that case.
bool RunExchange(ModemOperation& operation, const std::function<void()>& exchange);

// The closing message of a run whose modem did not answer: over a link it adds, on a line of its
// own, the reply window that ended empty and the link's round trip; on a local line it is message.
std::string NoAnswerMessage(ModemOperation& operation, std::string_view message);

}  // namespace telvar
