// The self-dialing branch of a configuration write: the microcontroller first gets its own "S"
// record back with "Block Until Connection" cleared, then the modem its AT lines, then the
// microcontroller the "I", "K" and "S" records of the configuration, and last the modem stores
// its profile on the line at the COM page's rate.
#include "link/reply_text.h"
#include "modem/exchange.h"
#include "modem/self_dial_record.h"
#include "modem/self_dial_status.h"
#include "modem/write/text_records.h"
#include "modem/write/write_branches.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kAcknowledged = "OKSD";

// Reads the microcontroller's status, keeps its firmware version and gives it back its own "S"
// record, so that it does not block while the modem is configured.
void ReadSelfDialInformation(WriteRun& run) {
    ModemOperation& operation = run.operation;
    operation.SetCaption("Reading Self-Dial Information...");
    operation.SetRange(3);
    const auto status = ParseSelfDialStatus(Exchange(operation, "M", milliseconds{250}));
    if (!status) {
        run.configuration.selfDialFirmwareVersion = 0;
        operation.SetErrorFlag();
    } else {
        run.configuration.selfDialFirmwareVersion = status->FirmwareVersion();
        Exchange(operation, SelfDialRecordFromStatus(*status, true), milliseconds{250});
        run.facts.microcontroller = FormatMicrocontrollerVersion(status->version);
    }
    operation.SendAndStep("X", milliseconds{2500});
    operation.PurgeReceive();
    operation.ReadReply();
}

// Sends the three records; one that is not acknowledged fails the run at its end, and the next
// record is sent all the same.
void SendSelfDialRecords(WriteRun& run) {
    ModemOperation& operation = run.operation;
    const Configuration& configuration = run.configuration;
    operation.SetCaption("Sending Self-Dial Commands...");
    // The "S" record carries the firmware version just read.
    const std::string records[] = {BuildIdRecord(configuration.selfDial),
                                   BuildAckRecord(configuration.selfDial),
                                   BuildSelfDialRecord(configuration.selfDial, configuration.com,
                                                       configuration.selfDialFirmwareVersion)};
    for (const std::string& record : records) {
        if (!ReplyHolds(Exchange(operation, record, milliseconds{250}), kAcknowledged)) {
            operation.NoteNotAcknowledged();
            operation.SetErrorFlag();
        }
    }
    Exchange(operation, "X", milliseconds{3500});
}

// The modem stores its profile on the line the field device will use.
BranchEnd StoreProfileAtComRate(WriteRun& run) {
    ModemOperation& operation = run.operation;
    COXSerialCommConfig settings = operation.Settings();
    settings.baudRate = static_cast<std::uint32_t>(run.configuration.com.baudRate);
    if (!operation.Reopen(settings)) {
        return BranchEnd::kAbandoned;
    }
    operation.Write("AT&W0\r\n");
    operation.Sleep(milliseconds{500});
    operation.PurgeReceive();
    return BranchEnd::kGoToEnd;
}

}  // namespace

BranchEnd RunSelfDialingBranch(WriteRun& run) {
    ReadSelfDialInformation(run);
    if (const auto end = HandOverToMicrocontroller(
            run,
            {16, milliseconds{500}, "Initializing Self-Dial Command Mode...", kAcknowledged})) {
        return *end;
    }
    SendSelfDialRecords(run);
    return StoreProfileAtComRate(run);
}

}  // namespace telvar
