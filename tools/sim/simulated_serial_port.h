#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/clock.h"
#include "modem_simulator.h"
#include "serial/serial_port.h"

namespace telvar {

// A SerialPort joined in process to a ModemSimulator: what is written reaches the modem at the
// clock's present time, and the modem's answers wait to be read. Every write is recorded with
// its time so that tests can assert the exact bytes and their timing.
//
// Once the modem has hung up, Write, Read and BytesWaiting throw cause 13 (an I/O error), as the
// termios port does for a device that has gone, and Open fails.
//
// A line error raised on it (as noise on the line would) is pending until the error state is
// read: the next Write, Read or BytesWaiting reads it, throws its cause and leaves the port clear.
class SimulatedSerialPort : public SerialPort {
public:
    struct Written {
        std::chrono::milliseconds at;
        std::string bytes;
    };

    SimulatedSerialPort(ModemSimulator& modem, Clock& clock) : modem_(modem), clock_(clock) {}

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    void Write(const char* bytes, std::size_t count) override;
    std::size_t Read(char* buffer, std::size_t count) override;
    std::size_t BytesWaiting() override;
    void PurgeReceive() override;
    void PurgeTransmit() override {}

    // Makes every later Open fail with cause 1, as for a port another program holds.
    void SetOpenFails(bool fails) { openFails_ = fails; }
    // A parity, framing or overrun error (or any other line-error cause) on the open port.
    void RaiseLineError(std::int32_t cause) { lineError_ = cause; }

    const std::vector<Written>& Writes() const { return writes_; }
    // Everything written, joined.
    std::string WrittenText() const;
    // The settings of the last successful Open.
    const std::optional<COXSerialCommConfig>& Settings() const { return settings_; }
    int OpenCount() const { return openCount_; }

private:
    void ThrowIfHungUp() const;
    void ThrowOnLineError();

    ModemSimulator& modem_;
    Clock& clock_;
    bool open_ = false;
    bool openFails_ = false;
    int openCount_ = 0;
    std::int32_t lineError_ = kCauseNone;
    std::string portName_;
    std::optional<COXSerialCommConfig> settings_;
    std::vector<Written> writes_;
};

}  // namespace telvar
