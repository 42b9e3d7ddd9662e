#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "link/virtual_clock.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar {

// A record with its 8-bit sum, as the wizard frames it.
inline std::string Framed(const std::string& record) {
    unsigned sum = 0;
    for (std::size_t i = 1; i + 1 < record.size(); i += 2) {
        sum += std::stoul(record.substr(i, 2), nullptr, 16);
    }
    char digits[3];
    std::snprintf(digits, sizeof digits, "%2.2X", sum & 0xFF);
    return record + digits;
}

// A simulated modem behind an open in-process port on a virtual clock: tests send, wait and
// read as a modem operation does.
class SimSession {
public:
    explicit SimSession(SimOptions options) : modem_(std::move(options)), port_(modem_, clock_) {
        port_.Open(COXSerialCommConfig{}, &failure_);
    }
    explicit SimSession(ModemKind kind) : SimSession(Options(kind)) {}
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    static SimOptions Options(ModemKind kind) {
        SimOptions options;
        options.kind = kind;
        return options;
    }

    void Send(std::string_view text) { port_.Write(text.data(), text.size()); }
    void Wait(int milliseconds) { clock_.Sleep(std::chrono::milliseconds(milliseconds)); }
    // Everything waiting, as ReadReply takes it.
    std::string Reply() {
        std::string reply(port_.BytesWaiting(), '\0');
        reply.resize(port_.Read(reply.data(), reply.size()));
        return reply;
    }
    std::string Exchange(std::string_view text, int milliseconds = 250) {
        Send(text);
        Wait(milliseconds);
        return Reply();
    }
    // The detection step's escape: "+++", the guard, three "@" with their waits.
    std::string Escape() {
        port_.PurgeReceive();
        Send("+++");
        Wait(1200);
        for (int wait : {500, 500, 250}) {
            Send("@");
            Wait(wait);
        }
        return Reply();
    }

    ModemSimulator& Modem() { return modem_; }
    SimulatedSerialPort& Port() { return port_; }
    VirtualClock& Clock() { return clock_; }

private:
    VirtualClock clock_;
    ModemSimulator modem_;
    SimulatedSerialPort port_;
    COXSerialCommException failure_;
};

}  // namespace telvar
