#include "modem/self_dial_record.h"

#include "link/hex_record_frame.h"
#include "modem/hex_fields.h"
#include "modem/line_codes.h"

namespace telvar {

namespace {

// Dial Order 0 "First Number Only" -> 1, 1 "Alternate between 1st and 2nd" -> 3,
// 2 "Second number after retries" -> 2. An order outside the list dials the first number only.
int DialMode(const SelfDialSettings& selfDial) {
    if (selfDial.enableSelfDial == 0) {
        return 0;
    }
    switch (selfDial.dialOrder) {
        case DialOrder::kAlternate:
            return 3;
        case DialOrder::kSecondAfterRetries:
            return 2;
        default:
            return 1;
    }
}

int SelfDialFlags(const SelfDialSettings& selfDial, int firmwareVersion) {
    int flags = DialMode(selfDial);
    if (firmwareVersion >= kContinuousConnectionFirmware && selfDial.continuousConnection != 0) {
        flags |= kContinuousConnectionBit;
    }
    if (firmwareVersion >= kBlockUntilConnectionFirmware && selfDial.blockUntilConnection != 0) {
        flags |= kBlockUntilConnectionBit;
    }
    return flags;
}

// 0 no identification; 1 identification without acknowledgement; 2 identification that waits
// for an acknowledgement (the "any acknowledgement" marker counts as one).
int IdMode(const SelfDialSettings& selfDial) {
    if (selfDial.transmitId == 0) {
        return 0;
    }
    return selfDial.ackMessage.empty() ? 1 : 2;
}

}  // namespace

SelfDialRecordFields SelfDialFields(const SelfDialSettings& selfDial, const ComSettings& com,
                                    int firmwareVersion) {
    return {
        .sendDelay = selfDial.sendDelay,
        .resendDelay = selfDial.resendDelay,
        .retryDelay = selfDial.retryDelay,
        .resendCount = selfDial.resendCount,
        .retryCount = selfDial.retryCount,
        .selfDialFlags = SelfDialFlags(selfDial, firmwareVersion),
        .idMode = IdMode(selfDial),
        .baudCode = BaudCode(com.baudRate),
        .lineFormatCode = LineFormatCode(com),
    };
}

std::string FormatSelfDialRecord(const SelfDialRecordFields& fields) {
    std::string record = "S";
    AppendHexWord(record, fields.sendDelay);
    AppendHexWord(record, fields.resendDelay);
    AppendHexWord(record, fields.retryDelay);
    AppendHexByte(record, fields.resendCount);
    AppendHexByte(record, fields.retryCount);
    AppendHexByte(record, fields.selfDialFlags);
    AppendHexByte(record, fields.idMode);
    AppendHexByte(record, fields.baudCode);
    AppendHexByte(record, fields.lineFormatCode);
    return FrameHexRecord(record, false);
}

std::string BuildSelfDialRecord(const SelfDialSettings& selfDial, const ComSettings& com,
                                int firmwareVersion) {
    return FormatSelfDialRecord(SelfDialFields(selfDial, com, firmwareVersion));
}

}  // namespace telvar
