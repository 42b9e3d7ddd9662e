#include "modem/self_dial_status.h"

#include "link/reply_text.h"
#include "modem/trailing_white_space.h"

namespace telvar {
namespace {

std::optional<int> HexWordAt(std::string_view text, std::size_t pos) {
    const auto high = HexByteAt(text, pos);
    const auto low = HexByteAt(text, pos + 2);
    if (!high || !low) {
        return std::nullopt;
    }
    return static_cast<int>(*high * 256 + *low);
}

std::optional<int> ByteFieldAt(std::string_view text, std::size_t pos) {
    const auto value = HexByteAt(text, pos);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// The nine fields in record order: three words, then six bytes.
std::optional<SelfDialRecordFields> ReadRecordFields(std::string_view text) {
    std::size_t pos = kSelfDialFieldsOffset;
    SelfDialRecordFields fields;
    for (int* word : {&fields.sendDelay, &fields.resendDelay, &fields.retryDelay}) {
        const auto value = HexWordAt(text, pos);
        if (!value) {
            return std::nullopt;
        }
        *word = *value;
        pos += 4;
    }
    for (int* byte : {&fields.resendCount, &fields.retryCount, &fields.selfDialFlags,
                      &fields.idMode, &fields.baudCode, &fields.lineFormatCode}) {
        const auto value = ByteFieldAt(text, pos);
        if (!value) {
            return std::nullopt;
        }
        *byte = *value;
        pos += 2;
    }
    return fields;
}

}  // namespace

std::optional<std::string> DecodeMessageField(std::string_view text, std::size_t offset) {
    std::string message;
    for (std::size_t i = 0; i < kMessageFieldBytes; ++i) {
        const auto byte = HexByteAt(text, offset + 2 * i);
        if (!byte) {
            return std::nullopt;
        }
        if (*byte != 0) {
            message += static_cast<char>(*byte);
        }
    }
    return WithoutTrailingWhiteSpace(message);
}

std::optional<SelfDialStatus> ParseSelfDialStatus(std::string_view reply) {
    const std::string_view text = ReplyText(reply);
    const std::size_t marker = text.find(kStatusMarker);
    if (marker == std::string_view::npos || text.size() - marker < kStatusReplyLength) {
        return std::nullopt;
    }
    const std::string_view fields = text.substr(marker, kStatusReplyLength);
    auto idMessage = DecodeMessageField(fields, kIdMessageOffset);
    auto ackMessage = DecodeMessageField(fields, kAckMessageOffset);
    const auto record = ReadRecordFields(fields);
    const auto major = HexByteAt(fields, kMajorVersionOffset);
    const auto minor = HexByteAt(fields, kMinorVersionOffset);
    if (!idMessage || !ackMessage || !record || !major || !minor) {
        return std::nullopt;
    }
    return SelfDialStatus{std::move(*idMessage), std::move(*ackMessage), *record,
                          MicrocontrollerVersion{*major, *minor}};
}

std::string SelfDialRecordFromStatus(const SelfDialStatus& status, bool clearBlockUntilConnection) {
    SelfDialRecordFields fields = status.fields;
    if (clearBlockUntilConnection) {
        fields.selfDialFlags &= ~kBlockUntilConnectionBit;
    }
    return FormatSelfDialRecord(fields);
}

}  // namespace telvar
