#include "modem/check/write_check.h"

#include "link/kept_messages.h"
#include "link/modem_operation.h"
#include "link/operation_line_settings.h"
#include "modem/check/check_comparison.h"
#include "modem/listing/profile_listing.h"
#include "modem/read/readback_sequence.h"

namespace telvar {
namespace {

// The read-back's request for the stored numbers alone, on the line the write used: a TELVAR-1
// or TELVAR-3 has no self-dial settings to read back. True when the answer came without "ERROR".
bool ReadProfileListing(const Configuration& configuration, const ModemSeams& seams,
                        WholeAnswer& listing) {
    ModemOperation operation(seams);
    if (!operation.Open(OperationLineSettings(configuration, LineRule::kComSettingsForTelvar1))) {
        return false;
    }
    operation.ShowProgress();
    operation.SetCaption("Sending Modem Commands...");
    operation.SetRange(2);
    if (!RunExchange(operation, [&] { listing = RequestProfileListing(operation); })) {
        return false;
    }
    if (operation.ErrorFlagSet()) {
        operation.Finish(kReadBackUnsuccessfulMessage);
        return false;
    }
    operation.Abandon();
    return true;
}

}  // namespace

WriteCheckResult RunWriteCheck(const Configuration& written, const ModemSeams& seams) {
    KeptMessages messages;
    const ModemSeams checkSeams{seams.makePort, seams.clock, seams.progress, messages,
                                seams.outcome};
    Configuration modem = written;
    WholeAnswer listing;
    WriteCheckResult result;
    if (written.modemType == kTelvar2) {
        ReadBackOutcome readBack = ReadBackSelfDialSettings(written, checkSeams, &listing);
        result.readBackSucceeded = readBack.succeeded;
        modem = std::move(readBack.configuration);
    } else {
        result.readBackSucceeded = ReadProfileListing(modem, checkSeams, listing);
    }
    if (!result.readBackSucceeded) {
        result.failure = messages.Joined();
        return result;
    }
    const ProfileListing profiles = ReadProfileListing(listing);
    const ListedSettings listed = ReadListedSettings(profiles);
    // The modem's own settings come first, as in the file.
    result.check = CompareAtSettings(written, listed);
    const WriteCheck storedProfile =
        CompareStoredProfile(written, profiles.storedProfile, result.check);
    const WriteCheck stored = CompareWithModem(written, modem, listed);
    for (const WriteCheck* part : {&storedProfile, &stored}) {
        Append(result.check.checked, part->checked);
        Append(result.check.differences, part->differences);
        Append(result.check.notChecked, part->notChecked);
    }
    return result;
}

}  // namespace telvar
