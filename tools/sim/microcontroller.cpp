/*
 * Plays the microcontroller's side of the command dialogue. Call opens command mode; Receive then
 * sends a byte to Command, or to RecordDigit while record_ holds a started record. A record that
 * reaches its letter's length goes through FinishRecord, which checks it and has Store keep its
 * bytes, and StatusReply later reports stored bytes in hex. An accepted "X" or "R" closes command
 * mode, after which bytes are ignored until the next Call. The configured faults alter answers or
 * stored values along the way.
 */
#include "microcontroller.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace telvar {
namespace {

constexpr std::size_t kTextRecordLength = 69;  // letter, length, 32 bytes, sum
// A letter, two digits per stored byte and two for the sum: 1 + 24 + 2 here and 1 + 10 + 2 below.
// Store copies by array size, so lengths and arrays must change together.
constexpr std::size_t kSelfDialRecordLength = 27;
constexpr std::size_t kPortRecordLength = 13;
constexpr std::uint8_t kLongestId = 32;
constexpr std::uint8_t kAnyAcknowledgement = 0x21;

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0 &&
           !std::islower(static_cast<unsigned char>(c));
}

std::uint8_t ByteAt(const std::string& hex, std::size_t pos) {
    return static_cast<std::uint8_t>(std::stoi(hex.substr(pos, 2), nullptr, 16));
}

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& bytes, std::size_t from = 0) {
    std::string text;
    char pair[3];
    for (std::size_t i = from; i < N; ++i) {
        std::snprintf(pair, sizeof pair, "%2.2X", bytes[i]);
        text += pair;
    }
    return text;
}

std::string Hex(int byte) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%2.2X", byte & 0xFF);
    return pair;
}

}  // namespace

Microcontroller::Microcontroller(ModemKind kind, int major, int minor, const SimFaults& faults)
    : kind_(kind),
      major_(major),
      minor_(minor),
      faults_(faults),
      suffix_(kind == ModemKind::kTelvar3 ? "MP" : "SD") {}

std::string Microcontroller::Call() {
    // Set ahead of the choice of answer, so even an error answer leaves command mode on.
    commandMode_ = true;
    record_.clear();
    switch (faults_.callAnswer) {
        case CallAnswer::kError:
            return Error();
        case CallAnswer::kBoth:
            return "OKSD\r\nOKMP\r\n";
        case CallAnswer::kNormal:
            break;
    }
    return Ok();
}

std::string Microcontroller::Receive(char byte) {
    if (!commandMode_) {
        return {};
    }
    if (!record_.empty()) {
        if (IsHexDigit(byte)) {
            return RecordDigit(byte);
        }
        record_.clear();
        // The byte that broke the record is not lost: after "I0", an "M" gives the error and then
        // the status reply.
        return Error() + Command(byte);
    }
    return Command(byte);
}

std::string Microcontroller::Command(char letter) {
    if (letter == '\r' || letter == '\n' || letter == ' ' || letter == '+') {
        return {};
    }
    if (RecordLength(letter) != 0) {
        record_ = std::string(1, letter);
        return {};
    }
    if (letter != 'M' && letter != 'X' && letter != 'R') {
        return Error();
    }
    // Tested before the mode changes, so a refused "X" or "R" stays in command mode.
    if (ErrorOn(letter)) {
        return Error();
    }
    if (letter == 'M') {
        return StatusReply();
    }
    commandMode_ = false;
    return Ok();
}

std::size_t Microcontroller::RecordLength(char letter) {
    switch (letter) {
        case 'I':
        case 'K':
            return kTextRecordLength;
        case 'S':
            return kSelfDialRecordLength;
        case 'C':
            return kPortRecordLength;
        default:
            return 0;
    }
}

bool Microcontroller::TakesRecord(char letter) const {
    // Both sides must agree: "C" on a TELVAR-3, or another record letter on a TELVAR-2.
    return (kind_ == ModemKind::kTelvar3) == (letter == 'C');
}

std::string Microcontroller::RecordDigit(char byte) {
    record_ += byte;
    if (record_.size() < RecordLength(record_[0])) {
        return {};
    }
    return FinishRecord();
}

std::string Microcontroller::FinishRecord() {
    const char letter = record_[0];
    const std::string payload = record_.substr(1, record_.size() - 3);
    const std::uint8_t sum = ByteAt(record_, record_.size() - 2);
    record_.clear();
    // Checked before the sum, so such a record is neither stored nor answered.
    if (faults_.unacknowledgedRecords.find(letter) != std::string::npos) {
        return {};
    }
    std::uint8_t total = 0;
    for (std::size_t i = 0; i < payload.size(); i += 2) {
        // The sum wraps at 8 bits. Payload 0300160200 adds up to 1B, so "C03001602001B" passes the
        // sum check.
        total = static_cast<std::uint8_t>(total + ByteAt(payload, i));
    }
    // Store comes last because it changes state: a record failing an earlier test leaves the old
    // bytes in place.
    if (total != sum || !TakesRecord(letter) || ErrorOn(letter) || !Store(letter, payload)) {
        return Error();
    }
    return Ok();
}

bool Microcontroller::Store(char letter, const std::string& payload) {
    const auto copy = [&payload](auto& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = ByteAt(payload, 2 * i);
        }
    };
    switch (letter) {
        case 'I':
            if (ByteAt(payload, 0) > kLongestId) {
                return false;
            }
            copy(id_);
            return true;
        case 'K':
            if (ByteAt(payload, 0) > kAnyAcknowledgement) {
                return false;
            }
            copy(ack_);
            return true;
        case 'S':
            copy(selfDial_);
            if (faults_.storedSendDelay) {
                // High byte first: 300 is stored as 01 2C. The record is still acknowledged.
                selfDial_[0] = static_cast<std::uint8_t>(*faults_.storedSendDelay >> 8);
                selfDial_[1] = static_cast<std::uint8_t>(*faults_.storedSendDelay & 0xFF);
            }
            return true;
        default:
            copy(port_);
            return true;
    }
}

bool Microcontroller::ErrorOn(char letter) const {
    // Compares whole texts, so a longer entry such as "AT&K" does not match a letter here.
    return std::any_of(
        faults_.errorOn.begin(), faults_.errorOn.end(),
        [letter](const std::string& text) { return text == std::string(1, letter); });
}

std::string Microcontroller::StatusReply() const {
    std::string reply = "M=";
    if (kind_ == ModemKind::kTelvar3) {
        std::array<std::uint8_t, 12> fields{};
        // The fields take two digits per byte from position 138, so index 10 lands at 158 and 11
        // at 160.
        fields[10] = port_[3];
        fields[11] = port_[4];
        reply += Hex(port_[0]) + Hex(port_[1]) + std::string(64, '0') + "00" +
                 std::string(64, '0') + "00" + Hex(fields);
    } else {
        reply += "00" + Hex(id_) + Hex(ack_) + "00" + Hex(selfDial_);
    }
    reply += Hex(major_) + Hex(minor_);
    switch (faults_.status) {
        case StatusFault::kNone:
            break;
        case StatusFault::kNoReply:
            return {};
        case StatusFault::kNoMarker:
            return "STATUS UNAVAILABLE\r\n";
        case StatusFault::kShort:
            // min stops resize from lengthening the reply with NUL characters.
            reply.resize(std::min(reply.size(), faults_.shortStatusLength));
            break;
        case StatusFault::kMalformed:
            std::fill(reply.begin() + 138, reply.end(), 'Z');
            break;
        case StatusFault::kGarbledSettings:
            std::fill(reply.begin() + 2, reply.end() - 4, 'Z');
            break;
    }
    return reply + "\r\n";
}

}  // namespace telvar
