#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct telnet_t;
union telnet_event_t;

namespace telvar {

// The telnet bytes a device server speaks (RFC 854, 855).
namespace telnet {
inline constexpr std::uint8_t kIac = 255;
inline constexpr std::uint8_t kDont = 254;
inline constexpr std::uint8_t kDo = 253;
inline constexpr std::uint8_t kWont = 252;
inline constexpr std::uint8_t kWill = 251;
inline constexpr std::uint8_t kSb = 250;
inline constexpr std::uint8_t kSe = 240;

inline constexpr std::uint8_t kBinary = 0;
inline constexpr std::uint8_t kEcho = 1;
inline constexpr std::uint8_t kSuppressGoAhead = 3;
inline constexpr std::uint8_t kComPortOption = 44;
}  // namespace telnet

// One thing the server sent: a run of data bytes, an option command (WILL, WONT, DO, DONT), a
// subnegotiation with its payload undoubled, or word that bytes of the stream were lost.
struct TelnetEvent {
    enum class Kind { kData, kCommand, kSubnegotiation, kDataLost };
    Kind kind = Kind::kData;
    std::uint8_t verb = 0;    // kCommand
    std::uint8_t option = 0;  // kCommand, kSubnegotiation
    std::string bytes;        // kData, kSubnegotiation

    bool operator==(const TelnetEvent&) const = default;
};

// The telnet layer of one connection, through libtelnet: the server's bytes split into events
// (commands and subnegotiations may be cut anywhere between two reads), and the program's data,
// commands and subnegotiations as telnet bytes, every 255 doubled.
//
// libtelnet runs as a proxy: it answers no option itself, because its own negotiation keeps
// silent when the server declines an option the client asked for, and the client must tell a
// server that declines the COM-PORT-OPTION. TelnetNegotiation decides the answers.
//
// Two things libtelnet does are held in check here. When a subnegotiation breaks (a stray byte
// after an IAC, or one longer than libtelnet's buffer) it passes the rest of it on as data, so
// everything up to the next IAC SE is dropped instead. And it starts decompressing when a server
// sends a COMPRESS2 subnegotiation nobody asked for, losing what follows in that read: the loss
// is reported as kDataLost.
class TelnetSession {
public:
    TelnetSession();
    ~TelnetSession();
    TelnetSession(const TelnetSession&) = delete;
    TelnetSession& operator=(const TelnetSession&) = delete;

    // Commands other than the option verbs (NOP, GA, a data mark) carry nothing for a serial
    // line and are dropped.
    std::vector<TelnetEvent> Decode(std::string_view bytes);

    std::string EncodeData(std::string_view data);
    // "IAC verb option".
    std::string Command(std::uint8_t verb, std::uint8_t option);
    // "IAC SB option payload IAC SE".
    std::string Subnegotiation(std::uint8_t option, std::string_view payload);

private:
    struct TelnetDeleter {
        void operator()(telnet_t* telnet) const;
    };
    static void OnEvent(telnet_t* telnet, telnet_event_t* event, void* self);
    void Take(const telnet_event_t& event);
    void AddData(std::string_view bytes);
    std::string TakeSent();

    std::unique_ptr<telnet_t, TelnetDeleter> telnet_;
    std::vector<TelnetEvent> events_;
    std::string sent_;
    bool afterSubnegotiation_ = false;
    bool skippingBrokenSubnegotiation_ = false;
};

// What a session sends for a command or a subnegotiation, for builders that make whole messages.
std::string TelnetCommand(std::uint8_t verb, std::uint8_t option);
std::string TelnetSubnegotiation(std::uint8_t option, std::string_view payload);

}  // namespace telvar
