/*
 * Reads the modem's answers once and turns them into a second configuration and a parsed listing,
 * which are both compared with the given configuration. A failed read returns early with its
 * failure text and no comparison. After a good read, the modem type and three separate comparisons
 * are joined into one result.
 */
#include "modem/check/modem_audit.h"

#include "modem/check/check_comparison.h"
#include "modem/listing/profile_listing.h"
#include "modem/operation_outcome.h"
#include "modem/read/answers_into_configuration.h"
#include "modem/read/modem_read_sequence.h"
#include "pages/configuration_sections.h"

namespace telvar {

OperationOutcome AuditModem(const Configuration& configuration, const ModemSeams& seams) {
    // An audit shows no box of its own, so nothing is said ahead of one.
    ModemSeams unseen = seams;
    unseen.openFailed = {};
    const ModemAnswers answers = ReadModemAnswers(configuration, unseen);
    OperationOutcome audit = OutcomeOfRun(answers.record, configuration);
    audit.notices.clear();
    audit.identification = answers.identification;
    // Made ahead of the success test, so that a failed read leaves a check too, with its three
    // lists empty.
    WriteCheckResult& result = audit.check.emplace();
    result.readBackSucceeded = answers.succeeded;
    if (!answers.succeeded) {
        result.failure = answers.failure;
        return audit;
    }
    const Configuration modem = TakeModemAnswers(answers, configuration).configuration;
    const ProfileListing profiles = ReadProfileListing(answers.profileListing);
    const ListedSettings listed = ReadListedSettings(profiles);
    CheckSetting(result.check, SettingId::kModemType, configuration, modem, true,
                 Unread::kNotListed, {});
    // Has to come before the stored profile's comparison, which takes this result to drop whatever
    // both profiles say alike.
    const WriteCheck atSettings = CompareAtSettings(configuration, listed);
    const WriteCheck storedProfile =
        CompareStoredProfile(configuration, profiles.storedProfile, atSettings);
    const WriteCheck stored = CompareWithModem(configuration, modem, listed);
    AppendParts(result.check, {&atSettings, &storedProfile, &stored});
    FailOnLineError(audit);
    return audit;
}

}  // namespace telvar
