#include "modem/check/write_check.h"

#include "link/modem_operation.h"
#include "link/operation_line_settings.h"
#include "link/unseen_messages.h"
#include "modem/check/check_comparison.h"
#include "modem/listing/profile_listing.h"
#include "modem/operation_outcome.h"
#include "modem/outcome_texts.h"
#include "modem/read/readback_sequence.h"

namespace telvar {
namespace {

// The read-back's request for the stored numbers alone, on the line the write used: a TELVAR-1
// or TELVAR-3 has no self-dial settings to read back. Done when the answer came without "ERROR".
RunRecord ReadProfileListing(const Configuration& configuration, const ModemSeams& seams,
                             WholeAnswer& listing) {
    ModemOperation operation(seams);
    if (!operation.Open(OperationLineSettings(configuration, LineRule::kComSettingsForTelvar1))) {
        return operation.Ended(false);
    }
    operation.ShowProgress();
    operation.SetCaption("Sending Modem Commands...");
    operation.SetRange(2);
    if (!RunExchange(operation, [&] { listing = RequestProfileListing(operation); })) {
        return operation.Ended(false);
    }
    if (operation.ErrorFlagSet()) {
        operation.NoteModemError();
        operation.Finish(ReadBackClosingMessage(operation.Record(), operation.PortName()));
        return operation.Ended(false);
    }
    operation.Abandon();
    return operation.Ended(true);
}

}  // namespace

OperationOutcome RunWriteCheck(const Configuration& written, const ModemSeams& seams) {
    // The read's boxes are not shown: a failure's message is the check's.
    UnseenMessages unseen;
    const ModemSeams checkSeams{seams.makePort, seams.clock, seams.progress, unseen};
    Configuration modem = written;
    WholeAnswer listing;
    RunRecord record;
    if (written.modemType == kTelvar2) {
        OperationOutcome readBack = ReadBackSelfDialSettings(written, checkSeams, &listing);
        modem = std::move(readBack.configuration);
        record = std::move(readBack);
    } else {
        record = ReadProfileListing(modem, checkSeams, listing);
    }
    OperationOutcome outcome = OutcomeOfRun(record, written);
    WriteCheckResult& result = outcome.check.emplace();
    result.readBackSucceeded = record.Succeeded();
    outcome.notices.clear();
    if (!result.readBackSucceeded) {
        result.failure = NoticesText(record);
        return outcome;
    }
    const ProfileListing profiles = ReadProfileListing(listing);
    const ListedSettings listed = ReadListedSettings(profiles);
    // The modem's own settings come first, as in the file.
    result.check = CompareAtSettings(written, listed);
    const WriteCheck storedProfile =
        CompareStoredProfile(written, profiles.storedProfile, result.check);
    const WriteCheck stored = CompareWithModem(written, modem, listed);
    AppendParts(result.check, {&storedProfile, &stored});
    FailOnLineError(outcome);
    return outcome;
}

}  // namespace telvar
