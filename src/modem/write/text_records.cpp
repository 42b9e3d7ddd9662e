#include "modem/write/text_records.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "link/hex_record_frame.h"
#include "modem/hex_fields.h"

namespace telvar {

namespace {

constexpr int kAnyAcknowledgementLength = 0x21;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view RecordText(const std::string& text) {
    return std::string_view(text).substr(0, kTextRecordCapacity);
}

std::string TextRecord(char letter, std::string_view text, int lengthField) {
    std::string record(1, letter);
    AppendHexByte(record, lengthField);
    for (std::size_t position = 0; position < kTextRecordCapacity; ++position) {
        AppendHexByte(record,
                      position < text.size() ? static_cast<unsigned char>(text[position]) : 0);
    }
    return FrameHexRecord(record, false);
}

}  // namespace

std::string BuildIdRecord(const SelfDialSettings& selfDial) {
    const std::string_view text = RecordText(selfDial.idMessage);
    return TextRecord('I', text, static_cast<int>(text.size()));
}

std::string BuildAckRecord(const SelfDialSettings& selfDial) {
    const std::string_view text = RecordText(selfDial.ackMessage);
    const int length = EqualsIgnoringCase(selfDial.ackMessage, kAnyAcknowledgement)
                           ? kAnyAcknowledgementLength
                           : static_cast<int>(text.size());
    return TextRecord('K', text, length);
}

}  // namespace telvar
