#pragma once

#include <string>

#include "pages/countries.h"

namespace telvar {

enum ModemType : int {
    kTelvar1 = 0,  // general purpose
    kTelvar2 = 1,  // self-dialing
    kTelvar3 = 2,  // RS422/RS485 port
};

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

// "Modem Settings" of the Modem Parameters page. Flags are 0 or 1.
struct ModemSettings {
    int autoAnswer = 1;
    int answerRings = 1;
    int ignoreDtr = 1;
    int ignoreCarrier = 0;
    int disableCorrection = 0;
    int disableEcho = 0;
    int disableCompression = 0;
    int flowControl = 1;  // Flow Control list: "Hardware (RTS/CTS)"
    int powerSave = 0;
    int powerSaveTime = 5;  // index n means (n + 1) * 5 seconds; 5 is 30 seconds
    int detectSpeed = 0;    // Detect Speed list: "Auto Detect Speed"
    int maxSpeed = 9600;
    int speed = 9600;
    std::string userString;
    bool operator==(const ModemSettings&) const = default;
};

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

// "RS422/RS485 Settings". The mode is an index into the RS422/RS485 Mode list.
struct Rs485Settings {
    int mode = 3;  // "RS422/RS485 Port Disabled"
    int endStation = 0;
    int masterStation = 0;
    bool operator==(const Rs485Settings&) const = default;
};

// What a configuration file holds: the modem type, the description, the four pages' settings
// and the self-dial firmware version, which files never store but the self-dial record needs.
// The wizard's committed values are one; the file reader and writer, diff, the sheet and every
// modem operation work on one.
struct Configuration {
    ModemType modemType = kTelvar1;
    std::string description;
    ComSettings com;
    ModemSettings modem;
    SelfDialSettings selfDial;
    Rs485Settings rs485;
    // Microcontroller firmware as major * 256 + minor; 0 while unknown.
    int selfDialFirmwareVersion = 0;
    bool operator==(const Configuration&) const = default;
};

}  // namespace telvar
