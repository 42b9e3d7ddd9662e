#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "link/modem_seams.h"
#include "serial/forwarding_port.h"
#include "serial/serial_comm_exception.h"

namespace telvar::testing {

// Noise on the line while the modem answers a command: the first look at the port after the
// occurrence-th write that
// holds the trigger fails with a parity error, as a device server's line-state report makes
// the next call of a network port fail. What the modem sent stays to be read.
class LineNoisePort : public ForwardingPort {
public:
    LineNoisePort(SerialPort& port, std::string trigger, std::shared_ptr<int> left)
        : ForwardingPort(port), trigger_(std::move(trigger)), left_(std::move(left)) {}

    void Write(const char* bytes, std::size_t count) override {
        ForwardingPort::Write(bytes, count);
        if (!trigger_.empty() && std::string_view(bytes, count).find(trigger_) != npos) {
            noisy_ = --*left_ == 0;
        }
    }
    std::size_t BytesWaiting() override {
        if (std::exchange(noisy_, false)) {
            throw COXSerialCommException(kCauseParity, "COM2");
        }
        return ForwardingPort::BytesWaiting();
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;
    std::string trigger_;
    std::shared_ptr<int> left_;  // writes that hold the trigger until the noisy one
    bool noisy_ = false;
};

// Ports that forward to port, with noise after the occurrence-th write that holds the trigger
// (none when the trigger is empty), counted over every port the factory makes.
inline SerialPortFactory LineNoiseFactory(SerialPort& port, std::string trigger,
                                          int occurrence = 1) {
    auto left = std::make_shared<int>(occurrence);
    return [&port, trigger = std::move(trigger), left] {
        return std::make_unique<LineNoisePort>(port, trigger, left);
    };
}

}  // namespace telvar::testing
