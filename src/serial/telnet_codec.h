#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The program's bytes as telnet data: every 255 doubled, so that the server does not take it
// for the start of a command.
std::string EscapeTelnetData(std::string_view data);

// "IAC verb option".
std::string TelnetCommand(std::uint8_t verb, std::uint8_t option);

// "IAC SB option payload IAC SE", with every 255 of the payload doubled.
std::string TelnetSubnegotiation(std::uint8_t option, std::string_view payload);

// One thing the server sent: a run of data bytes, an option command (WILL, WONT, DO, DONT) or a
// subnegotiation with its payload undoubled.
struct TelnetEvent {
    enum class Kind { kData, kCommand, kSubnegotiation };
    Kind kind = Kind::kData;
    std::uint8_t verb = 0;    // kCommand
    std::uint8_t option = 0;  // kCommand, kSubnegotiation
    std::string bytes;        // kData, kSubnegotiation

    bool operator==(const TelnetEvent&) const = default;
};

// Splits what the server sends into events, in order. Commands and subnegotiations may be cut
// anywhere between two reads; the decoder keeps the partial one until the rest comes. Commands
// other than the option verbs (NOP, GA, a data mark) carry nothing for a serial line and are
// dropped.
class TelnetDecoder {
public:
    // A subnegotiation longer than this is cut: no COM-PORT-OPTION answer comes near it, and a
    // server that never ends one must not grow the buffer without end.
    static constexpr std::size_t kLongestSubnegotiation = 256;

    std::vector<TelnetEvent> Decode(std::string_view bytes);
    void Reset() { state_ = State::kData; }

private:
    enum class State { kData, kIac, kOption, kSubOption, kSub, kSubIac };

    void Take(std::uint8_t byte, std::vector<TelnetEvent>& events);
    void TakeAfterIac(std::uint8_t byte, std::vector<TelnetEvent>& events);
    void TakeInSubnegotiation(std::uint8_t byte);
    static void AppendData(std::uint8_t byte, std::vector<TelnetEvent>& events);

    State state_ = State::kData;
    std::uint8_t verb_ = 0;
    std::uint8_t option_ = 0;
    std::string payload_;
};

}  // namespace telvar
