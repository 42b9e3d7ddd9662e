// Each page's modem operation is planned before it runs, on a copy of the configuration, so that
// the progress window knows the length of the whole run.
#include <gtest/gtest.h>

#include <QPushButton>
#include <chrono>
#include <vector>

#include "wizard_fixture.h"

namespace telvar::testing {
namespace {

using std::chrono::milliseconds;

struct PlanCase {
    const char* name;
    ModemKind kind;
    int modemType;
    int templateId;  // the page of the button
    int button;
    milliseconds length;  // the fixed waits of the run, as telvar-cli counts them
};

const PlanCase kPlanCases[] = {
    {"WriteTelvar1", ModemKind::kTelvar1, 0, 112, 1047, milliseconds{10650}},
    {"WriteTelvar2", ModemKind::kTelvar2, 1, 112, 1047, milliseconds{17600}},
    {"WriteTelvar3", ModemKind::kTelvar3, 2, 112, 1047, milliseconds{15100}},
    {"ReadBackTelvar2", ModemKind::kTelvar2, 1, 108, 1092, milliseconds{12600}},
};

class ProgressPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ProgressPlanTest, EachRunIsPlannedOnACopyBeforeItRuns) {
    const PlanCase& c = GetParam();
    WizardFixture fixture(c.kind);
    std::vector<milliseconds> planned;
    std::vector<int> runsBefore;
    fixture.ChooseModemType(c.modemType);
    for (int step = 0; step < 8 && fixture.ActiveTemplate() != c.templateId; ++step) {
        fixture.Frame().Next();
    }
    ASSERT_EQ(fixture.ActiveTemplate(), c.templateId);
    const auto flags = fixture.Flags();
    fixture.wizard->Services().planRun = [&](const RunPlan& plan) {
        runsBefore.push_back(fixture.runner.Runs());
        planned.push_back(plan.Length());
        EXPECT_EQ(fixture.Flags(), flags) << "the plan changed the configuration";
    };
    fixture.Control<QPushButton>(c.button)->click();
    EXPECT_EQ(planned, std::vector<milliseconds>{c.length});
    EXPECT_EQ(runsBefore, std::vector<int>{0});
    EXPECT_EQ(fixture.runner.Runs(), 1);
}

INSTANTIATE_TEST_SUITE_P(Operations, ProgressPlanTest, ::testing::ValuesIn(kPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar::testing
