#include "link/modem_detection.h"

#include "link/microcontroller_escape.h"
#include "link/reply_text.h"

namespace telvar {
namespace {

bool IsSelfDialingAnswer(std::string_view reply) {
    return ReplyHolds(reply, "OKSD") || ReplyHolds(reply, "ERRORSD");
}

bool IsRs485Answer(std::string_view reply) {
    return ReplyHolds(reply, "OKMP") || ReplyHolds(reply, "ERRORMP");
}

// Writes the escape; false when a guarded write failed and the run has been ended.
bool WriteEscape(ModemOperation& operation, std::string_view guardMessage) {
    if (guardMessage.empty()) {
        operation.Write(kEscapeSequence);
        return true;
    }
    try {
        operation.Write(kEscapeSequence);
        return true;
    } catch (const COXSerialCommException& failure) {
        operation.NoteEndingFailure(failure);
        operation.ShowMessage(guardMessage);
        operation.PurgeReceive();
        operation.Abandon();
        return false;
    }
}

}  // namespace

std::optional<std::string> ModemOfDetection(DetectedKind kind) {
    switch (kind) {
        case DetectedKind::kSelfDialing:
            return "TELVAR-2";
        case DetectedKind::kRs485:
            return "TELVAR-3";
        case DetectedKind::kNone:
            break;
    }
    return std::nullopt;
}

DetectedKind ClassifyDetectionReply(std::string_view reply, DetectionOrder order) {
    const bool selfDialing = IsSelfDialingAnswer(reply);
    const bool rs485 = IsRs485Answer(reply);
    if (selfDialing && rs485) {
        return order == DetectionOrder::kSelfDialingFirst ? DetectedKind::kSelfDialing
                                                          : DetectedKind::kRs485;
    }
    if (selfDialing) {
        return DetectedKind::kSelfDialing;
    }
    return rs485 ? DetectedKind::kRs485 : DetectedKind::kNone;
}

void ShowDetectionProgress(ModemOperation& operation) {
    operation.ShowProgress();
    operation.SetRange(kDetectionProgressRange);
    operation.SetCaption(kDetectingCaption);
}

std::optional<Detection> DetectModemType(ModemOperation& operation,
                                         const DetectionParameters& parameters) {
    operation.PurgeReceive();
    if (!WriteEscape(operation, parameters.guardMessage)) {
        return std::nullopt;
    }
    operation.CallMicrocontroller(parameters.lastWait);
    Detection detection;
    detection.reply =
        parameters.readerSetsErrorFlag ? operation.ReadReply() : operation.ReadReplyUnflagged();
    operation.Sleep(parameters.pause);
    detection.kind = ClassifyDetectionReply(detection.reply, parameters.order);
    operation.NoteFacts({ModemOfDetection(detection.kind), std::nullopt, std::nullopt});
    return detection;
}

}  // namespace telvar
