#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modem/check/write_check.h"

namespace telvar {
namespace {

// A configuration with something in every value a read-back reports.
void Configure(Configuration& app, ModemType modemType) {
    app.modemType = modemType;
    app.com = {2, 19200, Parity::kOdd, DataBits::kSeven, StopBits::kTwo, FlowControl::kSoftware};
    SelfDialSettings& selfDial = app.selfDial;
    selfDial.enableSelfDial = 1;
    selfDial.phoneNumber1 = "5551234";
    selfDial.phoneNumber2 = "5559876";
    selfDial.dialOrder = DialOrder::kAlternate;
    selfDial.transmitId = 1;
    selfDial.idMessage = "PUMP 7\r\nSTATION 2";
    selfDial.sendDelay = 20;
    selfDial.ackMessage = "ACK";
    selfDial.resendCount = 3;
    selfDial.resendDelay = 30;
    selfDial.retryCount = 2;
    selfDial.retryDelay = 1200;
    selfDial.blockUntilConnection = 1;
    selfDial.continuousConnection = 0;
}

using Alteration = std::function<void(Configuration&)>;

struct CompareCase {
    const char* what;
    ModemType modemType;
    Alteration onFile;   // applied to the written configuration only
    Alteration onModem;  // applied to what the modem reported only
    bool numbersListed;
    std::vector<CheckDifference> differences;
    std::vector<UncheckedSetting> notChecked;
};

SelfDialSettings& SelfDial(Configuration& app) {
    return app.selfDial;
}

const Alteration kNothing = [](Configuration&) {};
const std::vector<UncheckedSetting> kNumbers = {
    {"Phone Number1", "First Phone #", Unread::kNotListed},
    {"Phone Number2", "Second Phone #", Unread::kNotListed}};

// The numbers the modem's listing shows: those `modem` holds, or none.
ListedSettings ListedNumbers(const Configuration& modem, bool listed) {
    ListedSettings numbers;
    const SelfDialSettings& selfDial = modem.selfDial;
    if (listed) {
        numbers.phoneNumber1 = SettingReading<std::string>::Read(selfDial.phoneNumber1);
        numbers.phoneNumber2 = SettingReading<std::string>::Read(selfDial.phoneNumber2);
    }
    return numbers;
}

TEST(WriteCheckComparisonTest, ListsWhatTheModemReportsOtherwise) {
    const CompareCase cases[] = {
        {"TELVAR-2, all equal", kTelvar2, kNothing, kNothing, true, {}, {}},
        {"TELVAR-2, first number",
         kTelvar2,
         kNothing,
         [](Configuration& a) { SelfDial(a).phoneNumber1 = "5550000"; },
         true,
         {{"Phone Number1", "First Phone #", "\"5551234\"", "\"5550000\""}},
         {}},
        {"TELVAR-2, a number the modem does not hold",
         kTelvar2,
         kNothing,
         [](Configuration& a) { SelfDial(a).phoneNumber2.clear(); },
         true,
         {{"Phone Number2", "Second Phone #", "\"5559876\"", "\"\""}},
         {}},
        {"TELVAR-2, numbers, delay and count",
         kTelvar2,
         kNothing,
         [](Configuration& a) {
             SelfDial(a).phoneNumber2 = "1";
             SelfDial(a).sendDelay = 99;
             SelfDial(a).retryCount = 0;
         },
         true,
         {{"Phone Number2", "Second Phone #", "\"5559876\"", "\"1\""},
          {"Send Delay", "Send ID Delay", "2 s", "9.9 s"},
          {"Retry Count", "Self-Dial Retry Count", "2", "0"}},
         {}},
        {"TELVAR-2, flags and lists as the file names them",
         kTelvar2,
         kNothing,
         [](Configuration& a) {
             SelfDial(a).enableSelfDial = 0;
             SelfDial(a).dialOrder = DialOrder::kSecondAfterRetries;
             SelfDial(a).blockUntilConnection = 0;
             SelfDial(a).continuousConnection = 1;
         },
         true,
         {{"Enable Self-Dial", "Enable Self-Dial", "on", "off"},
          {"Dial Order", "Phone Number to Use", "Alternate Between 1st and 2nd",
           "Second Number After Retries"},
          {"Continuous Connection", "Continuous Connection Option", "off", "on"},
          {"Block Until Connection", "Block Com Port Until Connected", "on", "off"}},
         {}},
        {"TELVAR-2, the microcontroller's line",
         kTelvar2,
         kNothing,
         [](Configuration& a) {
             a.com = {
                 2, 9600, Parity::kNone, DataBits::kEight, StopBits::kOne, FlowControl::kSoftware};
         },
         true,
         {{"Baud Rate", "Baud Rate", "19200 bit/s", "9600 bit/s"},
          {"Parity", "Parity", "Odd", "None"},
          {"Data Bits", "Data Bits", "7", "8"},
          {"Stop Bits", "Stop Bits", "2", "1"}},
         {}},
        {"TELVAR-2, messages with their line breaks shown",
         kTelvar2,
         kNothing,
         [](Configuration& a) {
             SelfDial(a).idMessage = "PUMP 7";
             SelfDial(a).ackMessage = "ACK\nOK";
         },
         true,
         {{"ID Message", "ID Message", "\"PUMP 7\\r\\nSTATION 2\"", "\"PUMP 7\""},
          {"ACK Message", "ACK Message", "\"ACK\"", "\"ACK\\nOK\""}},
         {}},
        {"white space a listing cannot show is no difference",
         kTelvar2,
         [](Configuration& a) {
             SelfDial(a).idMessage += " \r\n";
             SelfDial(a).phoneNumber1 = " " + SelfDial(a).phoneNumber1 + "  ";
         },
         kNothing,
         true,
         {},
         {}},
        {"settings the read-back does not report are not compared",
         kTelvar2,
         kNothing,
         [](Configuration& a) {
             SelfDial(a).country = "Elsewhere";
             SelfDial(a).retry = 1;
             a.com.device = 5;
             a.com.flowControl = FlowControl::kNone;
             a.modem.answerRings = 7;
         },
         true,
         {},
         {}},
        {"TELVAR-2, numbers not listed",
         kTelvar2,
         kNothing,
         [](Configuration& a) {
             SelfDial(a).phoneNumber1 = "5550000";
             SelfDial(a).sendDelay = 99;
         },
         false,
         {{"Send Delay", "Send ID Delay", "2 s", "9.9 s"}},
         kNumbers},
        {"TELVAR-1, only the numbers",
         kTelvar1,
         kNothing,
         [](Configuration& a) {
             SelfDial(a).phoneNumber1 = "5550000";
             SelfDial(a).sendDelay = 99;
             a.com.baudRate = 2400;
         },
         true,
         {{"Phone Number1", "First Phone #", "\"5551234\"", "\"5550000\""}},
         {}},
        {"TELVAR-1, numbers not listed", kTelvar1, kNothing, kNothing, false, {}, kNumbers},
        {"TELVAR-3, only the numbers",
         kTelvar3,
         kNothing,
         [](Configuration& a) {
             SelfDial(a).phoneNumber2 = "0W1";
             SelfDial(a).idMessage = "X";
         },
         true,
         {{"Phone Number2", "Second Phone #", "\"5559876\"", "\"0W1\""}},
         {}},
        {"TELVAR-3, numbers not listed",
         kTelvar3,
         kNothing,
         [](Configuration& a) { SelfDial(a).phoneNumber2 = "0W1"; },
         false,
         {},
         kNumbers},
    };
    for (const CompareCase& c : cases) {
        Configuration written;
        Configuration modem;
        Configure(written, c.modemType);
        Configure(modem, c.modemType);
        c.onFile(written);
        c.onModem(modem);
        const WriteCheck check =
            CompareWithModem(written, modem, ListedNumbers(modem, c.numbersListed));
        EXPECT_EQ(check.differences, c.differences) << c.what;
        EXPECT_EQ(check.notChecked, c.notChecked) << c.what;
    }
}

TEST(WriteCheckComparisonTest, FormatsADifferenceInThePagesWordsWithItsSides) {
    EXPECT_EQ(FormatDifference({"Send Delay", "Send ID Delay", "3 s", "2.5 s"}),
              "Send ID Delay: configuration 3 s, modem 2.5 s");
}

}  // namespace
}  // namespace telvar
