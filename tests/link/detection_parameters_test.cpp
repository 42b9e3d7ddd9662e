/*
 * Checks modem type detection on its own, below the Verify Modem Status operation. The classifier
 * is first fed bare reply texts under both tie orders. DetectModemType then runs on the fixture's
 * scripted port with the parameter sets of the operations, which decide the waits, the tie order,
 * whether "ERROR" in a reply sets the flag and whether a failed escape shows a guard message. The
 * clock is virtual, so waits are compared as exact lists of milliseconds.
 */
#include <string>
#include <vector>

#include "detection_fixture.h"
#include "link/modem_detection.h"
#include "link/modem_operation.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

struct ClassifyCase {
    std::string reply;
    DetectedKind selfDialingFirst;
    DetectedKind rs485First;
};

// GoogleTest finds this overload through the type's namespace, so it has to stay beside the
// struct. PrintToString escapes the reply, which keeps line ends and zero bytes readable in a
// failure.
void PrintTo(const ClassifyCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.reply);
}

class ClassifyTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, FindsTheTextsAnywhereAndLetsTheOrderDecideTies) {
    const ClassifyCase& c = GetParam();
    EXPECT_EQ(ClassifyDetectionReply(c.reply, DetectionOrder::kSelfDialingFirst),
              c.selfDialingFirst);
    EXPECT_EQ(ClassifyDetectionReply(c.reply, DetectionOrder::kRs485First), c.rs485First);
}

using K = DetectedKind;
// Replies with both texts are the ties: "OKSD OKMP" and "ERRORMP ERRORSD" follow the order asked
// for, not the position in the reply. Case and unbroken spelling count, so "oksd okmp" and "OKS D"
// give kNone. The last reply needs its length of 5 spelled out, or the string would end at its
// leading zero byte and be empty.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClassifyTest,
    ::testing::Values(ClassifyCase{"OKSD", K::kSelfDialing, K::kSelfDialing},
                      ClassifyCase{"xxERRORSD\r\n", K::kSelfDialing, K::kSelfDialing},
                      ClassifyCase{"\r\nOKMP\r\n", K::kRs485, K::kRs485},
                      ClassifyCase{"ERRORMP", K::kRs485, K::kRs485},
                      ClassifyCase{"OKSD OKMP", K::kSelfDialing, K::kRs485},
                      ClassifyCase{"ERRORMP ERRORSD", K::kSelfDialing, K::kRs485},
                      ClassifyCase{"", K::kNone, K::kNone}, ClassifyCase{"OK", K::kNone, K::kNone},
                      ClassifyCase{"oksd okmp", K::kNone, K::kNone},
                      ClassifyCase{"OKS D", K::kNone, K::kNone},
                      ClassifyCase{std::string("\0OKSD", 5), K::kNone, K::kNone}));

struct ParameterCase {
    std::string name;
    // The address of an operation's own constant, so a change to its waits or tie order shows up
    // here.
    const DetectionParameters* parameters;
    std::string answer;
    DetectedKind kind;
    std::vector<int> waits;
    bool flagSet;
};

void PrintTo(const ParameterCase& c, std::ostream* os) {
    *os << c.name;
}

// The first wait follows "+++", the next two each follow an "@", and the last two both follow the
// third "@". Verify ends with 500 + 500 and waits 3200 ms in all; the others end with 250 + 250
// and wait 2700. The same reply containing "ERROR" sets the flag for Write and ReadBack but not
// for Verify.
const ParameterCase kParameterCases[] = {
    {"Verify",
     &kVerifyDetection,
     "OKSD OKMP ERROR",
     DetectedKind::kSelfDialing,
     {1200, 500, 500, 500, 500},
     false},
    {"Write",
     &kWriteDetection,
     "OKSD OKMP ERROR",
     DetectedKind::kRs485,
     {1200, 500, 500, 250, 250},
     true},
    {"ReadBack",
     &kReadBackDetection,
     "OKSD OKMP ERROR",
     DetectedKind::kRs485,
     {1200, 500, 500, 250, 250},
     true},
    {"WriteErrorSd",
     &kWriteDetection,
     "ERRORSD",
     DetectedKind::kSelfDialing,
     {1200, 500, 500, 250, 250},
     true},
    {"ReadBackClean",
     &kReadBackDetection,
     "OKSD",
     DetectedKind::kSelfDialing,
     {1200, 500, 500, 250, 250},
     false},
};

class DetectParametersTest : public testing::DetectionFixture,
                             public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(DetectParametersTest, WaitsReadsAndClassifiesAsTheOperationAsks) {
    const ParameterCase& c = GetParam();
    modem.escapeAnswer = c.answer;
    ModemOperation operation(Seams());
    ASSERT_TRUE(operation.Open(COXSerialCommConfig{}));
    ShowDetectionProgress(operation);
    const auto detection = DetectModemType(operation, *c.parameters);
    ASSERT_TRUE(detection.has_value());
    EXPECT_EQ(detection->kind, c.kind);
    EXPECT_EQ(detection->reply, c.answer);
    EXPECT_EQ(WaitsMs(), c.waits);
    EXPECT_EQ(operation.ErrorFlagSet(), c.flagSet);
    EXPECT_EQ(port.writes, (std::vector<std::string>{"+++", "@", "@", "@"}));
    // Four steps; the caller puts the bar back.
    EXPECT_EQ(operation.Progress().Position(), 4);
    EXPECT_EQ(CaptionsAndRanges(),
              (std::vector<std::string>{"range 3", "caption Detecting Modem Type..."}));
}

INSTANTIATE_TEST_SUITE_P(Operations, DetectParametersTest, ::testing::ValuesIn(kParameterCases),
                         [](const auto& info) { return info.param.name; });

struct GuardCase {
    std::string name;
    const DetectionParameters* parameters;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class DetectGuardTest : public testing::DetectionFixture,
                        public ::testing::WithParamInterface<GuardCase> {};

TEST_P(DetectGuardTest, GuardedEscapeFailureShowsTheGuardThenEndsTheRun) {
    const DetectionParameters& parameters = *GetParam().parameters;
    port.failWriteNumber = 0;
    ModemOperation operation(Seams());
    ASSERT_TRUE(operation.Open(COXSerialCommConfig{}));
    ShowDetectionProgress(operation);
    EXPECT_FALSE(DetectModemType(operation, parameters).has_value());
    const std::string message = "message " + std::string(parameters.guardMessage);
    // Counted from the back, so the opening events do not matter. The guard message comes while
    // the window is still up; then the purge, the window and the port follow in that order.
    const auto tail = std::vector<std::string>(log.end() - 5, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"write failed +++", message, "purge rx", "destroy",
                                              "close"}));
    // The failed "+++" ends the run before its 1200 ms wait.
    EXPECT_TRUE(clock.Waits().empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, DetectGuardTest,
                         ::testing::Values(GuardCase{"Verify", &kVerifyDetection},
                                           GuardCase{"Write", &kWriteDetection}),
                         [](const auto& info) { return info.param.name; });

using DetectUnguardedTest = testing::DetectionFixture;

TEST_F(DetectUnguardedTest, UnguardedEscapeFailureIsLeftToTheFrame) {
    port.failWriteNumber = 0;
    port.failWriteCause = kCauseIoError;
    ModemOperation operation(Seams());
    ASSERT_TRUE(operation.Open(COXSerialCommConfig{}));
    ShowDetectionProgress(operation);
    // Reading back shows no guard message: the failure leaves DetectModemType, and RunExchange
    // turns it into the error text, shown after window and port are gone.
    EXPECT_FALSE(RunExchange(operation, [&] { DetectModemType(operation, kReadBackDetection); }));
    ExpectEndedWith("COM1:\nI/O Error !");
}

}  // namespace
}  // namespace telvar
