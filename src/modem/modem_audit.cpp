#include "modem/modem_audit.h"

#include "config/tvs_sections.h"
#include "modem/answers_into_configuration.h"
#include "modem/check_comparison.h"
#include "modem/modem_read_sequence.h"
#include "modem/profile_listing.h"

namespace telvar {

ModemAudit AuditModem(const CModemWizardApp& configuration, const ModemSeams& seams) {
    CModemWizardApp modem;
    CopyConfiguration(configuration, modem);
    const ModemAnswers answers = ReadModemAnswers(modem, seams);
    ModemAudit audit;
    audit.identification = answers.identification;
    WriteCheckResult& result = audit.result;
    result.readBackSucceeded = answers.succeeded;
    if (!answers.succeeded) {
        result.failure = answers.failure;
        return audit;
    }
    TakeModemAnswers(answers, modem);
    const ProfileListing profiles = ReadProfileListing(answers.profileListing);
    const ListedSettings listed = ReadListedSettings(profiles);
    CheckSetting(result.check, kModemSection, "Modem Type", configuration, modem, true,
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
