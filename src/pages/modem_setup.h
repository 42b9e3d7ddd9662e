#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/configuration.h"
#include "pages/setting_page.h"

namespace telvar {

// The page's lists: 1 to 255 rings, and power-save times of 5 to 255 seconds in steps of 5.
inline constexpr int kMaxAnswerRings = 255;
inline constexpr int kPowerSaveSteps = 51;
inline constexpr int kPowerSaveStepSeconds = 5;

struct ModemWorking {
    std::string phoneNumber1;  // the Self-Dialing page's "Phone Number1", edited here too
    int autoAnswer = 0;
    int answerRingsIndex = 0;  // rings - 1
    int ignoreDtr = 0;
    int ignoreCarrier = 0;
    int disableCorrection = 0;
    int disableCompression = 0;
    int disableEcho = 0;
    int flowControl = 0;
    int powerSave = 0;
    int powerSaveTime = 0;
    int detectSpeed = 0;
    std::string maxSpeedText;
    std::string speedText;
    std::string userString;
};

// Which controls the working values and the modem type leave open to the user.
struct ModemEnabling {
    bool powerSaveTime = false;
    bool disableEcho = false;
    bool flowControlAndIgnoreDtr = false;
    bool ignoreCarrier = false;
    bool disableCompression = false;
    bool answerRings = false;
    bool maxSpeed = false;
    bool speed = false;
    bool operator==(const ModemEnabling&) const = default;
};

class CReadConfig;
class CRS485Setup;
class CSelfdialSetup;

class CModemSetup : public SettingPage {
public:
    // The modem type, the RS422/RS485 mode and the first phone number, which this page shows and
    // edits too, belong to the other pages.
    CModemSetup(const CReadConfig& readConfig, const CRS485Setup& rs485Setup,
                CSelfdialSetup& selfdialSetup)
        : readConfig_(readConfig), rs485Setup_(rs485Setup), selfdialSetup_(selfdialSetup) {}

    ModemSettings factory;
    ModemSettings committed;
    ModemWorking working;

    // The modem type and the RS422/RS485 mode force some values; these say which.
    bool PortInUse() const;  // TELVAR-3 with its RS422/RS485 port enabled
    bool TwoWire() const;    // TELVAR-3 in 2 Wire RS485 mode

    void UpdateControls(bool show);
    ModemEnabling Enabling() const;
    void CommitControls();

    // The speeds both speed lists offer for the modem type.
    std::vector<std::string_view> SpeedItems() const;
    // The items the lists select for the working speeds: the first that begins with the speed,
    // else "9600". Only the display falls back; the committed speed follows at the next commit.
    int MaxSpeedItem() const;
    int SpeedItem() const;
    // The page is shown: its controls show the committed values, and what they show is committed
    // at once, so that the type rules and any speed that fell back to "9600" reach the
    // configuration. The flags drop even when nothing changed.
    void Activate();
    // The restore button: the factory values committed and shown, then the reminder to write
    // them into the modem.
    void RestoreFactoryDefaults(UserMessages& messages);

private:
    const CReadConfig& readConfig_;
    const CRS485Setup& rs485Setup_;
    CSelfdialSetup& selfdialSetup_;
};

}  // namespace telvar
