#include "gui/runner/outcome_hand_over.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/modem_wizard_app.h"

namespace telvar::gui {
namespace {

std::vector<bool> WrittenFlags(CModemWizardApp& app) {
    std::vector<bool> flags;
    app.ForEachSettingPage([&flags](const SettingPage& page) { flags.push_back(page.written); });
    return flags;
}

OperationOutcome Ended(OutcomeKind kind) {
    OperationOutcome outcome;
    outcome.kind = kind;
    outcome.configuration.selfDialFirmwareVersion = 0x0106;
    outcome.configuration.selfDial.idMessage = "PUMP 7";
    return outcome;
}

struct EndCase {
    const char* name;
    OutcomeKind kind;
    bool succeeds;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

const EndCase kEndCases[] = {
    {"Done", OutcomeKind::kDone, true},
    {"NoAnswer", OutcomeKind::kNoAnswer, false},
    {"ModemError", OutcomeKind::kModemError, false},
    {"PortFailure", OutcomeKind::kPortFailure, false},
    {"NotAcknowledged", OutcomeKind::kNotAcknowledged, false},
};

// The end is made on the worker thread and applied on the GUI thread: making it changes nothing
// in the wizard, applying it takes what the outcome holds, and only a run that did what it was
// asked counts as succeeded and brings its settings.
class OutcomeEndTest : public ::testing::TestWithParam<EndCase> {
protected:
    OutcomeEndTest() {
        app.selfdialSetup.firmwareVersion = 0x0105;
        app.selfdialSetup.committed.idMessage = "OLD";
        app.ForEachSettingPage([](SettingPage& page) { page.ClearFlags(); });
    }
    CModemWizardApp app;
};

TEST_P(OutcomeEndTest, WriteTakesTheVersionAndMarksOnlyAWriteThatReachedTheModem) {
    const OperationEnd end = WriteEnd(app, Ended(GetParam().kind));
    EXPECT_EQ(end.ok, GetParam().succeeds);
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0105) << "taken before the run ended";
    ASSERT_TRUE(end.apply);
    end.apply();
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0106);
    for (const bool written : WrittenFlags(app)) {
        EXPECT_EQ(written, GetParam().succeeds);
    }
    EXPECT_EQ(app.selfdialSetup.committed.idMessage, "OLD");
}

TEST_P(OutcomeEndTest, ReadBackTakesTheVersionAndOnlyASuccessfulReadsSettings) {
    const OperationEnd end = ReadBackEnd(app, Ended(GetParam().kind));
    EXPECT_EQ(end.ok, GetParam().succeeds);
    EXPECT_EQ(app.selfdialSetup.committed.idMessage, "OLD") << "taken before the run ended";
    ASSERT_TRUE(end.apply);
    end.apply();
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0106);
    EXPECT_EQ(app.selfdialSetup.committed.idMessage, GetParam().succeeds ? "PUMP 7" : "OLD");
    for (const bool written : WrittenFlags(app)) {
        EXPECT_FALSE(written);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutcomeEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::gui
