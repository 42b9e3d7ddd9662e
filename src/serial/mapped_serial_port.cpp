#include "serial/mapped_serial_port.h"

#include <utility>

namespace telvar {

MappedSerialPort::MappedSerialPort(PortResolver resolver, NetworkConnector connector,
                                   std::vector<std::filesystem::path> uucpLockDirs)
    : resolver_(std::move(resolver)),
      connector_(std::move(connector)),
      uucpLockDirs_(std::move(uucpLockDirs)) {}

MappedSerialPort::~MappedSerialPort() {
    Close();
}

bool MappedSerialPort::Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) {
    Close();
    const std::optional<std::filesystem::path> target =
        resolver_ ? resolver_(settings.portIndex) : std::nullopt;
    const std::string portName = failureName_.empty() ? settings.PortName() : failureName_;
    std::string problem;
    port_ = PortFor(target, portName, problem);
    if (!port_) {
        if (failure != nullptr) {
            *failure = COXSerialCommException(kCauseCannotOpen, portName, std::move(problem),
                                              PortFailureKind::kBadSetting);
        }
        return false;
    }
    return port_->Open(settings, failure);
}

std::unique_ptr<SerialPort> MappedSerialPort::PortFor(
    const std::optional<std::filesystem::path>& target, const std::string& portName,
    std::string& problem) const {
    if (target && HasNetworkScheme(target->string())) {
        ParsedNetworkAddress parsed = ParseNetworkAddress(target->string());
        if (!parsed.address) {
            // Named so in dunmere.ini: a name the user typed was checked before.
            problem = portName + " is " + parsed.problem + ".";
            return nullptr;
        }
        auto port = std::make_unique<NetworkSerialPort>(std::move(*parsed.address), connector_);
        port->NameFailuresBy(failureName_);
        return port;
    }
    // No target: the termios port reports that no device is assigned, as it always has.
    auto port = std::make_unique<TermiosSerialPort>(FixedPort(target.value_or("")), uucpLockDirs_);
    port->NameFailuresBy(failureName_);
    return port;
}

void MappedSerialPort::Close() {
    if (port_) {
        port_->Close();
    }
}

void MappedSerialPort::Write(const char* bytes, std::size_t count) {
    if (port_) {
        port_->Write(bytes, count);
    }
}

std::size_t MappedSerialPort::Read(char* buffer, std::size_t count) {
    return port_ ? port_->Read(buffer, count) : 0;
}

std::size_t MappedSerialPort::BytesWaiting() {
    return port_ ? port_->BytesWaiting() : 0;
}

void MappedSerialPort::PurgeReceive() {
    if (port_) {
        port_->PurgeReceive();
    }
}

void MappedSerialPort::PurgeTransmit() {
    if (port_) {
        port_->PurgeTransmit();
    }
}

void MappedSerialPort::ConfirmDelivery() {
    if (port_) {
        port_->ConfirmDelivery();
    }
}

LinkTiming MappedSerialPort::Link() const {
    return port_ ? port_->Link() : LinkTiming{};
}

void MappedSerialPort::Attend() {
    if (port_) {
        port_->Attend();
    }
}

std::string MappedSerialPort::Notice() const {
    return port_ ? port_->Notice() : std::string();
}

PortResolver FixedPort(std::filesystem::path target) {
    return [target = std::move(target)](int) -> std::optional<std::filesystem::path> {
        if (target.empty()) {
            return std::nullopt;
        }
        return target;
    };
}

}  // namespace telvar
