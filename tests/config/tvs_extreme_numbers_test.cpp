// A hand-edited file may hold any number in any integer key. Opening it runs every page's update
// and corrections; nothing there may overflow, and a save must give back what was loaded.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/modem_wizard_app.h"
#include "config/tvs_reader.h"
#include "config/tvs_writer.h"
#include "temp_folder.h"
#include "wizard_files.h"

namespace telvar {
namespace {

using test::TempFolder;
using test::WriteBytes;

struct ExtremeCase {
    const char* name;
    const char* section;
    const char* key;
    const char* stored;
    const char* savedBack;  // the line a save writes for the key
};

void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

// A TELVAR-1, whose Modem page forces no value on commit; the "ACK Message" keeps "Resend Count"
// from being corrected to 1.
std::string FileWith(const ExtremeCase& c) {
    const std::string line = std::string(c.key) + "=" + c.stored + "\r\n";
    auto section = [&](const char* name, const char* lines) {
        return "[" + std::string(name) + "]\r\n" + lines +
               (c.section == std::string(name) ? line : "");
    };
    return section("Modem Settings",
                   "Modem Type=TELVAR-1 (Industrial Modem)\r\nPower Save=TRUE\r\n") +
           section("COM Settings", "") +
           section("Self-Dial Settings", "Phone Number1=5551234\r\nACK Message=OK\r\n") +
           section("RS422/RS485 Settings", "");
}

std::string SavedLine(const CModemWizardApp& app, const ExtremeCase& c) {
    const std::string bytes = SerializeConfiguration(app.GetConfiguration());
    const std::size_t section = bytes.find("[" + std::string(c.section) + "]");
    const std::size_t key = bytes.find("\n" + std::string(c.key) + "=", section);
    if (section == std::string::npos || key == std::string::npos) {
        return "(missing)";
    }
    return bytes.substr(key + 1, bytes.find('\r', key) - key - 1);
}

class TvsExtremeNumberTest : public testing::TestWithParam<ExtremeCase> {
protected:
    TempFolder folder_;
};

TEST_P(TvsExtremeNumberTest, OpensAndSavesBackAsLoaded) {
    const ExtremeCase& c = GetParam();
    const std::filesystem::path file = folder_ / "extreme.tvs";
    WriteBytes(file, FileWith(c));
    CModemWizardApp app;
    ASSERT_TRUE(test::OpenInWizard(app, file).ok);
    EXPECT_EQ(SavedLine(app, c), std::string(c.key) + "=" + c.savedBack);

    // Showing a page commits what it shows at once (the Modem page always does).
    const ModemSettings loaded = app.modemSetup.committed;
    app.modemSetup.UpdateControls(true);
    app.modemSetup.CommitControls();
    EXPECT_EQ(app.modemSetup.committed, loaded);
    app.comSetup.UpdateControls(true);
    app.comSetup.CommitControls();
    EXPECT_EQ(SavedLine(app, c), std::string(c.key) + "=" + c.savedBack);

    CModemWizardApp reopened;
    WriteBytes(file, SerializeConfiguration(app.GetConfiguration()));
    ASSERT_TRUE(test::OpenInWizard(reopened, file).ok);
    EXPECT_EQ(reopened.modemSetup.committed, app.modemSetup.committed);
    EXPECT_EQ(reopened.comSetup.committed, app.comSetup.committed);
    EXPECT_EQ(reopened.selfdialSetup.committed, app.selfdialSetup.committed);
}

constexpr const char* kMin = "-2147483648";
constexpr const char* kMax = "2147483647";

// Every integer key at both ends of the range, and beyond it, where the reading wraps. The
// seconds of "Power Save Time" are kept as an index of 5-second steps, so they come back rounded
// down to a multiple of 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, TvsExtremeNumberTest,
    testing::Values(
        ExtremeCase{"AnswerRingsMin", "Modem Settings", "Answer Rings", kMin, kMin},
        ExtremeCase{"AnswerRingsMax", "Modem Settings", "Answer Rings", kMax, kMax},
        ExtremeCase{"AnswerRingsZero", "Modem Settings", "Answer Rings", "0", "0"},
        ExtremeCase{"AnswerRingsWraps", "Modem Settings", "Answer Rings", "4294967295", "-1"},
        ExtremeCase{"PowerSaveTimeMin", "Modem Settings", "Power Save Time", kMin, "2147483645"},
        ExtremeCase{"PowerSaveTimeMax", "Modem Settings", "Power Save Time", kMax, "2147483645"},
        ExtremeCase{"PowerSaveTimeMinusOne", "Modem Settings", "Power Save Time", "-1", "-1"},
        ExtremeCase{"MaxSpeedMin", "Modem Settings", "Max Speed", kMin, kMin},
        ExtremeCase{"MaxSpeedMax", "Modem Settings", "Max Speed", kMax, kMax},
        ExtremeCase{"SpeedMin", "Modem Settings", "Speed", kMin, kMin},
        ExtremeCase{"SpeedMax", "Modem Settings", "Speed", kMax, kMax},
        ExtremeCase{"DeviceMin", "COM Settings", "Device", kMin, kMin},
        ExtremeCase{"DeviceMax", "COM Settings", "Device", kMax, kMax},
        ExtremeCase{"BaudRateMin", "COM Settings", "Baud Rate", kMin, kMin},
        ExtremeCase{"BaudRateMax", "COM Settings", "Baud Rate", kMax, kMax},
        ExtremeCase{"BaudRateWraps", "COM Settings", "Baud Rate", "-4294967296", "0"},
        ExtremeCase{"SendDelayMin", "Self-Dial Settings", "Send Delay", kMin, kMin},
        ExtremeCase{"SendDelayMax", "Self-Dial Settings", "Send Delay", kMax, kMax},
        ExtremeCase{"ResendCountMin", "Self-Dial Settings", "Resend Count", kMin, kMin},
        ExtremeCase{"ResendCountMax", "Self-Dial Settings", "Resend Count", kMax, kMax},
        ExtremeCase{"ResendDelayMin", "Self-Dial Settings", "Resend Delay", kMin, kMin},
        ExtremeCase{"ResendDelayMax", "Self-Dial Settings", "Resend Delay", kMax, kMax},
        ExtremeCase{"RetryCountMin", "Self-Dial Settings", "Retry Count", kMin, kMin},
        ExtremeCase{"RetryCountMax", "Self-Dial Settings", "Retry Count", kMax, kMax},
        ExtremeCase{"RetryDelayMin", "Self-Dial Settings", "Retry Delay", kMin, kMin},
        ExtremeCase{"RetryDelayMax", "Self-Dial Settings", "Retry Delay", kMax, kMax}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar
