#include "link/modem_versions.h"

#include <utility>

#include "link/modem_version_text.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kAti3 = "ATI3\r\n";

VersionReport GeneralPurposeReport(ModemOperation& operation, std::string_view ati3Reply) {
    const auto firmware = FirmwareVersion(ati3Reply);
    if (!firmware) {
        return {false, std::nullopt};
    }
    operation.NoteFacts({"TELVAR-1", firmware, std::nullopt});
    return {true, std::nullopt};
}

void NoteMicrocontrollerModem(ModemOperation& operation, DetectedKind kind,
                              std::string_view ati3Reply, MicrocontrollerVersion version) {
    operation.NoteFacts({ModemOfDetection(kind), FirmwareVersion(ati3Reply),
                         FormatMicrocontrollerVersion(version)});
}

VersionReport ReadGeneralPurposeVersion(ModemOperation& operation) {
    const unsigned factor = operation.DelayFactor();
    operation.SetRange(2);
    operation.SendAndStep("\r\n", milliseconds{50 * factor + 750});
    operation.ReadReplyUnflagged();
    operation.Sleep(milliseconds{250});
    operation.PurgeReceive();
    operation.SendAndStep(kAti3, milliseconds{60 * factor + 750});
    return GeneralPurposeReport(operation, operation.ReadReplyUnflagged());
}

// Asks the microcontroller for its status, leaves its command mode with "X" and asks the modem
// for its firmware. The self-dialing kind purges before reading what "X" left behind.
VersionReport ReadMicrocontrollerModemVersions(ModemOperation& operation, DetectedKind kind) {
    operation.SendAndStep("M", milliseconds{250});
    const auto version = ParseMicrocontrollerVersion(operation.ReadReplyUnflagged());
    if (!version) {
        return {true, std::nullopt};
    }
    operation.SendAndStep("X", milliseconds{1000});
    operation.WaitAndStep(milliseconds{1000});
    operation.WaitAndStep(milliseconds{1500});
    if (kind == DetectedKind::kSelfDialing) {
        operation.PurgeReceive();
    }
    operation.ReadReplyUnflagged();
    operation.SendAndStep(kAti3, milliseconds{250});
    NoteMicrocontrollerModem(operation, kind, operation.ReadReplyUnflagged(), *version);
    return {true, version};
}

}  // namespace

VersionReport QueryModemVersions(ModemOperation& operation, DetectedKind kind) {
    switch (kind) {
        case DetectedKind::kSelfDialing:
            operation.SetRange(6);
            return ReadMicrocontrollerModemVersions(operation, kind);
        case DetectedKind::kRs485:
            operation.SetRange(8);
            return ReadMicrocontrollerModemVersions(operation, kind);
        case DetectedKind::kNone:
            break;
    }
    return ReadGeneralPurposeVersion(operation);
}

void ResetRs485Microcontroller(ModemOperation& operation) {
    operation.CallMicrocontroller(milliseconds{250});
    operation.ReadReply();
    operation.Sleep(milliseconds{250});
    operation.PurgeReceive();
    operation.SendAndStep("R", milliseconds{1000});
    operation.ReadReplyUnflagged();
}

VersionReport ReadModemVersions(ModemOperation& operation, DetectedKind kind) {
    VersionReport report = QueryModemVersions(operation, kind);
    if (kind == DetectedKind::kRs485) {
        ResetRs485Microcontroller(operation);
    }
    return report;
}

}  // namespace telvar
