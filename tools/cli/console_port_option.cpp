#include "console_port_option.h"

#include "config/dunmere_ini.h"
#include "link/com_port_map.h"
#include "link/termios_serial_port.h"

namespace telvar::cli {
namespace {

// A termios port on one device whose failures name the device rather than the record's "COMn",
// which would point the user at the wrong port.
class DevicePort : public SerialPort {
public:
    explicit DevicePort(std::filesystem::path device)
        : device_(std::move(device)), port_([d = device_](int) { return d; }) {}

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override {
        const bool opened = port_.Open(settings, failure);
        if (failure != nullptr) {
            failure->portName = device_.string();
        }
        return opened;
    }
    void Close() override { port_.Close(); }
    bool IsOpen() const override { return port_.IsOpen(); }
    void Write(const char* bytes, std::size_t count) override {
        Renamed([&] { port_.Write(bytes, count); });
    }
    std::size_t Read(char* buffer, std::size_t count) override {
        std::size_t got = 0;
        Renamed([&] { got = port_.Read(buffer, count); });
        return got;
    }
    std::size_t BytesWaiting() override {
        std::size_t waiting = 0;
        Renamed([&] { waiting = port_.BytesWaiting(); });
        return waiting;
    }
    void PurgeReceive() override { port_.PurgeReceive(); }
    void PurgeTransmit() override { port_.PurgeTransmit(); }

private:
    template <class Call>
    void Renamed(Call call) {
        try {
            call();
        } catch (COXSerialCommException& failure) {
            failure.portName = device_.string();
            throw;
        }
    }

    std::filesystem::path device_;
    TermiosSerialPort port_;
};

}  // namespace

std::optional<PortOption> ParsePortOption(std::string_view value) {
    if (value.size() == 4 && (value[0] == 'C' || value[0] == 'c') &&
        (value[1] == 'O' || value[1] == 'o') && (value[2] == 'M' || value[2] == 'm') &&
        value[3] >= '1' && value[3] <= '9') {
        return PortOption{value[3] - '1', {}};
    }
    if (value.find('/') != std::string_view::npos) {
        return PortOption{std::nullopt, std::filesystem::path(value)};
    }
    return std::nullopt;
}

SerialPortFactory ConsolePortFactory(const std::optional<PortOption>& option) {
    if (option && !option->comIndex) {
        return [device = option->device] { return std::make_unique<DevicePort>(device); };
    }
    return [] { return std::make_unique<TermiosSerialPort>(SystemPortResolver(FindDunmereIni)); };
}

}  // namespace telvar::cli
