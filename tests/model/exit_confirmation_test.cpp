#include <gtest/gtest.h>

#include "app/exit_confirmation.h"
#include "app/modem_wizard_app.h"

namespace telvar {
namespace {

enum Page { kCom, kModem, kSelfDial, kRs485, kNone };
enum Question { kAsksNothing, kNotSaved, kNotWritten };

struct ExitCase {
    int modemType;
    Page clearedSaved;
    Page clearedWritten;
    Question expected;
};

SettingPage& PageOf(CModemWizardApp& app, Page page) {
    switch (page) {
        case kCom:
            return app.comSetup;
        case kModem:
            return app.modemSetup;
        case kSelfDial:
            return app.selfdialSetup;
        default:
            return app.rs485Setup;
    }
}

std::optional<std::string_view> Expected(Question q) {
    switch (q) {
        case kNotSaved:
            return kNotSavedQuestion;
        case kNotWritten:
            return kNotWrittenQuestion;
        default:
            return std::nullopt;
    }
}

TEST(ExitConfirmation, QuestionByFlagsAndModemType) {
    const ExitCase cases[] = {
        {kTelvar1, kNone, kNone, kAsksNothing},
        {kTelvar2, kNone, kNone, kAsksNothing},
        {kTelvar3, kNone, kNone, kAsksNothing},
        {kTelvar1, kCom, kNone, kNotSaved},
        {kTelvar2, kModem, kNone, kNotSaved},
        {kTelvar3, kCom, kNone, kNotSaved},
        {kTelvar1, kNone, kModem, kNotWritten},
        {kTelvar3, kNone, kCom, kNotWritten},
        // Not saved outranks not written.
        {kTelvar1, kModem, kCom, kNotSaved},
        // Each modem type counts its own extra page only.
        {kTelvar2, kSelfDial, kNone, kNotSaved},
        {kTelvar2, kNone, kSelfDial, kNotWritten},
        {kTelvar1, kSelfDial, kSelfDial, kAsksNothing},
        {kTelvar3, kSelfDial, kSelfDial, kAsksNothing},
        {kTelvar3, kRs485, kNone, kNotSaved},
        {kTelvar3, kNone, kRs485, kNotWritten},
        {kTelvar1, kRs485, kRs485, kAsksNothing},
        {kTelvar2, kRs485, kRs485, kAsksNothing},
    };
    for (const ExitCase& c : cases) {
        CModemWizardApp app;
        app.readConfig.modemType = c.modemType;
        if (c.clearedSaved != kNone) {
            PageOf(app, c.clearedSaved).saved = false;
        }
        if (c.clearedWritten != kNone) {
            PageOf(app, c.clearedWritten).written = false;
        }
        EXPECT_EQ(ExitQuestion(app), Expected(c.expected))
            << "type " << c.modemType << " saved " << c.clearedSaved << " written "
            << c.clearedWritten;
        EXPECT_EQ(HasUnsavedSettings(app), c.expected == kNotSaved)
            << "type " << c.modemType << " saved " << c.clearedSaved << " written "
            << c.clearedWritten;
    }
}

TEST(ExitConfirmation, SwitchingTheTypeAwayFromTelvar2DropsTheSelfDialFlags) {
    CModemWizardApp app;
    app.readConfig.modemType = kTelvar2;
    app.selfdialSetup.ClearFlags();
    EXPECT_EQ(ExitQuestion(app), kNotSavedQuestion);
    app.readConfig.modemType = kTelvar1;
    EXPECT_EQ(ExitQuestion(app), std::nullopt);
}

}  // namespace
}  // namespace telvar
