#pragma once

#include <string>

#include "fakes/event_log.h"
#include "fakes/recording_progress.h"
#include "gui/runner/operation_runner.h"
#include "link/virtual_clock.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar::testing {

// Runs a page's modem operation at once, on the calling thread, against an in-process simulated
// modem on the virtual clock, with the page's own message boxes. For page tests; the threaded
// runner has tests of its own.
class InlineOperationRunner : public gui::OperationRunner {
public:
    InlineOperationRunner(SimOptions modem, UserMessages& messages);

    void Run(Operation operation, Done done) override;
    bool IsRunning() const override { return running_; }

    ModemSimulator& Modem() { return modem_; }
    VirtualClock& Clock() { return clock_; }
    EventLog& Log() { return log_; }
    SimulatedSerialPort& Port() { return port_; }
    // Every byte the operations wrote, in order.
    std::string Written() const { return port_.WrittenText(); }
    int Runs() const { return runs_; }
    // Operations get their ports from factory from now on, instead of the simulated port itself.
    void MakePortsWith(SerialPortFactory factory) { makePort_ = std::move(factory); }

private:
    VirtualClock clock_;
    ModemSimulator modem_;
    EventLog log_;
    RecordingProgressFactory progress_{log_};
    UserMessages& messages_;
    SimulatedSerialPort port_{modem_, clock_};
    SerialPortFactory makePort_;
    bool running_ = false;
    int runs_ = 0;
};

}  // namespace telvar::testing
