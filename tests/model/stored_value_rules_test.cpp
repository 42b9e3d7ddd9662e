#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/modem_wizard_app.h"
#include "pages/settings_table.h"
#include "pages/stored_value_rules.h"

namespace telvar {
namespace {

using Setup = std::function<void(CModemWizardApp&)>;

struct ValueCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    const char* message;  // nullptr: taken
    Setup setup = {};
};

void Telvar2(CModemWizardApp& app) {
    app.readConfig.modemType = kTelvar2;
}
void RetryingFrom(CModemWizardApp& app, const char* country) {
    app.selfdialSetup.committed.country = country;
    app.selfdialSetup.committed.retryCount = 1;
}

constexpr const char* kModem = "Modem Settings";
constexpr const char* kCom = "COM Settings";
constexpr const char* kSelfDial = "Self-Dial Settings";

// The pages' bounds at both ends, in the units the file holds.
const ValueCase kValues[] = {
    {"SendDelayLowest", kSelfDial, "Send Delay", "10", nullptr},
    {"SendDelayBelow", kSelfDial, "Send Delay", "9",
     "Please enter an integer between 10 and 65535."},
    {"ResendDelayHighest", kSelfDial, "Resend Delay", "65535", nullptr},
    {"ResendDelayAbove", kSelfDial, "Resend Delay", "65536",
     "Please enter an integer between 10 and 65535."},
    {"RetryDelayRange", kSelfDial, "Retry Delay", "60001",
     "Please enter an integer between 600 and 60000."},
    {"RetryDelayNotRetrying", kSelfDial, "Retry Delay", "600", nullptr,
     [](CModemWizardApp& a) {
         a.selfdialSetup.committed.country = "Australia";
         a.selfdialSetup.committed.retryCount = 0;
     }},
    {"RetryDelayAustralia", kSelfDial, "Retry Delay", "8999",
     "Please enter an integer between 9000 and 60000.",
     [](CModemWizardApp& a) { RetryingFrom(a, "Australia"); }},
    {"RetryCountCanada", kSelfDial, "Retry Count", "14", nullptr,
     [](CModemWizardApp& a) { RetryingFrom(a, "Canada"); }},
    {"RetryCountCanadaAbove", kSelfDial, "Retry Count", "15",
     "Please enter an integer between 0 and 14.",
     [](CModemWizardApp& a) { RetryingFrom(a, "Canada"); }},
    {"RetryCountElsewhere", kSelfDial, "Retry Count", "255", nullptr,
     [](CModemWizardApp& a) { RetryingFrom(a, "Germany"); }},
    {"ResendCountZero", kSelfDial, "Resend Count", "0",
     "Please enter an integer between 1 and 255."},
    {"AnswerRingsTop", kModem, "Answer Rings", " 255 ", nullptr},
    {"NumberWithText", kModem, "Answer Rings", "2 rings", "Please enter an integer."},
    {"PowerSaveTime", kModem, "Power Save Time", "255", nullptr},
    {"PowerSaveTimeOffStep", kModem, "Power Save Time", "7", "must be 5, 10, 15, ... or 255"},
    {"SpeedTelvar1", kModem, "Max Speed", "300", nullptr},
    {"SpeedTelvar2", kModem, "Max Speed", "300",
     "must be 2400, 4800, 9600, 14400, 19200, 28800 or 33600", Telvar2},
    {"BaudTelvar1", kCom, "Baud Rate", "115200", nullptr},
    {"BaudNoPort", kCom, "Baud Rate", "28800",
     "must be 300, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600 or 115200"},
    {"TextAtItsLimit", kSelfDial, "ACK Message", "***Any Acknowledgement***", nullptr},
    {"TextOverItsLimit", kSelfDial, "Phone Number2", "555555555555555555555555555555555",
     "Please enter no more than 32 characters."},
    {"ListEntry", kModem, "Detect Speed", "Fixed Speed", nullptr},
    {"ListEntryOtherCase", kModem, "Detect Speed", "fixed speed",
     "must be \"Auto Detect Speed\" or \"Fixed Speed\""},
    {"ModemType", kModem, "Modem Type", "TELVAR-4",
     "must be \"TELVAR-1 (Industrial Modem)\", \"TELVAR-2 (PLC Self-Dialing Modem)\" or "
     "\"TELVAR-3 (Modem with RS485 Port)\""},
    {"EmptyCountry", kSelfDial, "Country", "", nullptr},
    {"CountryAsSpelt", kSelfDial, "Country", "Phillipines", nullptr},
    {"FreeText", kModem, "User String", "ATS7=60&W", nullptr},
};

class StoredValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(StoredValueTest, RefusesWhatThePagesRefuse) {
    const ValueCase& c = GetParam();
    CModemWizardApp app;
    if (c.setup) {
        c.setup(app);
    }
    const SettingDescriptor* setting = FindSetting(c.section, c.key);
    ASSERT_NE(setting, nullptr) << c.key;
    const std::optional<std::string> message =
        CheckStoredValue(setting->id, c.value, app.GetConfiguration());
    if (c.message == nullptr) {
        EXPECT_FALSE(message) << *message;
    } else {
        EXPECT_EQ(message, std::optional<std::string>(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StoredValueTest, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

struct CombinationCase {
    const char* name;
    Setup setup;
    std::size_t problems;
    const char* firstKey;
};

const CombinationCase kCombinations[] = {
    {"Telvar2EightDataTwoStopWithParity",
     [](CModemWizardApp& a) {
         Telvar2(a);
         a.comSetup.committed = {
             0, 9600, Parity::kEven, DataBits::kEight, StopBits::kTwo, FlowControl::kNone};
     },
     1, "Data Bits"},
    {"Telvar1TakesAnyLineFormat",
     [](CModemWizardApp& a) {
         a.comSetup.committed = {
             0, 9600, Parity::kNone, DataBits::kSeven, StopBits::kOne, FlowControl::kNone};
     },
     0, nullptr},
    {"SelfDialingWithoutANumber",
     [](CModemWizardApp& a) {
         Telvar2(a);
         a.selfdialSetup.committed.enableSelfDial = 1;
     },
     1, "Phone Number1"},
    {"Telvar3NeedsNoNumber",
     [](CModemWizardApp& a) {
         a.readConfig.modemType = kTelvar3;
         a.selfdialSetup.committed.enableSelfDial = 1;
     },
     0, nullptr},
};

class StoredCombinationTest : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(StoredCombinationTest, RefusesWhatThePagesRefuseTogether) {
    CModemWizardApp app;
    GetParam().setup(app);
    const std::vector<CombinationProblem> problems =
        CheckStoredCombinations(app.GetConfiguration());
    ASSERT_EQ(problems.size(), GetParam().problems);
    if (!problems.empty()) {
        EXPECT_EQ(Setting(problems[0].settings.front()).key, GetParam().firstKey);
        EXPECT_FALSE(problems[0].message.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, StoredCombinationTest, ::testing::ValuesIn(kCombinations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar
