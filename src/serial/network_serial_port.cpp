#include "serial/network_serial_port.h"

#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <utility>

#include "serial/port_deadlines.h"
#include "serial/tcp_round_trip.h"

namespace telvar {
namespace {

using Clock = PortClock;

constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;
// What a server says when it turns a connection away is kept to this much, and shown to the
// user up to kLongestSaid characters, so that the message fits its box.
constexpr std::size_t kLongestGreeting = 80;
constexpr std::size_t kLongestSaid = 30;
// Answers to the server's negotiation that the socket has not taken are kept up to this much: a
// server that keeps asking and never reads would otherwise grow them without end.
constexpr std::size_t kMostUnsentAnswers = std::size_t{64} << 10;

// The printable text of what a server said, on one line.
std::string SaidText(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        const bool printable = std::isprint(static_cast<unsigned char>(byte)) != 0;
        if (printable) {
            text += byte;
        } else if (!text.empty() && text.back() != ' ') {
            text += ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace

NetworkSerialPort::NetworkSerialPort(NetworkAddress address, NetworkConnector connector,
                                     NetworkPortTimes times)
    : address_(std::move(address)), connector_(std::move(connector)), times_(times) {}

NetworkSerialPort::~NetworkSerialPort() {
    Close();
}

bool NetworkSerialPort::Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) {
    Close();
    const std::string portName = failureName_.empty() ? settings.PortName() : failureName_;
    if (failure != nullptr) {
        *failure = COXSerialCommException(kCauseNone, portName);
    }
    settings_ = settings;
    const ServerProblem problem = Connect(settings);
    opening_ = false;
    if (problem.kind != PortFailureKind::kNone) {
        ResetConnection();
        if (failure != nullptr) {
            failure->cause = kCauseCannotOpen;
            failure->detail = Server() + " " + ServerProblemText(problem) + ".";
            failure->kind = problem.kind;
        }
        return false;
    }
    portName_ = portName;
    return true;
}

ServerProblem NetworkSerialPort::Connect(const COXSerialCommConfig& settings) {
    TcpConnection connection = connector_(address_, times_.answer);
    if (connection.fd < 0) {
        return connection.problem;
    }
    fd_ = connection.fd;
    opening_ = true;
    if (address_.protocol == NetworkProtocol::kRawTcp) {
        TakeKernelRoundTrip();
        return WatchForBusyServer();
    }
    client_.emplace();
    return SetLineSettings(settings);
}

ServerProblem NetworkSerialPort::SetLineSettings(const COXSerialCommConfig& settings) {
    const Deadline deadline = Clock::now() + times_.answer;
    toServer_ += client_->Start();
    Wait wait = AwaitServer(
        [this] { return client_->ComPortAccepted() || client_->ComPortRefused(); }, deadline);
    if (wait == Wait::kDone && client_->ComPortRefused()) {
        return {PortFailureKind::kBadSetting,
                "does not speak RFC 2217: name the port " +
                    NetworkAddress{NetworkProtocol::kRawTcp, address_.host, address_.port,
                                   address_.latencyFloor}
                        .Name()};
    }
    if (wait == Wait::kDone) {
        TimeNextRequest();
        toServer_ += client_->RequestLineSettings(settings);
        wait = AwaitServer(
            [this] { return client_->LineSettingsAnswered() || !client_->Refusal().empty(); },
            deadline);
    }
    switch (wait) {
        case Wait::kTimedOut:
            return {PortFailureKind::kNoAnswer, {}, times_.answer};
        case Wait::kClosed:
            return ClosedWhileOpening();
        case Wait::kDone:
            break;
    }
    if (!client_->Refusal().empty()) {
        return {PortFailureKind::kBadSetting, "refused " + client_->Refusal()};
    }
    return {};
}

// A raw TCP server takes a connection without a word; one that serves a single user and is
// busy closes it at once, often after a line of text.
ServerProblem NetworkSerialPort::WatchForBusyServer() {
    const Deadline deadline = Clock::now() + times_.busyWatch;
    return AwaitServer([] { return false; }, deadline) == Wait::kClosed ? ClosedWhileOpening()
                                                                        : ServerProblem{};
}

template <class Done>
NetworkSerialPort::Wait NetworkSerialPort::AwaitServer(Done done, Deadline deadline) {
    for (;;) {
        ReadAvailable();
        if (done()) {
            return Wait::kDone;
        }
        if (hungUp_) {
            TakeWhatIsLeft();
            return Wait::kClosed;
        }
        if (!WaitReadable(deadline)) {
            return Wait::kTimedOut;
        }
    }
}

// Closing at once is how a server that serves one user at a time turns a second one away.
ServerProblem NetworkSerialPort::ClosedWhileOpening() const {
    if (flooded_) {
        return {PortFailureKind::kFlooded};
    }
    std::string said = SaidText(greeting_);
    if (said.size() > kLongestSaid) {
        said = said.substr(0, kLongestSaid - 3) + "...";
    }
    return {PortFailureKind::kBusyServer, std::move(said)};
}

// "The device server 10.1.2.3:4001", or without the address when the port's name is it.
std::string NetworkSerialPort::Server() const {
    const std::string subject = "The device server";
    return failureName_ == address_.Name() ? subject : subject + " " + address_.HostAndPort();
}

void NetworkSerialPort::Close() {
    if (!IsOpen()) {
        return;
    }
    PurgeReceive();
    PurgeTransmit();
    WaitForServerToClose();
    ResetConnection();
}

void NetworkSerialPort::WaitForServerToClose() {
    if (hungUp_ || shutdown(fd_, SHUT_WR) != 0) {
        return;
    }
    const Deadline deadline = Clock::now() + times_.closeWait;
    std::array<char, 4096> chunk{};
    while (WaitReadable(deadline)) {
        const ssize_t got = recv(fd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            return;
        }
    }
}

void NetworkSerialPort::ResetConnection() {
    if (fd_ >= 0) {
        close(std::exchange(fd_, -1));
    }
    client_.reset();
    roundTrip_.Forget();
    received_.clear();
    greeting_.clear();
    toServer_.clear();
    lineErrors_ = {};
    purgeAnswerDue_.reset();
    probeAnswerDue_.reset();
    hungUp_ = false;
    flooded_ = false;
}

void NetworkSerialPort::Write(const char* bytes, std::size_t count) {
    if (!IsOpen() || count == 0) {
        return;
    }
    ReadAvailable();
    ThrowOnLineError();
    TakeKernelRoundTrip();
    writeTime_ = std::chrono::milliseconds(settings_.writeTimeoutMs + count);
    const Deadline deadline = Clock::now() + writeTime_;
    // The server holds the line as hardware flow control would, until it releases it.
    while (client_ && client_->Suspended() && !hungUp_) {
        if (!WaitReadable(deadline)) {
            FailWrite();
        }
        ReadAvailable();
    }
    const std::string_view data(bytes, count);
    std::string out = std::exchange(toServer_, {});
    out += client_ ? client_->EncodeData(data) + Probe() : std::string(data);
    switch (hungUp_ ? Wait::kClosed : SendAll(out, deadline)) {
        case Wait::kClosed:
            FailHungUp();
        case Wait::kTimedOut:
            FailWrite();
        case Wait::kDone:
            return;
    }
}

std::size_t NetworkSerialPort::Read(char* buffer, std::size_t count) {
    if (!IsOpen() || count == 0) {
        return 0;
    }
    ThrowOnLineError();
    AwaitRead(
        count, std::chrono::milliseconds(settings_.readTimeoutMs),
        [this] { return received_.size(); },
        [this](Deadline deadline) { return WaitReadable(deadline); }, [this] { ReadAvailable(); },
        [this] { return hungUp_ || lineErrors_ != LineErrorState{}; });
    const std::size_t taken = std::min(count, received_.size());
    std::copy_n(received_.begin(), taken, buffer);
    received_.erase(0, taken);
    if (taken == 0) {
        ThrowOnLineError();
        if (hungUp_) {
            FailHungUp();
        }
    }
    return taken;
}

std::size_t NetworkSerialPort::BytesWaiting() {
    if (!IsOpen()) {
        return 0;
    }
    ReadAvailable();
    ThrowOnLineError();
    TakeKernelRoundTrip();
    // Bytes that came before the server closed are still handed out; the hang-up shows once
    // they are.
    if (received_.empty() && hungUp_) {
        FailHungUp();
    }
    return received_.size();
}

void NetworkSerialPort::PurgeReceive() {
    if (!IsOpen()) {
        return;
    }
    ReadAvailable();
    received_.clear();
    if (client_) {
        TimeNextRequest();
        toServer_ += client_->PurgeReceive();
        if (!purgeAnswerDue_) {
            purgeAnswerDue_ = Clock::now() + times_.answer;
        }
        SendAnswers();
    }
}

void NetworkSerialPort::PurgeTransmit() {
    if (IsOpen() && client_) {
        toServer_ += client_->PurgeTransmit();
        SendAnswers();
    }
}

void NetworkSerialPort::ConfirmDelivery() {
    if (!IsOpen()) {
        return;
    }
    const Deadline deadline = Clock::now() + times_.answer;
    ReadAvailable();
    Wait wait = Wait::kClosed;
    if (!hungUp_) {
        wait = client_ ? AwaitDeliveryAnswered(deadline) : AwaitAcknowledged(deadline);
    }
    switch (wait) {
        case Wait::kClosed:
            FailHungUp();
        case Wait::kTimedOut:
            FailWith({PortFailureKind::kNoAnswer, {}, times_.answer});
        case Wait::kDone:
            return;
    }
}

NetworkSerialPort::Wait NetworkSerialPort::AwaitDeliveryAnswered(Deadline deadline) {
    TimeNextRequest();
    const Wait sent = SendAll(std::exchange(toServer_, {}) + client_->ConfirmDelivery(), deadline);
    if (sent != Wait::kDone) {
        return sent;
    }
    return AwaitServer([this] { return client_->DeliveryConfirmed(); }, deadline);
}

// The socket's send queue holds the bytes the server's TCP has not acknowledged yet; the kernel
// says nothing when it empties, so it is looked at every few milliseconds.
NetworkSerialPort::Wait NetworkSerialPort::AwaitAcknowledged(Deadline deadline) {
    constexpr int kLookAgainMs = 2;
    for (;;) {
        if (PeerGone()) {
            return Wait::kClosed;
        }
        int unacknowledged = 0;
        if (ioctl(fd_, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0) {
            return Wait::kDone;
        }
        const int left = RemainingMs(deadline);
        if (left == 0) {
            return Wait::kTimedOut;
        }
        pollfd wait{fd_, POLLRDHUP, 0};
        poll(&wait, 1, std::min(left, kLookAgainMs));
    }
}

// Whether the server has closed or reset the connection: what a read shows, or, with the receive
// buffer full, what the connection's state or its poll events say.
bool NetworkSerialPort::PeerGone() {
    ReadAvailable();
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 &&
        info.tcpi_state != TCP_ESTABLISHED) {
        hungUp_ = true;
    }
    pollfd wait{fd_, POLLRDHUP, 0};
    if (poll(&wait, 1, 0) > 0 && (wait.revents & (POLLRDHUP | kHangUpEvents)) != 0) {
        hungUp_ = true;
    }
    return hungUp_;
}

std::string NetworkSerialPort::Notice() const {
    if (!IsOpen() || client_) {
        return {};
    }
    return address_.Name() +
           " is raw TCP: the line settings cannot be set; the device server's own apply.";
}

LinkTiming NetworkSerialPort::Link() const {
    return roundTrip_.Timing(address_.latencyFloor);
}

// Over a link the probe goes out behind the data, in the same piece, and is timed from there; a
// server this close is asked nothing more than the program's own requests.
std::string NetworkSerialPort::Probe() {
    if (Link().IsLocal() || !client_->ProbesAnswered() || client_->AwaitingAnswers()) {
        return {};
    }
    TimeNextRequest();
    probeAnswerDue_ = Clock::now() + times_.answer;
    return client_->ProbeRoundTrip();
}

void NetworkSerialPort::Attend() {
    if (IsOpen()) {
        ReadAvailable();
    }
}

// Called before a request the server will answer is added: its answer is timed unless an
// earlier one is still awaited, whose answer would pass for it.
void NetworkSerialPort::TimeNextRequest() {
    if (!client_->AwaitingAnswers()) {
        roundTrip_.Forget();
        roundTrip_.Sent(Clock::now());
    }
}

// The kernel times the connection from its acknowledgements as the bytes flow.
void NetworkSerialPort::TakeKernelRoundTrip() {
    if (client_) {
        return;
    }
    if (const std::optional<TcpRoundTrip> kernel = KernelRoundTrip(fd_)) {
        roundTrip_.Set(kernel->least, kernel->variation);
    }
}

// Takes in at most a buffer's worth of what the server sent, data or negotiation, so that a
// server that never stops sending leaves the caller to its deadline.
void NetworkSerialPort::ReadAvailable() {
    // An answer that came while nobody looked arrived at some time unknown since the last look.
    constexpr std::chrono::milliseconds kPromptLook{20};
    const Deadline now = Clock::now();
    lookedLate_ = now - lastLook_ > kPromptLook;
    lastLook_ = now;
    const std::size_t limit = ReceiveBufferLimit(settings_.receiveQueueSize);
    std::array<char, 4096> chunk{};
    std::size_t taken = 0;
    while (!hungUp_ && received_.size() < limit && taken < limit) {
        const ssize_t got = recv(fd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (got > 0) {
            taken += static_cast<std::size_t>(got);
            Take(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
            SendAnswers();
        } else if (got == 0) {
            hungUp_ = true;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            hungUp_ = true;  // reset by the server or the network
        }
    }
    SendAnswers();
    ForgetUnansweredPurges();
}

// A busy server says why and closes at once. When it has not read what we sent, its kernel
// answers with a reset, and a send that meets the reset marks the line hung up before the reply
// that came ahead of it was read: the reply is still queued, and it is what the user must see.
void NetworkSerialPort::TakeWhatIsLeft() {
    const std::size_t limit = ReceiveBufferLimit(settings_.receiveQueueSize);
    std::array<char, 4096> chunk{};
    std::size_t taken = 0;
    while (received_.size() < limit && taken < limit) {
        const ssize_t got = recv(fd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        taken += static_cast<std::size_t>(got);
        Take(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
}

// Open ends with both queues purged: what comes while the line is being set up is not the
// modem's answer to anything the program sent. It is not kept either, so that it cannot fill
// the receive buffer and hold the server's answers back with the kernel.
void NetworkSerialPort::Take(std::string_view bytes) {
    std::string said;
    if (client_) {
        const std::size_t answeredBefore = client_->AnswersReceived();
        Rfc2217Client::Received received = client_->Receive(bytes, toServer_);
        if (client_->AnswersReceived() > answeredBefore) {
            if (lookedLate_) {
                roundTrip_.Forget();
            } else {
                roundTrip_.Answered(Clock::now());
            }
        }
        said = received.dropped + received.data;
        // Line states reported while the port opens are about the line before it was set up,
        // as the data that came with them is: neither reaches the first operation.
        const LineErrorState reported = client_->TakeLineErrors();
        if (!opening_) {
            received_ += received.data;
            lineErrors_ |= reported;
        }
    } else {
        said = bytes;
        if (!opening_) {
            received_ += bytes;
        }
    }
    if (opening_) {
        greeting_ += said;
        if (greeting_.size() > kLongestGreeting) {
            greeting_.erase(0, greeting_.size() - kLongestGreeting);
        }
    }
}

bool NetworkSerialPort::WaitReadable(Deadline deadline) {
    const bool readable = PollReadable(fd_, deadline, hungUp_);
    lastLook_ = Clock::now();  // watched all along
    return readable;
}

NetworkSerialPort::Wait NetworkSerialPort::SendAll(std::string_view bytes, Deadline deadline) {
    while (!bytes.empty()) {
        const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            hungUp_ = true;
            return Wait::kClosed;
        }
        pollfd wait{fd_, POLLOUT, 0};
        const int ready = poll(&wait, 1, RemainingMs(deadline));
        if (ready > 0 && (wait.revents & kHangUpEvents) != 0) {
            hungUp_ = true;
            return Wait::kClosed;
        }
        if (ready == 0) {
            return Wait::kTimedOut;
        }
    }
    return Wait::kDone;
}

// Answers are a few bytes; what the socket does not take now goes out before the next write.
void NetworkSerialPort::SendAnswers() {
    while (!toServer_.empty() && !hungUp_) {
        const ssize_t sent =
            send(fd_, toServer_.data(), toServer_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            toServer_.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno != EINTR) {
            hungUp_ = errno != EAGAIN && errno != EWOULDBLOCK;
            break;
        }
    }
    if (toServer_.size() > kMostUnsentAnswers) {
        flooded_ = true;
        hungUp_ = true;  // nothing more is read from or sent to such a server
    }
}

void NetworkSerialPort::ForgetUnansweredPurges() {
    if (client_ && probeAnswerDue_ && Clock::now() >= *probeAnswerDue_) {
        client_->GiveUpOnProbe();
        probeAnswerDue_.reset();
    }
    if (!client_ || !purgeAnswerDue_) {
        return;
    }
    if (!client_->AwaitingPurge()) {
        purgeAnswerDue_.reset();
    } else if (Clock::now() >= *purgeAnswerDue_) {
        client_->GiveUpOnPurges();
        roundTrip_.Forget();
        purgeAnswerDue_.reset();
    }
}

std::int32_t NetworkSerialPort::TakeLineErrorCause() {
    return CauseOf(std::exchange(lineErrors_, {}));
}

void NetworkSerialPort::ThrowOnLineError() {
    if (const std::int32_t cause = TakeLineErrorCause(); cause != kCauseNone) {
        Fail(cause);
    }
}

void NetworkSerialPort::Fail(std::int32_t cause) const {
    throw COXSerialCommException(cause, portName_);
}

void NetworkSerialPort::FailWith(const ServerProblem& problem) const {
    throw COXSerialCommException(kCauseIoError, portName_,
                                 Server() + " " + ServerProblemText(problem) + ".", problem.kind);
}

void NetworkSerialPort::FailHungUp() const {
    FailWith({flooded_ ? PortFailureKind::kFlooded : PortFailureKind::kHangUp});
}

void NetworkSerialPort::FailWrite() {
    const std::int32_t cause = TakeLineErrorCause();
    std::string held;
    if (cause == kCauseNone) {
        held = client_ && client_->Suspended()
                   ? Server() +
                         " suspended sending (RFC 2217 flow control) and did not resume "
                         "within " +
                         SecondsText(writeTime_) + "."
                   : Server() + " did not take the bytes within " + SecondsText(writeTime_) + ".";
    }
    throw COXSerialCommException(cause, portName_, std::move(held), KindOfWriteFailure(cause));
}

}  // namespace telvar
