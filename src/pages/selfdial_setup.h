#pragma once

#include <string>

#include "pages/countries.h"
#include "pages/setting_page.h"

namespace telvar {

struct ModemSeams;

// "Self-Dial Settings". Delays are tenths of a second; flags are 0 or 1.
struct SelfDialSettings {
    int enableSelfDial = 0;
    std::string phoneNumber1;
    std::string phoneNumber2;
    int dialOrder = 0;  // Dial Order list: "First Number Only"
    int transmitId = 0;
    std::string idMessage;  // may hold carriage returns and line feeds
    int sendDelay = 20;
    std::string ackMessage;  // "***Any Acknowledgement***" stands for any reply
    int resendCount = 0;     // becomes 1 at the first update because ackMessage is empty
    int resendDelay = 20;
    int retry = 0;  // derived on commit: retryCount > 0
    int retryCount = 2;
    int retryDelay = 1200;
    std::string country{kFactoryCountry};
    int blockUntilConnection = 0;
    int continuousConnection = 0;
    bool operator==(const SelfDialSettings&) const = default;
};

// The controls' form: the delays in seconds, "Retry Delay" in minutes.
struct SelfDialWorking {
    int enableSelfDial = 0;
    std::string phoneNumber1;
    std::string phoneNumber2;
    int dialOrder = 0;
    int transmitId = 0;
    std::string idMessage;
    float sendDelaySeconds = 0;
    std::string ackMessage;
    int resendCount = 0;
    float resendDelaySeconds = 0;
    int retry = 0;
    int retryCount = 0;
    float retryDelayMinutes = 0;
    std::string country;
    int blockUntilConnection = 0;
    int continuousConnection = 0;
};

inline constexpr std::string_view kAnyAcknowledgement = "***Any Acknowledgement***";

class CSelfdialSetup : public SettingPage {
public:
    using SettingPage::SettingPage;

    SelfDialSettings factory;
    SelfDialSettings committed;
    SelfDialWorking working;
    // Microcontroller firmware as major * 256 + minor; 0 while unknown. Never stored in files.
    int firmwareVersion = 0;

    // Empties what the committed values make meaningless; leaves the flags alone.
    void CorrectCommitted();
    void UpdateControls(bool show);
    void RestoreFactoryDefaults();
    // The "Read Back Self-Dial Parameters" button; defined with the modem layer. True when the
    // settings were read back and committed.
    bool ReadBackSelfDial(const ModemSeams& seams);
};

}  // namespace telvar
