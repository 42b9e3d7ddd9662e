#include "serial/termios_serial_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>

#include "serial/port_deadlines.h"
#include "serial/termios_custom_baud.h"
#include "serial/termios_line_settings.h"
#include "serial/termios_open_failure.h"
#include "serial/termios_uucp_lock.h"

namespace telvar {
namespace {

using Clock = PortClock;

// Major numbers of the pseudo-terminal slaves (/dev/pts/*).
constexpr unsigned kFirstPtySlaveMajor = 136;
constexpr unsigned kLastPtySlaveMajor = 143;

constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;

// Closes a descriptor unless it is handed on.
class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    ~FdGuard() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::optional<ErrorCounters> ReadCounters(int fd) {
    serial_icounter_struct counts{};
    if (ioctl(fd, TIOCGICOUNT, &counts) != 0) {
        return std::nullopt;  // a pty or a driver without counters
    }
    auto count = [](int value) { return static_cast<std::uint32_t>(value); };
    return ErrorCounters{count(counts.parity), count(counts.frame), count(counts.brk),
                         count(counts.overrun), count(counts.buf_overrun)};
}

bool IsPseudoTerminal(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return false;
    }
    const unsigned deviceMajor = major(info.st_rdev);
    return deviceMajor >= kFirstPtySlaveMajor && deviceMajor <= kLastPtySlaveMajor;
}

// Raised and kept up for every kind of flow control: with hardware flow control the driver
// drives RTS itself, and DTR has no handshake on Linux.
std::string RaiseModemLines(int fd) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(fd, TIOCMBIS, &lines) == 0 || errno == ENOTTY || errno == EINVAL) {
        return {};  // a pty has no modem lines to raise
    }
    return std::string("Cannot raise DTR and RTS: ") + std::strerror(errno) + ".";
}

}  // namespace

TermiosSerialPort::TermiosSerialPort(PortResolver resolver,
                                     std::vector<std::filesystem::path> uucpLockDirs,
                                     ConsoleSources consoles)
    : resolver_(std::move(resolver)),
      uucpLockDirs_(std::move(uucpLockDirs)),
      consoles_(std::move(consoles)) {}

TermiosSerialPort::~TermiosSerialPort() {
    Close();
}

std::vector<std::filesystem::path> TermiosSerialPort::DefaultUucpLockDirs() {
    return {std::begin(kUucpLockDirs), std::end(kUucpLockDirs)};
}

bool TermiosSerialPort::Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) {
    Close();
    const std::string portName = failureName_.empty() ? settings.PortName() : failureName_;
    if (failure != nullptr) {
        *failure = COXSerialCommException(kCauseNone, portName);
    }
    const std::optional<std::filesystem::path> device =
        resolver_ ? resolver_(settings.portIndex) : std::nullopt;
    OpenProblem problem =
        device ? OpenDevice(*device, settings, portName) : NoDevice(portName, settings.portIndex);
    if (problem.kind != PortFailureKind::kNone) {
        if (failure != nullptr) {
            failure->cause = kCauseCannotOpen;
            failure->detail = std::move(problem.detail);
            failure->kind = problem.kind;
        }
        return false;
    }
    portName_ = portName;
    settings_ = settings;
    return true;
}

OpenProblem TermiosSerialPort::OpenDevice(const std::filesystem::path& device,
                                          const COXSerialCommConfig& settings,
                                          std::string_view portName) {
    termios check{};
    if (std::string why = ApplyLineSettings(check, settings); !why.empty()) {
        return {PortFailureKind::kBadSetting, std::move(why)};
    }
    if (const std::optional<std::string> role = ConsoleRole(device, consoles_)) {
        return {PortFailureKind::kOther,
                device.string() + " is " + *role + ", not a modem's line: it is not opened."};
    }
    const UucpLockState lock = UucpLockOn(device, uucpLockDirs_);
    if (lock.kind == UucpLockState::Kind::kHeld) {
        return DeviceBusy(device);
    }
    if (lock.kind == UucpLockState::Kind::kNotAFile) {
        return {PortFailureKind::kOther, lock.lock.string() +
                                             " is not a lock file: whether another program uses " +
                                             device.string() + " cannot be told."};
    }
    FdGuard fd(open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        const bool denied = error == EACCES || error == EPERM;
        return {OpenFailureKind(error),
                OpenFailureDetail(portName, device, error, denied ? OwningGroup(device) : "")};
    }
    if (!isatty(fd.Get())) {
        return {PortFailureKind::kOther, device.string() + " is not a serial device."};
    }
    // TIOCEXCL alone does not stop a second opener with root's rights; the lock does, for
    // every program that takes it (as this one does).
    if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || ioctl(fd.Get(), TIOCEXCL) != 0) {
        return DeviceBusy(device);
    }
    if (std::string why = Configure(fd.Get(), settings, IsPseudoTerminal(fd.Get())); !why.empty()) {
        return {PortFailureKind::kBadSetting, std::move(why)};
    }
    if (std::string why = RaiseModemLines(fd.Get()); !why.empty()) {
        return {PortFailureKind::kOther, std::move(why)};
    }
    counters_ = ReadCounters(fd.Get());
    tcflush(fd.Get(), TCIFLUSH);
    tcflush(fd.Get(), TCOFLUSH);
    fd_ = fd.Release();
    received_.clear();
    marks_.Reset();
    pendingMarks_ = {};
    hungUp_ = false;
    return {};
}

std::string TermiosSerialPort::Configure(int fd, const COXSerialCommConfig& settings,
                                         bool pseudoTerminal) {
    termios wanted{};
    if (tcgetattr(fd, &wanted) != 0) {
        return std::string("Cannot read the line settings: ") + std::strerror(errno) + ".";
    }
    ApplyLineSettings(wanted, settings);
    if (tcsetattr(fd, TCSANOW, &wanted) != 0) {
        return std::string("Cannot set the line settings: ") + std::strerror(errno) + ".";
    }
    const std::string unsupportedRate =
        "The device does not support " + std::to_string(settings.baudRate) + " bit/s.";
    if (LookupBaud(settings.baudRate)->needsTermios2 && !SetTermios2Baud(fd, settings.baudRate)) {
        return unsupportedRate;
    }
    // Drivers take what they can of a tcsetattr and report success, so only reading the
    // settings back shows what the line really does.
    termios actual{};
    if (tcgetattr(fd, &actual) != 0) {
        return std::string("Cannot read the line settings: ") + std::strerror(errno) + ".";
    }
    if (std::string setting = LineSettingsMismatch(wanted, actual, pseudoTerminal);
        !setting.empty()) {
        return "The device does not support the requested " + setting + ".";
    }
    const std::optional<std::uint32_t> rate = ReadTermios2Baud(fd);
    if (!rate || !BaudMatches(settings.baudRate, *rate)) {
        return unsupportedRate;
    }
    return {};
}

void TermiosSerialPort::Close() {
    if (!IsOpen()) {
        return;
    }
    PurgeReceive();
    PurgeTransmit();
    // A pty's exclusive flag outlives this descriptor while the master side stays open.
    ioctl(fd_, TIOCNXCL);
    close(std::exchange(fd_, -1));  // releases the lock too
    received_.clear();
    marks_.Reset();
    pendingMarks_ = {};
    counters_.reset();
    hungUp_ = false;
}

void TermiosSerialPort::Write(const char* bytes, std::size_t count) {
    if (!IsOpen() || count == 0) {
        return;
    }
    // A line error stops writes as it stops reads, until the error state has been read; the
    // failure that reports it reads it.
    ReadAvailable();
    ThrowOnLineError();
    writeTime_ = std::chrono::milliseconds(settings_.writeTimeoutMs + count);
    const Deadline deadline = Clock::now() + writeTime_;
    std::size_t sent = 0;
    while (sent < count) {
        if (!WaitWritable(deadline)) {
            FailWrite();
        }
        const ssize_t written = write(fd_, bytes + sent, count - sent);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            hungUp_ = true;
            Fail(kCauseIoError);
        }
    }
    WaitForTransmitted(deadline);
}

std::size_t TermiosSerialPort::Read(char* buffer, std::size_t count) {
    if (!IsOpen() || count == 0) {
        return 0;
    }
    ThrowOnLineError();
    AwaitRead(
        count, std::chrono::milliseconds(settings_.readTimeoutMs),
        [this] { return received_.size(); },
        [this](Deadline deadline) { return WaitReadable(deadline); }, [this] { ReadAvailable(); },
        [this] { return hungUp_ || pendingMarks_ != MarkedErrors{}; });
    const std::size_t taken = TakeReceived(buffer, count);
    if (taken == 0) {
        // Nothing to hand out: an error that ended the wait is reported now.
        ThrowOnLineError();
        if (hungUp_) {
            Fail(kCauseIoError);
        }
    }
    return taken;
}

std::size_t TermiosSerialPort::BytesWaiting() {
    if (!IsOpen()) {
        return 0;
    }
    ReadAvailable();
    ThrowOnLineError();
    // Bytes that came before a hang-up are still handed out; the hang-up shows once they are.
    if (received_.empty() && hungUp_) {
        Fail(kCauseIoError);
    }
    return received_.size();
}

// A pseudo-terminal, and a driver without modem lines, refuse TIOCMGET.
std::optional<bool> TermiosSerialPort::DataSetReady() {
    int lines = 0;
    if (fd_ < 0 || ::ioctl(fd_, TIOCMGET, &lines) != 0) {
        return std::nullopt;
    }
    return (lines & TIOCM_DSR) != 0;
}

void TermiosSerialPort::PurgeReceive() {
    if (!IsOpen()) {
        return;
    }
    tcflush(fd_, TCIFLUSH);
    received_.clear();
    marks_.Reset();
}

void TermiosSerialPort::PurgeTransmit() {
    if (IsOpen()) {
        tcflush(fd_, TCOFLUSH);
    }
}

void TermiosSerialPort::ReadAvailable() {
    const std::size_t limit = ReceiveBufferLimit(settings_.receiveQueueSize);
    std::array<char, 4096> chunk{};
    while (!hungUp_ && received_.size() < limit) {
        const ssize_t got =
            read(fd_, chunk.data(), std::min(chunk.size(), limit - received_.size()));
        if (got > 0) {
            pendingMarks_ |= marks_.Decode(
                std::string_view(chunk.data(), static_cast<std::size_t>(got)), received_);
        } else if (got == 0) {
            hungUp_ = true;  // a terminal reads end of file only after a hang-up
        } else if (errno == EAGAIN) {
            break;
        } else if (errno != EINTR) {
            hungUp_ = true;  // EIO: the other end hung up or the device went away
        }
    }
}

bool TermiosSerialPort::WaitReadable(Deadline deadline) {
    return PollReadable(fd_, deadline, hungUp_);
}

bool TermiosSerialPort::WaitWritable(Deadline deadline) {
    for (;;) {
        pollfd wait{fd_, POLLOUT, 0};
        const int ready = poll(&wait, 1, RemainingMs(deadline));
        if (ready > 0) {
            if ((wait.revents & kHangUpEvents) != 0) {
                hungUp_ = true;
                Fail(kCauseIoError);
            }
            return true;
        }
        if (ready == 0 && RemainingMs(deadline) == 0) {
            return false;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

// The bytes are written when the driver has sent them, not when they are queued: flow control
// may hold them there. tcdrain would wait without a limit, so the output queue is watched
// against the write's deadline instead, sleeping about as long as the queue needs to drain.
void TermiosSerialPort::WaitForTransmitted(Deadline deadline) {
    for (;;) {
        int queued = 0;
        if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 0) {
            return;
        }
        const int left = RemainingMs(deadline);
        if (left == 0) {
            FailWrite();
        }
        constexpr int kLongestNap = 50;
        const auto drain = WireTime(static_cast<std::size_t>(queued)).count();
        const int nap = std::clamp<int>(static_cast<int>(std::min<long long>(drain, left)), 1,
                                        std::min(left, kLongestNap));
        pollfd watch{fd_, 0, 0};
        if (poll(&watch, 1, nap) > 0 && (watch.revents & kHangUpEvents) != 0) {
            hungUp_ = true;
            Fail(kCauseIoError);
        }
    }
}

std::chrono::milliseconds TermiosSerialPort::WireTime(std::size_t count) const {
    const std::uint64_t bitsPerCharacter = 1u + settings_.dataBits +
                                           (settings_.parity == kParityNone ? 0u : 1u) +
                                           (settings_.stopBits == kTwoStopBits ? 2u : 1u);
    const std::uint64_t rate = std::max<std::uint32_t>(settings_.baudRate, 1);
    return std::chrono::milliseconds((count * bitsPerCharacter * 1000 + rate - 1) / rate);
}

std::int32_t TermiosSerialPort::TakeLineErrorCause() {
    const std::optional<ErrorCounters> now = ReadCounters(fd_);
    const LineErrorState state = CombineLineErrors(pendingMarks_, counters_, now);
    counters_ = now;
    pendingMarks_ = {};
    return CauseOf(state);
}

void TermiosSerialPort::ThrowOnLineError() {
    if (const std::int32_t cause = TakeLineErrorCause(); cause != kCauseNone) {
        Fail(cause);
    }
}

void TermiosSerialPort::Fail(std::int32_t cause) const {
    throw COXSerialCommException(cause, portName_);
}

// Bytes still queued would reach the modem later as the tail of a command it never got
// whole, so they are dropped before the failure is reported.
void TermiosSerialPort::FailWrite() {
    tcflush(fd_, TCOFLUSH);
    const std::int32_t cause = TakeLineErrorCause();
    throw COXSerialCommException(
        cause, portName_,
        cause == kCauseNone ? HeldWriteText(settings_.flowControl, writeTime_) : std::string(),
        KindOfWriteFailure(cause));
}

std::size_t TermiosSerialPort::TakeReceived(char* buffer, std::size_t count) {
    const std::size_t taken = std::min(count, received_.size());
    std::copy_n(received_.begin(), taken, buffer);
    received_.erase(0, taken);
    return taken;
}

}  // namespace telvar
