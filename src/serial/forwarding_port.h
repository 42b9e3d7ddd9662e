#pragma once

#include "serial/serial_port.h"

namespace telvar {

// Forwards every call to a port that outlives it, so that an operation can open and close "its"
// port while the port itself stays with whoever made it.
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
    void ConfirmDelivery() override { port_.ConfirmDelivery(); }
    std::string Notice() const override { return port_.Notice(); }
    LinkTiming Link() const override { return port_.Link(); }
    void Attend() override { port_.Attend(); }
    std::optional<bool> DataSetReady() override { return port_.DataSetReady(); }

private:
    SerialPort& port_;
};

}  // namespace telvar
