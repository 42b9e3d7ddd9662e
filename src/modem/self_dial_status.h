#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "link/modem_version_text.h"
#include "modem/self_dial_record.h"

namespace telvar {

// The microcontroller's answer to "M": the marker "M=" and fixed-width hexadecimal fields,
// counted from the marker. Positions 2-5, 70-71 and 136-137 are not read.
inline constexpr std::string_view kStatusMarker = "M=";
inline constexpr std::size_t kIdMessageOffset = 6;
inline constexpr std::size_t kAckMessageOffset = 72;
inline constexpr std::size_t kSelfDialFieldsOffset = 138;
inline constexpr std::size_t kMessageFieldBytes = 32;
// The marker and every field up to the minor version's last digit.
inline constexpr std::size_t kStatusReplyLength = kMinorVersionOffset + 2;

// Everything a status reply reports.
struct SelfDialStatus {
    std::string idMessage;
    std::string ackMessage;
    SelfDialRecordFields fields;  // the nine "S" record fields, as the modem reported them
    MicrocontrollerVersion version;

    // major * 256 + minor, as the Self-Dialing page keeps it.
    int FirmwareVersion() const { return static_cast<int>(version.major * 256 + version.minor); }
};

// The fields of the first status reply in reply. Nothing when the reply holds no "M=", or when
// the text after it (up to a zero byte) is too short to hold every field or a field read is not
// hexadecimal: such a reply counts as no status reply at all, and nothing is read past its end.
std::optional<SelfDialStatus> ParseSelfDialStatus(std::string_view reply);

// A message field of 32 bytes, two digits each: every byte but 0 adds its character, wherever a
// 0 stands, and trailing white space is dropped. Nothing when a digit pair is not hexadecimal or
// the text is too short.
std::optional<std::string> DecodeMessageField(std::string_view text, std::size_t offset);

// The "S" record a modem gets back from its own status: the fields as read, framed, without a
// line end. clearBlockUntilConnection drops bit 6 of the flags byte first.
std::string SelfDialRecordFromStatus(const SelfDialStatus& status, bool clearBlockUntilConnection);

}  // namespace telvar
