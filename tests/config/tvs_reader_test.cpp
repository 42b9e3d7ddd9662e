#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "app/modem_wizard_app.h"
#include "config/tvs_reader.h"
#include "temp_folder.h"
#include "wizard_files.h"

namespace telvar {
namespace {

using test::TempFolder;
using test::WriteBytes;

class TvsReaderTest : public testing::Test {
protected:
    OpenResult OpenBytes(const std::string& bytes) {
        WriteBytes(file_, bytes);
        return test::OpenInWizard(app_, file_);
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "station.tvs";
    CModemWizardApp app_;
};

TEST_F(TvsReaderTest, MissingFileLoadsEveryDefaultAndTakesTheName) {
    app_.description = "old";
    app_.readConfig.modemType = kTelvar3;
    const OpenResult result = test::OpenInWizard(app_, file_);

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(app_.currentFileName, file_.string());
    EXPECT_EQ(app_.description, "");
    EXPECT_EQ(app_.ModemType(), kTelvar1);
    const ModemSettings modem{.autoAnswer = 1,
                              .answerRings = 1,
                              .ignoreDtr = 1,
                              .ignoreCarrier = 1,
                              .disableCorrection = 0,
                              .disableEcho = 0,
                              .disableCompression = 0,
                              .flowControl = FlowControl::kHardware,
                              .powerSave = 0,
                              .powerSaveTime = 0,
                              .detectSpeed = DetectSpeed::kAuto,
                              .maxSpeed = 9600,
                              .speed = 9600,
                              .userString = ""};
    EXPECT_EQ(app_.modemSetup.committed, modem);
    const ComSettings com{.device = 0,
                          .baudRate = 9600,
                          .parity = Parity::kNone,
                          .dataBits = DataBits::kEight,
                          .stopBits = StopBits::kOne,
                          .flowControl = FlowControl::kHardware};
    EXPECT_EQ(app_.comSetup.committed, com);
    const SelfDialSettings selfDial{.enableSelfDial = 0,
                                    .phoneNumber1 = "",
                                    .phoneNumber2 = "",
                                    .dialOrder = DialOrder::kFirstNumberOnly,
                                    .transmitId = 0,
                                    .idMessage = "",
                                    .sendDelay = 10,
                                    .ackMessage = "",
                                    .resendCount = 1,  // no acknowledgement text
                                    .resendDelay = 10,
                                    .retry = 0,
                                    .retryCount = 3,
                                    .retryDelay = 600,
                                    .country = "",
                                    .blockUntilConnection = 0,
                                    .continuousConnection = 0};
    EXPECT_EQ(app_.selfdialSetup.committed, selfDial);
    EXPECT_EQ(app_.rs485Setup.committed, (Rs485Settings{Rs485Mode::kFourWireRs422, false, false}));
}

// A name from outside the open dialog must name a file: a mistyped one changes nothing.
TEST_F(TvsReaderTest, MissingFileRefusedOnRequestChangesNothing) {
    app_.description = "old";
    app_.currentFileName = "/srv/previous.tvs";
    app_.readConfig.modemType = kTelvar3;
    app_.comSetup.saved = false;
    const OpenResult result = test::OpenInWizard(app_, file_, MissingFile::kRefuse);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Could not open the configuration file " + file_.string() +
                                ": No such file or directory");
    EXPECT_EQ(app_.currentFileName, "/srv/previous.tvs");
    EXPECT_EQ(app_.description, "old");
    EXPECT_EQ(app_.ModemType(), kTelvar3);
    EXPECT_FALSE(app_.comSetup.saved);

    WriteBytes(file_, "[Modem Settings]\r\nDescription=Pump\r\n");
    ASSERT_TRUE(test::OpenInWizard(app_, file_, MissingFile::kRefuse).ok);
    EXPECT_EQ(app_.description, "Pump");
    EXPECT_EQ(app_.currentFileName, file_.string());
}

// A file without any of the program's sections is read like a missing one.
TEST_F(TvsReaderTest, FileWithOtherSectionsOnlyLoadsTheSameDefaults) {
    CModemWizardApp fromMissing;
    ASSERT_TRUE(test::OpenInWizard(fromMissing, folder_ / "absent.tvs").ok);
    ASSERT_TRUE(OpenBytes("[Other]\r\nModem Type=TELVAR-2 (PLC Self-Dialing Modem)\r\n").ok);
    EXPECT_EQ(app_.ModemType(), fromMissing.ModemType());
    EXPECT_EQ(app_.modemSetup.committed, fromMissing.modemSetup.committed);
    EXPECT_EQ(app_.comSetup.committed, fromMissing.comSetup.committed);
    EXPECT_EQ(app_.selfdialSetup.committed, fromMissing.selfdialSetup.committed);
    EXPECT_EQ(app_.rs485Setup.committed, fromMissing.rs485Setup.committed);
}

struct ValueCase {
    const char* name;
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
    std::string file;
    std::function<int(const CModemWizardApp&)> value;
    int expected;
};

int ModemType(const CModemWizardApp& a) {
    return a.ModemType();
}
int Parity(const CModemWizardApp& a) {
    return ListIndex(a.comSetup.committed.parity);
}
int ComFlow(const CModemWizardApp& a) {
    return ListIndex(a.comSetup.committed.flowControl);
}
int BaudRate(const CModemWizardApp& a) {
    return a.comSetup.committed.baudRate;
}
int DataBits(const CModemWizardApp& a) {
    return ListIndex(a.comSetup.committed.dataBits);
}
int StopBits(const CModemWizardApp& a) {
    return ListIndex(a.comSetup.committed.stopBits);
}
int Device(const CModemWizardApp& a) {
    return a.comSetup.committed.device;
}
int ModemFlow(const CModemWizardApp& a) {
    return ListIndex(a.modemSetup.committed.flowControl);
}
int PowerSave(const CModemWizardApp& a) {
    return a.modemSetup.committed.powerSave;
}
int PowerSaveTime(const CModemWizardApp& a) {
    return a.modemSetup.committed.powerSaveTime;
}
int IgnoreCarrier(const CModemWizardApp& a) {
    return a.modemSetup.committed.ignoreCarrier;
}
int DisableEcho(const CModemWizardApp& a) {
    return a.modemSetup.committed.disableEcho;
}
int DetectSpeed(const CModemWizardApp& a) {
    return ListIndex(a.modemSetup.committed.detectSpeed);
}
int MaxSpeed(const CModemWizardApp& a) {
    return a.modemSetup.committed.maxSpeed;
}
int AnswerRings(const CModemWizardApp& a) {
    return a.modemSetup.committed.answerRings;
}
int EnableSelfDial(const CModemWizardApp& a) {
    return a.selfdialSetup.committed.enableSelfDial;
}
int DialOrder(const CModemWizardApp& a) {
    return ListIndex(a.selfdialSetup.committed.dialOrder);
}
int SendDelay(const CModemWizardApp& a) {
    return a.selfdialSetup.committed.sendDelay;
}
int ResendCount(const CModemWizardApp& a) {
    return a.selfdialSetup.committed.resendCount;
}
int ResendDelay(const CModemWizardApp& a) {
    return a.selfdialSetup.committed.resendDelay;
}
int RetryDelay(const CModemWizardApp& a) {
    return a.selfdialSetup.committed.retryDelay;
}
int RetryCount(const CModemWizardApp& a) {
    return a.selfdialSetup.committed.retryCount;
}
int Rs485Mode(const CModemWizardApp& a) {
    return ListIndex(a.rs485Setup.committed.mode);
}
int EndStation(const CModemWizardApp& a) {
    return a.rs485Setup.committed.endStation;
}
int MasterStation(const CModemWizardApp& a) {
    return a.rs485Setup.committed.masterStation;
}

std::string Modem(const std::string& lines) {
    return "[Modem Settings]\r\n" + lines;
}
std::string Com(const std::string& lines) {
    return "[COM Settings]\r\n" + lines;
}
std::string SelfDial(const std::string& lines) {
    return "[Self-Dial Settings]\r\n" + lines;
}
std::string Rs485(const std::string& lines) {
    return "[RS422/RS485 Settings]\r\n" + lines;
}

class TvsValueTest : public TvsReaderTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(TvsValueTest, LoadsTheStoredValue) {
    const OpenResult result = OpenBytes(GetParam().file);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(GetParam().value(app_), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndFallbacks, TvsValueTest,
    testing::Values(
        ValueCase{"ModemTypeText", Modem("Modem Type=TELVAR-3 (Modem with RS485 Port)"), ModemType,
                  2},
        ValueCase{"ModemTypeOtherCase", Modem("Modem Type=telvar-3 (modem with rs485 port)"),
                  ModemType, 0},
        ValueCase{"ParityLowerCaseTakesFallback", Com("Parity=none"), Parity, 2},
        ValueCase{"ParityOdd", Com("Parity=Odd"), Parity, 1},
        ValueCase{"ParitySpace", Com("Parity=Space"), Parity, 4},
        ValueCase{"ParityBlanksTrimmed", Com("Parity=  Odd "), Parity, 1},
        ValueCase{"ComFlowNone", Com("Flow Control=None"), ComFlow, 0},
        ValueCase{"ComFlowUnknown", Com("Flow Control=RTS"), ComFlow, 1},
        ValueCase{"ModemFlowIsItsOwnKey",
                  Com("Flow Control=None\r\n") + Modem("Flow Control=Software (Xon/Xoff)"),
                  ModemFlow, 2},
        ValueCase{"ComFlowIsItsOwnKey",
                  Com("Flow Control=None\r\n") + Modem("Flow Control=Software (Xon/Xoff)"), ComFlow,
                  0},
        ValueCase{"DataBits7", Com("Data Bits=7"), DataBits, 0},
        ValueCase{"DataBitsUnknown", Com("Data Bits=9"), DataBits, 1},
        ValueCase{"StopBits2", Com("Stop Bits=2"), StopBits, 1},
        ValueCase{"Device", Com("Device=3"), Device, 3},
        ValueCase{"BaudRateLeadingNumber", Com("Baud Rate=19200 baud"), BaudRate, 19200},
        ValueCase{"BaudRateNoDigits", Com("Baud Rate=fast"), BaudRate, 0},
        ValueCase{"MaxSpeedSigned", Modem("Max Speed=-300"), MaxSpeed, -300},
        ValueCase{"AnswerRingsWraps", Modem("Answer Rings=-1"), AnswerRings, -1},
        ValueCase{"EnableSelfDialLowerCaseTrue", SelfDial("Enable Self-Dial=true"), EnableSelfDial,
                  1},
        ValueCase{"DisableEchoLowerCaseTrue", Modem("Disable Echo=true"), DisableEcho, 0},
        ValueCase{"PowerSaveYes", Modem("Power Save=Yes"), PowerSave, 1},
        ValueCase{"PowerSaveFalse", Modem("Power Save=FALSE"), PowerSave, 0},
        ValueCase{"IgnoreCarrierOne", Modem("Ignore Carrier=1"), IgnoreCarrier, 1},
        ValueCase{"IgnoreCarrierFalse", Modem("Ignore Carrier=FALSE"), IgnoreCarrier, 0},
        ValueCase{"EndStationTrue", Rs485("End Station=TRUE"), EndStation, 1},
        ValueCase{"MasterStationLowerCase", Rs485("Master Station=true"), MasterStation, 0},
        ValueCase{"DetectSpeedFixed", Modem("Detect Speed=Fixed Speed"), DetectSpeed, 1},
        ValueCase{"DetectSpeedTrue", Modem("Detect Speed=TRUE"), DetectSpeed, 0},
        ValueCase{"Rs485TwoWire", Rs485("RS422/RS485 Mode=2 Wire RS485"), Rs485Mode, 1},
        ValueCase{"Rs485Unknown", Rs485("RS422/RS485 Mode=off"), Rs485Mode, 0},
        ValueCase{"PowerSaveTimeBelowFive", Modem("Power Save Time=3"), PowerSaveTime, -1},
        ValueCase{"PowerSaveTimeFive", Modem("Power Save Time=5"), PowerSaveTime, 0},
        ValueCase{"PowerSaveTimeNine", Modem("Power Save Time=9"), PowerSaveTime, 0},
        ValueCase{"PowerSaveTimeTwelve", Modem("Power Save Time=12"), PowerSaveTime, 1},
        ValueCase{"PowerSaveTimeLongest", Modem("Power Save Time=255"), PowerSaveTime, 50},
        ValueCase{"PowerSaveTimeBeyondList", Modem("Power Save Time=260"), PowerSaveTime, 51},
        ValueCase{"PowerSaveTimeNegativeIsUnsigned", Modem("Power Save Time=-1"), PowerSaveTime,
                  858993458},
        ValueCase{"SendDelayRaised", SelfDial("Send Delay=5"), SendDelay, 10},
        ValueCase{"SendDelayNotANumber", SelfDial("Send Delay=abc"), SendDelay, 10},
        ValueCase{"SendDelayKept", SelfDial("Send Delay=25"), SendDelay, 25},
        ValueCase{"SendDelayNegativeIsLargeUnsigned", SelfDial("Send Delay=-5"), SendDelay, -5},
        ValueCase{"RetryDelayRaised", SelfDial("Retry Delay=0"), RetryDelay, 600},
        ValueCase{"RetryDelayJustBelow", SelfDial("Retry Delay=599"), RetryDelay, 600},
        ValueCase{"RetryDelayKept", SelfDial("Retry Delay=601"), RetryDelay, 601},
        ValueCase{"ResendDelayRaised", SelfDial("Resend Delay=3"), ResendDelay, 10},
        ValueCase{"ResendDelayKept", SelfDial("Resend Delay=11"), ResendDelay, 11},
        ValueCase{"ResendCountHasNoFloor", SelfDial("ACK Message=OK\r\nResend Count=5"),
                  ResendCount, 5},
        ValueCase{"ResendCountZeroKept", SelfDial("ACK Message=OK\r\nResend Count=0"), ResendCount,
                  0},
        ValueCase{"ResendCountMissing", SelfDial("ACK Message=OK"), ResendCount, 3},
        ValueCase{"ResendCountWithoutAckIsOne", SelfDial("Resend Count=7"), ResendCount, 1},
        ValueCase{"RetryCountStored", SelfDial("Retry Count=0"), RetryCount, 0},
        ValueCase{"DialOrderWithBothNumbers",
                  SelfDial("Phone Number1=1\r\nPhone Number2=2\r\n"
                           "Dial Order=Second number after retries"),
                  DialOrder, 2},
        ValueCase{"DialOrderWithoutFirstNumber",
                  SelfDial("Phone Number2=2\r\nDial Order=Second number after retries"), DialOrder,
                  0},
        ValueCase{"KeysMatchWhateverTheirCase",
                  "[modem settings]\r\nMODEM TYPE=TELVAR-2 (PLC "
                  "Self-Dialing Modem)\r\n",
                  ModemType, 1}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

struct TextCase {
    const char* name;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
    std::string file;
    std::function<std::string(const CModemWizardApp&)> value;
    std::string expected;
};

std::string Description(const CModemWizardApp& a) {
    return a.description;
}
std::string IdMessage(const CModemWizardApp& a) {
    return a.selfdialSetup.committed.idMessage;
}
std::string Country(const CModemWizardApp& a) {
    return a.selfdialSetup.committed.country;
}
std::string Phone2(const CModemWizardApp& a) {
    return a.selfdialSetup.committed.phoneNumber2;
}
std::string UserString(const CModemWizardApp& a) {
    return a.modemSetup.committed.userString;
}

class TvsTextTest : public TvsReaderTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TvsTextTest, LoadsTheStoredText) {
    const OpenResult result = OpenBytes(GetParam().file);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(GetParam().value(app_), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TvsTextTest,
    testing::Values(
        TextCase{"IdMessageUnescaped", SelfDial("ID Message=A\\r\\nB"), IdMessage, "A\r\nB"},
        // A file written before backslashes were doubled reads as it always did.
        TextCase{"IdMessagePathLosesItsBackslash", SelfDial("ID Message=C:\\readme"), IdMessage,
                 "C:\r"
                 "eadme"},
        TextCase{"IdMessageDoubledBackslash", SelfDial("ID Message=C:\\\\readme"), IdMessage,
                 "C:\\readme"},
        TextCase{"DescriptionDoubledBackslash", Modem("Description=C:\\\\new\\r\\n"), Description,
                 "C:\\new\r\n"},
        TextCase{"DescriptionUnescaped", Modem("Description=Line 1\\r\\nLine 2"), Description,
                 "Line 1\r\nLine 2"},
        TextCase{"UserStringNotUnescaped", Modem("User String=AT\\n"), UserString, "AT\\n"},
        TextCase{"UnknownCountryKept", SelfDial("Country=Narnia"), Country, "Narnia"},
        TextCase{"QuotedTextKeepsItsBlanks", Modem("User String=\" ATZ \""), UserString, " ATZ "},
        TextCase{"LongTextCut", Modem("User String=" + std::string(5000, 'u')), UserString,
                 std::string(1023, 'u')},
        TextCase{"SecondNumberDroppedWithoutFirst", SelfDial("Phone Number2=555"), Phone2, ""},
        TextCase{"SecondNumberKeptWithFirst", SelfDial("Phone Number1=1\r\nPhone Number2=555"),
                 Phone2, "555"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST_F(TvsReaderTest, MarksEveryPageSavedAndNotWritten) {
    app_.comSetup.ClearFlags();
    app_.rs485Setup.ClearFlags();
    ASSERT_TRUE(OpenBytes(Com("Baud Rate=19200")).ok);
    app_.ForEachSettingPage([](const SettingPage& page) {
        EXPECT_TRUE(page.saved);
        EXPECT_FALSE(page.written);
    });
}

TEST_F(TvsReaderTest, BringsTheWorkingValuesUpToDate) {
    ASSERT_TRUE(OpenBytes(Com("Baud Rate=19200\r\n") + SelfDial("Send Delay=25\r\n") +
                          Modem("Answer Rings=3\r\n") + Rs485("RS422/RS485 Mode=4 Wire RS485"))
                    .ok);
    EXPECT_EQ(app_.comSetup.working.baudText, "19200");
    EXPECT_FLOAT_EQ(app_.selfdialSetup.working.sendDelaySeconds, 2.5f);
    EXPECT_EQ(app_.modemSetup.working.answerRingsIndex, 2);
    EXPECT_EQ(app_.rs485Setup.working.mode, Rs485Mode::kFourWireRs485);
}

TEST_F(TvsReaderTest, KeepsTheFirmwareVersion) {
    app_.selfdialSetup.firmwareVersion = 0x0106;
    ASSERT_TRUE(OpenBytes(SelfDial("Enable Self-Dial=TRUE")).ok);
    EXPECT_EQ(app_.selfdialSetup.firmwareVersion, 0x0106);
}

// A file that is there but cannot be read must not replace the configuration with defaults.
TEST_F(TvsReaderTest, UnreadableFileChangesNothing) {
    std::filesystem::create_directory(file_);
    app_.currentFileName = "/projects/old.tvs";
    app_.description = "kept";
    app_.comSetup.committed.baudRate = 2400;
    app_.modemSetup.ClearFlags();

    const OpenResult result = test::OpenInWizard(app_, file_);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error,
              "Could not open the configuration file " + file_.string() + ": Is a directory");
    EXPECT_EQ(app_.currentFileName, "/projects/old.tvs");
    EXPECT_EQ(app_.description, "kept");
    EXPECT_EQ(app_.comSetup.committed.baudRate, 2400);
    EXPECT_FALSE(app_.modemSetup.saved);
    EXPECT_TRUE(app_.comSetup.saved);
    EXPECT_TRUE(app_.comSetup.written);
}

}  // namespace
}  // namespace telvar
