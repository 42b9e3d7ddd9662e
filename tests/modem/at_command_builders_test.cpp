#include "modem/write/at_command_builders.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace telvar {
namespace {

struct StoredNumberCase {
    const char* name;
    std::string phoneNumber1;
    std::string phoneNumber2;
    int slot;
    std::string expected;
};

TEST(BuildStoredNumberCommand, WritesTheSlotsNumberOrABareAt) {
    const StoredNumberCase cases[] = {
        {"slot 0", "5551234", "777", 0, "AT&Z0=5551234\r\n"},
        {"slot 1", "5551234", "777", 1, "AT&Z1=777\r\n"},
        {"empty slot 0", "", "777", 0, "AT\r\n"},
        {"empty slot 1", "5551234", "", 1, "AT\r\n"},
        {"dashes and commas pass", "9,,555-1234", "", 0, "AT&Z0=9,,555-1234\r\n"},
        {"percent signs are not a format", "%s%d%n", "", 0, "AT&Z0=%s%d%n\r\n"},
    };
    for (const StoredNumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelfDialSettings selfDial;
        selfDial.phoneNumber1 = c.phoneNumber1;
        selfDial.phoneNumber2 = c.phoneNumber2;
        EXPECT_EQ(BuildStoredNumberCommand(selfDial, c.slot), c.expected);
    }
}

ModemSettings AllOptionsOff() {
    ModemSettings modem;
    modem.autoAnswer = 0;
    modem.ignoreDtr = 0;
    modem.ignoreCarrier = 0;
    modem.disableCorrection = 0;
    modem.disableEcho = 0;
    modem.disableCompression = 0;
    modem.flowControl = FlowControl::kNone;
    modem.powerSave = 0;
    return modem;
}

struct OptionsCase {
    const char* name;
    void (*change)(ModemSettings&);
    std::string expected;
};

TEST(BuildModemOptionsCommand, AppendsEachFragmentUnderItsConditionInOrder) {
    const OptionsCase cases[] = {
        {"all off", [](ModemSettings&) {}, "AT&K0S24=0\r\n"},
        {"every flag on",
         [](ModemSettings& m) {
             m.disableEcho = m.ignoreDtr = m.ignoreCarrier = 1;
             m.disableCorrection = m.disableCompression = 1;
             m.flowControl = FlowControl::kHardware;
             m.autoAnswer = 1;
             m.answerRings = 3;
             m.powerSave = 1;
             m.powerSaveTime = 2;
         },
         "ATE0&D0&C0\\N0%E0%C0%E0&K3S0=3S24=15\r\n"},
        {"echo", [](ModemSettings& m) { m.disableEcho = 1; }, "ATE0&K0S24=0\r\n"},
        {"dtr", [](ModemSettings& m) { m.ignoreDtr = 1; }, "AT&D0&K0S24=0\r\n"},
        {"carrier", [](ModemSettings& m) { m.ignoreCarrier = 1; }, "AT&C0&K0S24=0\r\n"},
        {"correction alone", [](ModemSettings& m) { m.disableCorrection = 1; },
         "AT\\N0%E0&K0S24=0\r\n"},
        {"compression alone", [](ModemSettings& m) { m.disableCompression = 1; },
         "AT%C0%E0&K0S24=0\r\n"},
        {"software flow control", [](ModemSettings& m) { m.flowControl = FlowControl::kSoftware; },
         "AT&K4S24=0\r\n"},
        {"flow control above the list",
         [](ModemSettings& m) { m.flowControl = static_cast<FlowControl>(3); }, "ATS24=0\r\n"},
        {"flow control below the list",
         [](ModemSettings& m) { m.flowControl = static_cast<FlowControl>(-1); }, "ATS24=0\r\n"},
        {"auto-answer",
         [](ModemSettings& m) {
             m.autoAnswer = 1;
             m.answerRings = 255;
         },
         "AT&K0S0=255S24=0\r\n"},
        {"rings without auto-answer", [](ModemSettings& m) { m.answerRings = 7; },
         "AT&K0S24=0\r\n"},
        {"a flag stored as 2 counts as set", [](ModemSettings& m) { m.disableEcho = 2; },
         "ATE0&K0S24=0\r\n"},
        {"power save index 0",
         [](ModemSettings& m) {
             m.powerSave = 1;
             m.powerSaveTime = 0;
         },
         "AT&K0S24=5\r\n"},
        {"power save index 50",
         [](ModemSettings& m) {
             m.powerSave = 1;
             m.powerSaveTime = 50;
         },
         "AT&K0S24=255\r\n"},
        {"power save time ignored when off", [](ModemSettings& m) { m.powerSaveTime = 50; },
         "AT&K0S24=0\r\n"},
        {"huge power save index does not overflow",
         [](ModemSettings& m) {
             m.powerSave = 1;
             m.powerSaveTime = INT_MAX;
         },
         "AT&K0S24=10737418240\r\n"},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModemSettings modem = AllOptionsOff();
        c.change(modem);
        EXPECT_EQ(BuildModemOptionsCommand(modem), c.expected);
    }
}

struct ModulationCase {
    const char* name;
    int detectSpeed;
    int speed;
    int maxSpeed;
    int form;
    std::string expected;
};

TEST(BuildModulationCommand, ChoosesCodeAndRatesFromFormAndDetectSpeed) {
    const ModulationCase cases[] = {
        {"fixed 9600 form 2", 1, 9600, 33600, 2, "AT+MS=V34,0,9600,9600\r\n"},
        {"auto up to 33600 form 1", 0, 9600, 33600, 1, "AT+MS=11,1,300,33600\r\n"},
        {"fixed form 1", 1, 2400, 33600, 1, "AT+MS=11,0,2400,2400\r\n"},
        {"auto form 2", 0, 2400, 14400, 2, "AT+MS=V34,1,300,14400\r\n"},
        {"any form but 2 is 11", 0, 9600, 9600, 0, "AT+MS=11,1,300,9600\r\n"},
        {"form 3 is 11", 0, 9600, 9600, 3, "AT+MS=11,1,300,9600\r\n"},
        {"detect speed 7 counts as fixed", 7, 4800, 9600, 1, "AT+MS=11,0,4800,4800\r\n"},
    };
    for (const ModulationCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModemSettings modem;
        modem.detectSpeed = static_cast<DetectSpeed>(c.detectSpeed);
        modem.speed = c.speed;
        modem.maxSpeed = c.maxSpeed;
        EXPECT_EQ(BuildModulationCommand(modem, c.form), c.expected);
    }
}

struct UserCase {
    std::string userString;
    std::string expected;
};

TEST(BuildUserCommand, PrefixesAtOnlyWhereItIsMissing) {
    const UserCase cases[] = {
        {"", "AT\r\n"},
        {"at&v", "at&v\r\n"},
        {"At&v", "At&v\r\n"},
        {"aT", "aT\r\n"},
        {"&V", "AT&V\r\n"},
        {"A", "ATA\r\n"},
        {"T", "ATT\r\n"},
        {"TA", "ATTA\r\n"},
        {" AT", "AT AT\r\n"},
        {"ATS7=60 &W1;L2", "ATS7=60 &W1;L2\r\n"},
        {"%E0%s%n", "AT%E0%s%n\r\n"},
        {"\xe1T", "AT\xe1T\r\n"},
    };
    for (const UserCase& c : cases) {
        SCOPED_TRACE(c.userString);
        ModemSettings modem;
        modem.userString = c.userString;
        EXPECT_EQ(BuildUserCommand(modem), c.expected);
    }
}

}  // namespace
}  // namespace telvar
