#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "serial/com_port_map.h"
#include "serial/network_serial_port.h"
#include "serial/serial_port.h"
#include "serial/termios_serial_port.h"

namespace telvar {

// The port a COM number stands for, whatever it is: the resolver names a device path, opened as
// a termios port, or a device server's port ("rfc2217://10.1.2.3:4001" in dunmere.ini's
// [Serial Ports]), opened as a network port. Which one is decided afresh at every Open, so that
// an edited dunmere.ini counts from the next operation on; the rest of the program never knows
// which it talks to.
class MappedSerialPort : public SerialPort {
public:
    explicit MappedSerialPort(
        PortResolver resolver, NetworkConnector connector = TcpConnector(),
        std::vector<std::filesystem::path> uucpLockDirs = TermiosSerialPort::DefaultUucpLockDirs());
    ~MappedSerialPort() override;
    MappedSerialPort(const MappedSerialPort&) = delete;
    MappedSerialPort& operator=(const MappedSerialPort&) = delete;

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override;
    void Close() override;
    bool IsOpen() const override { return port_ && port_->IsOpen(); }
    void Write(const char* bytes, std::size_t count) override;
    std::size_t Read(char* buffer, std::size_t count) override;
    std::size_t BytesWaiting() override;
    void PurgeReceive() override;
    void PurgeTransmit() override;
    void ConfirmDelivery() override;
    std::string Notice() const override;
    LinkTiming Link() const override;
    void Attend() override;
    std::optional<bool> DataSetReady() override;

    // Names the port in failures by name rather than the record's "COMn"; empty keeps "COMn".
    void NameFailuresBy(std::string name) { failureName_ = std::move(name); }

private:
    std::unique_ptr<SerialPort> PortFor(const std::optional<std::filesystem::path>& target,
                                        const std::string& portName, std::string& problem) const;

    PortResolver resolver_;
    NetworkConnector connector_;
    std::vector<std::filesystem::path> uucpLockDirs_;
    std::string failureName_;
    std::unique_ptr<SerialPort> port_;
};

// Why a COM number whose path is relative names no port: it would be taken against whatever
// folder the program runs in.
std::string RelativePathProblem(std::string_view portName, const std::filesystem::path& target);

// A resolver that names target for every COM number: a port the user named directly. A relative
// path is taken against the current folder now, when the user names it.
PortResolver FixedPort(std::filesystem::path target);

}  // namespace telvar
