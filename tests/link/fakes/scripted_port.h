#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/event_log.h"
#include "link/modem_seams.h"
#include "serial/serial_port.h"

namespace telvar::testing {

// A port whose far end is a function of what was written: each Write is answered at once with
// the bytes the responder returns. It records every call and can be told to fail the ways a real
// port does. Events: "open COMn <baud> <data> <parity> <stop> <flow>", "close", "write <bytes
// C-escaped>", "purge rx", "purge tx".
class ScriptedPort : public SerialPort {
public:
    using Responder = std::function<std::string(std::string_view written)>;

    explicit ScriptedPort(EventLog& log) : log_(log) {}

    // A factory that hands out proxies of this port, so the test keeps the port.
    SerialPortFactory Factory();

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    void Write(const char* bytes, std::size_t count) override;
    std::size_t Read(char* buffer, std::size_t count) override;
    std::size_t BytesWaiting() override;
    void PurgeReceive() override;
    void PurgeTransmit() override;
    std::optional<bool> DataSetReady() override { return open_ ? dataSetReady : std::nullopt; }
    LinkTiming Link() const override { return link; }

    Responder responder;
    // What the port says of DSR while open; nothing for a port without modem lines.
    std::optional<bool> dataSetReady;
    // What the port says of its link: a local line unless a test names one.
    LinkTiming link;
    // Bytes waiting to be read; tests may add to them directly.
    std::string received;

    bool failOpen = false;
    // The write with this number (0 = the first) throws this cause.
    std::optional<int> failWriteNumber;
    std::int32_t failWriteCause = kCauseNone;
    // After this many writes the device is gone: every later call that reaches it throws I/O
    // error, BytesWaiting and Read included.
    std::optional<int> hangUpAfterWrites;
    bool bytesWaitingThrows = false;
    std::int32_t bytesWaitingCause = kCauseIoError;  // what BytesWaiting throws then
    bool readThrows = false;
    // Read hands out at most this many bytes per call.
    std::optional<std::size_t> readLimit;

    std::vector<std::string> writes;
    std::vector<COXSerialCommConfig> opens;
    int largestRead = 0;

private:
    bool HungUp() const;
    [[noreturn]] void Throw(std::int32_t cause) const;

    EventLog& log_;
    bool open_ = false;
    std::string portName_;
};

// "\r\n" as the two escapes, other control bytes as \xNN: how tests and the log show bytes.
std::string CEscape(std::string_view bytes);

}  // namespace telvar::testing
