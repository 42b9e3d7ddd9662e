#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "serial/serial_comm_exception.h"
#include "serial/serial_port.h"
#include "terminal/command_history.h"
#include "terminal/line_assembly.h"
#include "terminal/partial_line.h"
#include "terminal/response_list.h"
#include "terminal/send_plan.h"
#include "terminal/terminal_mode.h"

namespace telvar {

// A terminal window's state without the window: what it received, its mode and its history.
// The partial line is the program's, shared with every other terminal window of the run.
class TerminalSession {
public:
    struct Send {
        SendPlan plan;
        std::string command;  // what enters the history
    };

    explicit TerminalSession(PartialLine& partial) : assembly_(partial, mode_, responses_) {}
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // What pressing Send with text in the command box does; nothing when there is nothing to
    // send (the window beeps). The mode changes here when the command leaves the
    // microcontroller.
    std::optional<Send> PrepareSend(std::string_view text);
    // After the plan has run, whether or not its writes went out.
    void FinishSend(const Send& send) { history_.Add(send.command); }

    // One poll of the port: takes every byte waiting. A line error found while counting is
    // dropped; any other failure of the port and a failed read are returned for the window to
    // report.
    std::optional<COXSerialCommException> Poll(SerialPort& port);
    void Receive(std::string_view bytes) { assembly_.Receive(bytes); }

    const TerminalMode& Mode() const { return mode_; }
    std::string_view SendCaption() const { return telvar::SendCaption(mode_.Micro()); }
    const ResponseList& Responses() const { return responses_; }
    const CommandHistory& History() const { return history_; }

private:
    TerminalMode mode_;
    ResponseList responses_;
    LineAssembly assembly_;
    CommandHistory history_;
};

}  // namespace telvar
