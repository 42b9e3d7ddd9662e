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
    // A COM number's path comes from dunmere.ini, where a relative one ("COM2") would be taken
    // against whatever folder the program runs in.
    if (target && target->is_relative()) {
        problem = RelativePathProblem(portName, *target);
        return nullptr;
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

std::optional<bool> MappedSerialPort::DataSetReady() {
    return port_ ? port_->DataSetReady() : std::nullopt;
}

void MappedSerialPort::Attend() {
    if (port_) {
        port_->Attend();
    }
}

std::string MappedSerialPort::Notice() const {
    return port_ ? port_->Notice() : std::string();
}

std::string RelativePathProblem(std::string_view portName, const std::filesystem::path& target) {
    return std::string(portName) + " is set to '" + target.string() +
           "', which is neither a device's absolute path nor a device server's address "
           "(rfc2217://HOST:PORT).";
}

PortResolver FixedPort(std::filesystem::path target) {
    if (!target.empty() && !HasNetworkScheme(target.string())) {
        std::error_code ignored;
        target = std::filesystem::absolute(target, ignored);
    }
    return [target = std::move(target)](int) -> std::optional<std::filesystem::path> {
        if (target.empty()) {
            return std::nullopt;
        }
        return target;
    };
}

}  // namespace telvar
