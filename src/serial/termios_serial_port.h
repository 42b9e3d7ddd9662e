#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "serial/com_port_map.h"
#include "serial/serial_port.h"
#include "serial/system_console.h"
#include "serial/termios_error_marks.h"
#include "serial/termios_line_errors.h"
#include "serial/termios_open_failure.h"

namespace telvar {

// A serial port over POSIX termios. "COMn" resolves to a device path through the resolver;
// failures keep naming the port "COMn".
//
// The port is opened non-blocking and every wait is a poll against a deadline, so no call
// blocks longer than the record's time-outs allow. The system console and the program's own
// terminal are never opened: a modem's commands there would reach the user or the kernel's log.
// Received bytes go through the PARMRK decoder into an internal buffer, which is why BytesWaiting
// can count data bytes only.
class TermiosSerialPort : public SerialPort {
public:
    explicit TermiosSerialPort(
        PortResolver resolver,
        std::vector<std::filesystem::path> uucpLockDirs = DefaultUucpLockDirs(),
        ConsoleSources consoles = SystemConsoleSources());
    ~TermiosSerialPort() override;
    TermiosSerialPort(const TermiosSerialPort&) = delete;
    TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }
    std::optional<bool> DataSetReady() override;

    void Write(const char* bytes, std::size_t count) override;
    std::size_t Read(char* buffer, std::size_t count) override;
    std::size_t BytesWaiting() override;
    void PurgeReceive() override;
    void PurgeTransmit() override;

    // Names the port in failures by name rather than the record's "COMn": for a device the user
    // named by its path, which "COMn" would misname. Empty keeps "COMn".
    void NameFailuresBy(std::string name) { failureName_ = std::move(name); }

    // The open device's file descriptor, -1 while closed.
    int NativeHandle() const { return fd_; }

    static std::vector<std::filesystem::path> DefaultUucpLockDirs();

private:
    using Deadline = std::chrono::steady_clock::time_point;

    OpenProblem OpenDevice(const std::filesystem::path& device, const COXSerialCommConfig& settings,
                           std::string_view portName);
    std::string Configure(int fd, const COXSerialCommConfig& settings, bool pseudoTerminal);
    void ReadAvailable();
    bool WaitReadable(Deadline deadline);
    bool WaitWritable(Deadline deadline);
    void WaitForTransmitted(Deadline deadline);
    std::int32_t TakeLineErrorCause();
    void ThrowOnLineError();
    [[noreturn]] void Fail(std::int32_t cause) const;
    [[noreturn]] void FailWrite();
    std::size_t TakeReceived(char* buffer, std::size_t count);
    // How long count characters take on the line at the open rate.
    std::chrono::milliseconds WireTime(std::size_t count) const;

    PortResolver resolver_;
    std::vector<std::filesystem::path> uucpLockDirs_;
    ConsoleSources consoles_;
    std::string failureName_;

    int fd_ = -1;
    std::string portName_;
    COXSerialCommConfig settings_;
    std::string received_;                    // decoded data bytes not yet handed out
    std::chrono::milliseconds writeTime_{0};  // how long the last write may take
    TermiosErrorMarks marks_;
    MarkedErrors pendingMarks_;
    std::optional<ErrorCounters> counters_;
    bool hungUp_ = false;
};

}  // namespace telvar
