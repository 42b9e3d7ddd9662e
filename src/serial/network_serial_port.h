#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "serial/network_address.h"
#include "serial/rfc2217_client.h"
#include "serial/round_trip_estimate.h"
#include "serial/serial_port.h"
#include "serial/server_problem.h"
#include "serial/tcp_connector.h"
#include "serial/termios_line_errors.h"

namespace telvar {

// How long a network port waits for its server; tests shorten them.
struct NetworkPortTimes {
    // For the connection, and again for the server's answers to the line settings.
    std::chrono::milliseconds answer{5000};
    // How long a new raw TCP connection is watched for the server closing it at once, which is
    // all a busy one-user server can say over raw TCP.
    std::chrono::milliseconds busyWatch{50};
    // How long Close waits for the server to end its side, so that an Open right after it (the
    // write does one to change the baud rate) finds a one-user server free again.
    std::chrono::milliseconds closeWait{500};
};

// A serial port on a serial device server, behind the same interface and with the same
// deadlines as the termios port: RFC 2217 sets the line settings, DTR and RTS on the server's
// port and reports its line errors; raw TCP carries the bytes alone.
//
// Open fails (cause 1) when the server cannot be reached, does not answer within the answer
// time, closes the connection while the port opens (a one-user server in use) or refuses a
// setting; a connection the server closes later is a hang-up (cause 13), as a device that goes
// away is. Every such failure names the server, unless the port's own name already does: the
// message must fit the 256 characters the open failure's box takes.
class NetworkSerialPort : public SerialPort {
public:
    explicit NetworkSerialPort(NetworkAddress address, NetworkConnector connector = TcpConnector(),
                               NetworkPortTimes times = {});
    ~NetworkSerialPort() override;
    NetworkSerialPort(const NetworkSerialPort&) = delete;
    NetworkSerialPort& operator=(const NetworkSerialPort&) = delete;

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }

    void Write(const char* bytes, std::size_t count) override;
    std::size_t Read(char* buffer, std::size_t count) override;
    std::size_t BytesWaiting() override;
    void PurgeReceive() override;
    void PurgeTransmit() override;
    // Over RFC 2217, a round trip through the server: a request it answers only after it has
    // read everything sent before it. Over raw TCP, which has nothing to ask, the server's TCP
    // acknowledging every byte while the connection stays open. A connection closed meanwhile is
    // a hang-up; no confirmation within the answer time is no answer.
    void ConfirmDelivery() override;
    std::string Notice() const override;
    // Over RFC 2217, the answers the server owes (the line settings, the purges, the delivery
    // confirmation and, over a link, a question that changes nothing sent with each write)
    // timed one at a time; over raw TCP, the kernel's own figure for the
    // connection. Never less than the floor the address names.
    LinkTiming Link() const override;
    void Attend() override;

    // Names the port in failures by name rather than the record's "COMn"; empty keeps "COMn".
    void NameFailuresBy(std::string name) { failureName_ = std::move(name); }

private:
    using Deadline = std::chrono::steady_clock::time_point;
    enum class Wait { kDone, kTimedOut, kClosed };

    ServerProblem Connect(const COXSerialCommConfig& settings);
    ServerProblem SetLineSettings(const COXSerialCommConfig& settings);
    ServerProblem WatchForBusyServer();
    template <class Done>
    Wait AwaitServer(Done done, Deadline deadline);
    ServerProblem ClosedWhileOpening() const;
    std::string Server() const;

    void TimeNextRequest();
    std::string Probe();
    void TakeKernelRoundTrip();
    void ReadAvailable();
    void Take(std::string_view bytes);
    void TakeWhatIsLeft();
    bool WaitReadable(Deadline deadline);
    Wait SendAll(std::string_view bytes, Deadline deadline);
    void SendAnswers();
    void ForgetUnansweredPurges();
    void ThrowOnLineError();
    std::int32_t TakeLineErrorCause();
    Wait AwaitDeliveryAnswered(Deadline deadline);
    Wait AwaitAcknowledged(Deadline deadline);
    bool PeerGone();
    [[noreturn]] void Fail(std::int32_t cause) const;
    [[noreturn]] void FailWith(const ServerProblem& problem) const;
    [[noreturn]] void FailHungUp() const;
    [[noreturn]] void FailWrite();
    void WaitForServerToClose();
    void ResetConnection();

    NetworkAddress address_;
    NetworkConnector connector_;
    NetworkPortTimes times_;
    std::string failureName_;

    int fd_ = -1;
    std::string portName_;
    COXSerialCommConfig settings_;
    std::optional<Rfc2217Client> client_;  // empty for raw TCP
    bool opening_ = false;
    std::string received_;                    // data bytes not yet handed out
    std::string greeting_;                    // what the server said while the port opened
    std::string toServer_;                    // answers not sent yet
    std::chrono::milliseconds writeTime_{0};  // how long the last write may take
    LineErrorState lineErrors_;
    std::optional<Deadline> purgeAnswerDue_;
    std::optional<Deadline> probeAnswerDue_;
    bool hungUp_ = false;
    RoundTripEstimate roundTrip_;  // kept across a reopen: the link stays the same
    // When the port last looked at the connection (or watched it until now), and whether what
    // it is taking in now may have waited unseen since then, too long to be timed.
    Deadline lastLook_{};
    bool lookedLate_ = false;
    bool flooded_ = false;  // the server sent more negotiation than its answers could wait for
};

}  // namespace telvar
