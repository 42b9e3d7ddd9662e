#include "modem/write/write_detection_matrix.h"

#include "pages/read_config.h"

namespace telvar {
namespace {

constexpr std::string_view kLeaveRs485 = "R";
constexpr std::string_view kLeaveSelfDial = "X";

WriteDecision Refuse(std::string_view exitCommand, std::string_view message, bool resets) {
    return {WriteBranch::kRefuse, exitCommand, message, resets};
}

WriteDecision DecideForRs485(int modemType) {
    switch (modemType) {
        case kTelvar3:
            return {WriteBranch::kRs485, {}, {}, true};
        case kTelvar2:
            return Refuse(kLeaveRs485, kSelfDialToRs485Message, true);
        default:
            return Refuse(kLeaveRs485, kRs485DetectedMessage, true);
    }
}

WriteDecision DecideForSelfDialing(int modemType) {
    switch (modemType) {
        case kTelvar2:
            return {WriteBranch::kSelfDialing, {}, {}, false};
        case kTelvar1:
            return Refuse(kLeaveSelfDial, kSelfDialDetectedMessage, false);
        default:
            return Refuse(kLeaveSelfDial, kRs485ToSelfDialMessage, false);
    }
}

WriteDecision DecideForNone(int modemType) {
    switch (modemType) {
        case kTelvar1:
            return {WriteBranch::kGeneralPurpose, {}, {}, true};
        case kTelvar2:
            return Refuse({}, kSelfDialAsGeneralMessage, false);
        default:
            return Refuse({}, kRs485AsGeneralMessage, false);
    }
}

}  // namespace

WriteDecision DecideWrite(DetectedKind detected, int modemType) {
    switch (detected) {
        case DetectedKind::kRs485:
            return DecideForRs485(modemType);
        case DetectedKind::kSelfDialing:
            return DecideForSelfDialing(modemType);
        case DetectedKind::kNone:
            break;
    }
    return DecideForNone(modemType);
}

}  // namespace telvar
