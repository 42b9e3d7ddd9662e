#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sim_options.h"

namespace telvar {

// The microcontroller of a TELVAR-2 (self-dialing, answers ending in "SD") or TELVAR-3
// (RS422/RS485 port, answers ending in "MP"). Called with "@@@", it takes one-character
// commands and checksummed hex records until "X" or "R" sends it away:
//
//   "M"          the status reply (StatusReply); no acknowledgement of its own
//   "X", "R"     leave command mode, answering "OK" + suffix (either letter, on both models)
//   records      TELVAR-2: "I" and "K" (69 characters), "S" (27); TELVAR-3: "C" (13). A record
//                ends with its 8-bit sum and carries no line end; a good one is stored and
//                acknowledged with "OK" + suffix, a bad one (sum, non-hex digit, length byte out
//                of range) refused with "ERROR" + suffix and not stored. A record of the other
//                model is taken whole and refused. A character that is not a hex digit cuts a
//                record short and is then taken as a command.
//   CR, LF, " ", "+"   ignored (line ends after "X" typed at a terminal, the modem's escape)
//   anything else      "ERROR" + suffix
//
// Every answer ends in "\r\n". Only upper-case letters are commands.
class Microcontroller {
public:
    Microcontroller(ModemKind kind, int major, int minor, const SimFaults& faults);

    // The "@@@" call: enters command mode and returns the answer.
    std::string Call();
    bool InCommandMode() const { return commandMode_; }
    std::string Receive(char byte);

    // The answer to "M": "M=" and 164 hex digits, then "\r\n":
    //   2-3     TELVAR-2: 00 (no call in progress); TELVAR-3: port mode code of the "C" record
    //   4-5     TELVAR-2: length byte of the "I" record; TELVAR-3: station bits
    //   6-69    the 32 identification message bytes ("I" record)
    //   70-71   length byte of the "K" record (21 for "any acknowledgement")
    //   72-135  the 32 acknowledgement message bytes ("K" record)
    //   136-137 00
    //   138-161 the nine fields of the "S" record as last stored (TELVAR-3: zeros, except the
    //           baud and line format codes of its "C" record at 158-161)
    //   162-165 firmware major and minor version
    std::string StatusReply() const;

    // The stored payloads, for tests: the bytes between a record's letter and its sum.
    const std::array<std::uint8_t, 33>& IdRecord() const { return id_; }
    const std::array<std::uint8_t, 33>& AckRecord() const { return ack_; }
    const std::array<std::uint8_t, 12>& SelfDialRecord() const { return selfDial_; }
    const std::array<std::uint8_t, 5>& PortRecord() const { return port_; }

private:
    std::string Command(char letter);
    std::string RecordDigit(char byte);
    std::string FinishRecord();
    bool Store(char letter, const std::string& payload);
    bool ErrorOn(char letter) const;
    std::string Ok() const { return "OK" + suffix_ + "\r\n"; }
    std::string Error() const { return "ERROR" + suffix_ + "\r\n"; }
    static std::size_t RecordLength(char letter);
    bool TakesRecord(char letter) const;

    ModemKind kind_;
    int major_;
    int minor_;
    SimFaults faults_;
    std::string suffix_;
    bool commandMode_ = false;
    std::string record_;  // the record being received, letter first

    std::array<std::uint8_t, 33> id_{};   // length, then 32 message bytes
    std::array<std::uint8_t, 33> ack_{};  // length, then 32 message bytes
    // Send, resend and retry delays (two bytes each, tenths of a second), resend count, retry
    // count, self-dial flags, ID mode, baud code, line format code.
    std::array<std::uint8_t, 12> selfDial_{0x00, 0x14, 0x00, 0x14, 0x04, 0xB0,
                                           0x01, 0x02, 0x00, 0x00, 0x02, 0x00};
    // Port mode code, station bits, the constant 16, baud code, line format code.
    std::array<std::uint8_t, 5> port_{0x03, 0x00, 0x16, 0x02, 0x00};
};

}  // namespace telvar
