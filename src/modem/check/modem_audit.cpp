#include "modem/check/modem_audit.h"

#include "modem/check/check_comparison.h"
#include "modem/listing/profile_listing.h"
#include "modem/read/answers_into_configuration.h"
#include "modem/read/modem_read_sequence.h"
#include "pages/configuration_sections.h"

namespace telvar {

ModemAudit AuditModem(const Configuration& configuration, const ModemSeams& seams) {
    const ModemAnswers answers = ReadModemAnswers(configuration, seams);
    ModemAudit audit;
    audit.identification = answers.identification;
    WriteCheckResult& result = audit.result;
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
    const WriteCheck atSettings = CompareAtSettings(configuration, listed);
    const WriteCheck storedProfile =
        CompareStoredProfile(configuration, profiles.storedProfile, atSettings);
    const WriteCheck stored = CompareWithModem(configuration, modem, listed);
    for (const WriteCheck* part : {&atSettings, &storedProfile, &stored}) {
        Append(result.check.checked, part->checked);
        Append(result.check.differences, part->differences);
        Append(result.check.notChecked, part->notChecked);
    }
    return audit;
}

}  // namespace telvar
