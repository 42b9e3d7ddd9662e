#include "modem/check/check_comparison.h"
#include "modem/check/write_check.h"
#include "pages/settings_table.h"

namespace telvar {
namespace {

// A setting of the COM and Self-Dial sections and where the modem reports it: the stored numbers
// in its listing on every modem type, the others in the self-dial read-back of a TELVAR-2.
struct StoredSetting {
    SettingId id;
    SettingReading<std::string> ListedSettings::*listed = nullptr;  // the numbers
};

using Id = SettingId;

// In the file's order.
constexpr StoredSetting kStoredSettings[] = {
    {Id::kBaudRate},
    {Id::kParity},
    {Id::kDataBits},
    {Id::kStopBits},
    {Id::kEnableSelfDial},
    {Id::kPhoneNumber1, &ListedSettings::phoneNumber1},
    {Id::kPhoneNumber2, &ListedSettings::phoneNumber2},
    {Id::kDialOrder},
    {Id::kTransmitId},
    {Id::kIdMessage},
    {Id::kSendDelay},
    {Id::kAckMessage},
    {Id::kResendCount},
    {Id::kResendDelay},
    {Id::kRetryCount},
    {Id::kRetryDelay},
    {Id::kContinuousConnection},
    {Id::kBlockUntilConnection},
};

// Each is compared where the table of settings says the modem reports it, and every setting
// of the two sections that the status or the listing reports is compared.
constexpr bool ComparesWhatTheModemReports() {
    std::size_t reported = 0;
    for (const SettingDescriptor& setting : AllSettings()) {
        const bool ofTheseSections =
            setting.section == kComSection || setting.section == kSelfDialSection;
        reported += ofTheseSections && setting.reportedBy != Reporter::kNobody ? 1 : 0;
    }
    for (const StoredSetting& stored : kStoredSettings) {
        const Reporter by = Setting(stored.id).reportedBy;
        if (by != (stored.listed != nullptr ? Reporter::kListing : Reporter::kSelfDialStatus)) {
            return false;
        }
    }
    return reported == std::size(kStoredSettings);
}
static_assert(ComparesWhatTheModemReports());

}  // namespace

WriteCheck CompareWithModem(const Configuration& written, const Configuration& modem,
                            const ListedSettings& listed) {
    Configuration mine = written;
    TrimForComparison(mine);
    Configuration held = modem;
    ApplyListedSettings(listed, held.modem, held.selfDial);
    TrimForComparison(held);
    WriteCheck check;
    for (const StoredSetting& setting : kStoredSettings) {
        if (setting.listed != nullptr) {
            CheckSetting(check, setting.id, mine, held, listed.*setting.listed);
        } else if (written.modemType == kTelvar2) {
            // Only a self-dialing modem reports them.
            CheckSetting(check, setting.id, mine, held, modem.modemType == kTelvar2,
                         Unread::kNotReported, {});
        }
    }
    return check;
}

std::string FormatDifference(const CheckDifference& difference) {
    return difference.label + ": configuration " + difference.configurationValue + ", modem " +
           difference.modemValue;
}

}  // namespace telvar
