#include "modem/check_comparison.h"
#include "modem/write_check.h"
#include "pages/configuration_sections.h"

namespace telvar {
namespace {

// A setting of the COM and Self-Dial sections and where the modem reports it: the stored numbers
// in its listing on every modem type, the others in the self-dial read-back of a TELVAR-2.
struct StoredSetting {
    std::string_view section;
    std::string_view key;
    SettingReading<std::string> ListedSettings::*listed = nullptr;  // the numbers
};

constexpr std::string_view kCom = kComSection;
constexpr std::string_view kSelfDial = kSelfDialSection;

constexpr StoredSetting kStoredSettings[] = {
    {kCom, "Baud Rate"},
    {kCom, "Parity"},
    {kCom, "Data Bits"},
    {kCom, "Stop Bits"},
    {kSelfDial, "Enable Self-Dial"},
    {kSelfDial, "Phone Number1", &ListedSettings::phoneNumber1},
    {kSelfDial, "Phone Number2", &ListedSettings::phoneNumber2},
    {kSelfDial, "Dial Order"},
    {kSelfDial, "Transmit ID"},
    {kSelfDial, "ID Message"},
    {kSelfDial, "Send Delay"},
    {kSelfDial, "ACK Message"},
    {kSelfDial, "Resend Count"},
    {kSelfDial, "Resend Delay"},
    {kSelfDial, "Retry Count"},
    {kSelfDial, "Retry Delay"},
    {kSelfDial, "Continuous Connection"},
    {kSelfDial, "Block Until Connection"},
};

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
            CheckSetting(check, setting.section, setting.key, mine, held, listed.*setting.listed);
        } else if (written.modemType == kTelvar2) {
            // Only a self-dialing modem reports them.
            CheckSetting(check, setting.section, setting.key, mine, held,
                         modem.modemType == kTelvar2, Unread::kNotReported, {});
        }
    }
    return check;
}

std::string FormatDifference(const CheckDifference& difference) {
    return difference.label + ": configuration " + difference.configurationValue + ", modem " +
           difference.modemValue;
}

}  // namespace telvar
