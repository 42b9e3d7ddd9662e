#pragma once

#include "link/modem_seams.h"
#include "serial/serial_port.h"

namespace telvar::testing {

// Forwards every call to a port the test keeps, so an operation can own "its" port while the
// test inspects the real one afterwards.
class ForwardingPort : public SerialPort {
public:
    explicit ForwardingPort(SerialPort& port) : port_(port) {}
    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override {
        return port_.Open(settings, failure);
    }
    void Close() override { port_.Close(); }
    bool IsOpen() const override { return port_.IsOpen(); }
    void Write(const char* bytes, std::size_t count) override { port_.Write(bytes, count); }
    std::size_t Read(char* buffer, std::size_t count) override { return port_.Read(buffer, count); }
    std::size_t BytesWaiting() override { return port_.BytesWaiting(); }
    void PurgeReceive() override { port_.PurgeReceive(); }
    void PurgeTransmit() override { port_.PurgeTransmit(); }

private:
    SerialPort& port_;
};

// A factory whose every port forwards to port.
inline SerialPortFactory ForwardingFactory(SerialPort& port) {
    return [&port] { return std::make_unique<ForwardingPort>(port); };
}

}  // namespace telvar::testing
