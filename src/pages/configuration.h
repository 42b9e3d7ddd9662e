#pragma once

#include <string>

#include "pages/countries.h"

namespace telvar {

enum ModemType : int {
    kTelvar1 = 0,  // general purpose
    kTelvar2 = 1,  // self-dialing
    kTelvar3 = 2,  // RS422/RS485 port
};

// The value lists of the pages: each entry's value is its index in the list, which is how the
// pages choose it; files store the entry's text. A value may lie outside its list when a file
// or a modem said so; it is kept as it came.
enum class Parity : int { kEven, kOdd, kNone, kMark, kSpace };
enum class DataBits : int { kSeven, kEight };
enum class StopBits : int { kOne, kTwo };
enum class FlowControl : int { kNone, kHardware, kSoftware };
enum class DetectSpeed : int { kAuto, kFixed };
enum class DialOrder : int { kFirstNumberOnly, kAlternate, kSecondAfterRetries };
enum class Rs485Mode : int { kFourWireRs422, kTwoWireRs485, kFourWireRs485, kDisabled };

// The entry's index in its list.
template <class Entry>
constexpr int ListIndex(Entry entry) {
    return static_cast<int>(entry);
}

// "COM Settings": the line between the field device and the modem, also used to open the PC's
// port.
struct ComSettings {
    int device = 0;  // 0 = COM1 ... 8 = COM9
    int baudRate = 9600;
    Parity parity = Parity::kNone;
    DataBits dataBits = DataBits::kEight;
    StopBits stopBits = StopBits::kOne;
    FlowControl flowControl = FlowControl::kHardware;
    bool operator==(const ComSettings&) const = default;
};

// "Modem Settings" of the Modem Parameters page.
struct ModemSettings {
    bool autoAnswer = true;
    int answerRings = 1;
    bool ignoreDtr = true;
    bool ignoreCarrier = false;
    bool disableCorrection = false;
    bool disableEcho = false;
    bool disableCompression = false;
    FlowControl flowControl = FlowControl::kHardware;
    bool powerSave = false;
    int powerSaveTime = 5;  // index n means (n + 1) * 5 seconds; 5 is 30 seconds
    DetectSpeed detectSpeed = DetectSpeed::kAuto;
    int maxSpeed = 9600;
    int speed = 9600;
    std::string userString;
    bool operator==(const ModemSettings&) const = default;
};

// "Self-Dial Settings". Delays are tenths of a second.
struct SelfDialSettings {
    bool enableSelfDial = false;
    std::string phoneNumber1;
    std::string phoneNumber2;
    DialOrder dialOrder = DialOrder::kFirstNumberOnly;
    bool transmitId = false;
    std::string idMessage;  // may hold carriage returns and line feeds
    int sendDelay = 20;
    std::string ackMessage;  // "***Any Acknowledgement***" stands for any reply
    int resendCount = 0;     // becomes 1 at the first update because ackMessage is empty
    int resendDelay = 20;
    bool retry = false;  // derived on commit: retryCount > 0
    int retryCount = 2;
    int retryDelay = 1200;
    std::string country{kFactoryCountry};
    bool blockUntilConnection = false;
    bool continuousConnection = false;
    bool operator==(const SelfDialSettings&) const = default;
};

// "RS422/RS485 Settings".
struct Rs485Settings {
    Rs485Mode mode = Rs485Mode::kDisabled;
    bool endStation = false;
    bool masterStation = false;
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
