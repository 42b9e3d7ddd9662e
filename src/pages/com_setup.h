#pragma once

#include <string>

#include "pages/setting_page.h"

namespace telvar {

// "COM Settings": the line between the field device and the modem, also used to open the PC's
// port. Everything but the baud rate is a list index.
struct ComSettings {
    int device = 0;  // 0 = COM1 ... 8 = COM9
    int baudRate = 9600;
    int parity = 2;       // Parity list: "None"
    int dataBits = 1;     // Data Bits list: "8"
    int stopBits = 0;     // Stop Bits list: "1"
    int flowControl = 1;  // Flow Control list: "Hardware (RTS/CTS)"
    bool operator==(const ComSettings&) const = default;
};

// The controls' form: list indexes (-1 before the window exists) and the baud rate as text.
struct ComWorking {
    int device = -1;
    std::string baudText;
    int parity = -1;
    int dataBits = -1;
    int stopBits = -1;
    int flowControl = -1;
};

class CComSetup : public SettingPage {
public:
    using SettingPage::SettingPage;

    ComSettings factory;
    ComSettings committed;
    ComWorking working;

    void UpdateControls(bool show);
    void CommitControls();
    // The restore button: the factory values committed and shown, then the reminder to write
    // them into the modem.
    void RestoreFactoryDefaults(UserMessages& messages);
};

}  // namespace telvar
