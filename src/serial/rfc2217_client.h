#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "serial/com_port_control.h"
#include "serial/serial_comm_config.h"
#include "serial/telnet_negotiation.h"
#include "serial/telnet_session.h"
#include "serial/termios_line_errors.h"

namespace telvar {

// The client side of a telnet connection to a device server's serial port (RFC 2217): option
// negotiation, line settings and the server's answers to them, purges, line-state reports and
// the server's own flow control. It turns bytes into bytes; the network port moves them.
//
// A server answers its commands in order, and may leave some unanswered (ser2net in front of a
// pseudo-terminal does not confirm DTR, RTS or "no flow control"). The line settings are
// therefore followed by a purge of both of the server's buffers: its answer shows that every
// answer the server was going to give to the settings has come. Purges are told apart by what
// they purge, so that one left unanswered does not stand for another.
class Rfc2217Client {
public:
    // What the server sent, split: the data for the program, and the data a purge dropped.
    struct Received {
        std::string data;
        std::string dropped;
    };

    // What goes out when the connection is made.
    std::string Start();
    // The line settings, the line-state mask and the purge that closes them.
    std::string RequestLineSettings(const COXSerialCommConfig& settings);

    // Takes the server's bytes; what is due to the server in answer is appended to toServer.
    Received Receive(std::string_view bytes, std::string& toServer);

    bool ComPortAccepted() const { return negotiation_.ComPortAccepted(); }
    bool ComPortRefused() const { return negotiation_.ComPortRefused(); }
    bool LineSettingsAnswered() const { return settingsAnswered_; }
    // The first setting the server refused, described; empty when it refused none.
    const std::string& Refusal() const { return refusal_; }

    std::string EncodeData(std::string_view data) { return session_.EncodeData(data); }
    // Asks the server to drop what its serial port has received and not passed on yet. The data
    // already on its way from the server is dropped here until the server's answer comes, so
    // nothing received before the purge reaches the program after it.
    std::string PurgeReceive();
    // Asks the server to drop what it has not sent to its serial port yet.
    std::string PurgeTransmit();
    // A request the server must answer once it has taken everything sent before it: a purge of
    // what its serial port has received, which leaves what the program sent alone. Its answer,
    // in order after everything else, shows that the connection is alive end to end and that the
    // server has read every byte before it.
    std::string ConfirmDelivery();
    bool DeliveryConfirmed() const;

    // A question the server answers at once and that changes nothing (what baud rate its port
    // runs at), sent with the data so that every write times the link. Only while no other
    // request awaits its answer, which would pass for this one's.
    std::string ProbeRoundTrip();
    // The server left the probe unanswered: it is forgotten, and no more are sent.
    void GiveUpOnProbe();
    bool ProbesAnswered() const { return probesAnswered_; }

    // Whether a request still awaits its answer: a new one sent now may have its answer timed
    // only when none does.
    bool AwaitingAnswers() const { return !unanswered_.empty() || !purges_.empty(); }
    // How many of its requests the server has answered since the connection began.
    std::size_t AnswersReceived() const { return answers_; }

    // A purge whose answer is still awaited, during which received data is dropped.
    bool AwaitingPurge() const { return !purges_.empty(); }
    // Stops waiting for the answers of the purges sent: a server that leaves one unanswered
    // must not have everything after it dropped. A delivery still to be confirmed stays awaited:
    // only its answer confirms it.
    void GiveUpOnPurges();

    // The line errors the server reported since the last call.
    LineErrorState TakeLineErrors();
    // The server asked the client to hold its data (FLOWCONTROL-SUSPEND) and has not released
    // it yet.
    bool Suspended() const { return suspended_; }

private:
    enum class PurgeRole { kPlain, kEndsLineSettings, kConfirmsDelivery };
    struct Purge {
        std::uint8_t which;  // com_port::kPurgeReceive, kPurgeTransmit or kPurgeBoth
        PurgeRole role;
    };

    std::string RequestPurge(std::uint8_t which, PurgeRole role);
    void OnComPortMessage(std::string_view payload);
    void OnAnswer(const ComPortAnswer& answer);
    void OnPurgeAnswered(std::uint32_t which);
    bool DroppingData() const;

    TelnetSession session_;
    TelnetNegotiation negotiation_{true};
    std::deque<ComPortRequest> unanswered_;
    std::deque<Purge> purges_;
    bool settingsAnswered_ = false;
    std::string refusal_;
    LineErrorState lineErrors_;
    bool suspended_ = false;
    std::size_t answers_ = 0;
    bool probesAnswered_ = true;
};

}  // namespace telvar
