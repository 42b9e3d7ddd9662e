/*
 * Pins down two steps with value tables, without opening a device. CauseOf gets states with
 * several flags raised, which fixes the order in which one cause wins over another.
 * CombineLineErrors gets the marks found in the input plus driver counters from before and now,
 * and its result is compared with an expected set of flags. The two tables meet in LineErrorState,
 * which is the result of the second step and the input of the first.
 */
#include "serial/termios_line_errors.h"

#include <gtest/gtest.h>

#include <string>

#include "serial/serial_comm_exception.h"

namespace telvar {
namespace {

struct CauseCase {
    const char* label;
    LineErrorState state;
    std::int32_t cause;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case is printed as raw bytes.
void PrintTo(const CauseCase& c, std::ostream* os) {
    *os << c.label;
}

// The arguments go into the aggregate by position and are all bool, so two swapped ones still
// compile. They stand in the order of precedence that the cases below expect.
LineErrorState State(bool parity, bool overrun, bool framing, bool lineBreak, bool io = false,
                     bool mode = false, bool rxOverflow = false, bool txFull = false) {
    return LineErrorState{parity, overrun, framing, lineBreak, io, mode, rxOverflow, txFull};
}

class CauseOfTest : public testing::TestWithParam<CauseCase> {};

TEST_P(CauseOfTest, TakesTheFirstErrorInOrder) {
    EXPECT_EQ(CauseOf(GetParam().state), GetParam().cause);
}

// Each case after None raises the expected flag together with the one next in rank, except TxFull,
// which is last. The pairs chain into one full order: Mode, for example, also raises receive
// overflow, and RxOverflow also raises transmit full.
INSTANTIATE_TEST_SUITE_P(
    Precedence, CauseOfTest,
    testing::Values(
        CauseCase{"None", State(false, false, false, false), kCauseNone},
        CauseCase{"ParityBeatsAll", State(true, true, true, true, true, true, true, true),
                  kCauseParity},
        CauseCase{"OverrunBeatsFraming", State(false, true, true, true), kCauseOverrun},
        CauseCase{"FramingBeatsBreak", State(false, false, true, true), kCauseFrame},
        CauseCase{"BreakBeatsIo", State(false, false, false, true, true), kCauseBreak},
        CauseCase{"Io", State(false, false, false, false, true, true), kCauseIoError},
        CauseCase{"Mode", State(false, false, false, false, false, true, true), kCauseModeError},
        CauseCase{"RxOverflow", State(false, false, false, false, false, false, true, true),
                  kCauseRxOverflow},
        CauseCase{"TxFull", State(false, false, false, false, false, false, false, true),
                  kCauseTxFull}),
    [](const auto& info) { return std::string(info.param.label); });

struct CombineCase {
    const char* label;
    MarkedErrors marks;
    std::optional<ErrorCounters> before;
    std::optional<ErrorCounters> now;
    LineErrorState expected;
};

void PrintTo(const CombineCase& c, std::ostream* os) {
    *os << c.label;
}

// Five different non-zero values, so that only a change between snapshots can count as an error,
// and comparing the wrong pair of fields shows up as a false one.
constexpr ErrorCounters kStart{5, 6, 7, 8, 9};

// The order here is parity, frame, break, overrun, buffer overrun, which differs from the order of
// State. Plus(0, 0, 0, 2, 0) gives {5, 6, 7, 10, 9}.
ErrorCounters Plus(std::uint32_t parity, std::uint32_t frame, std::uint32_t brk,
                   std::uint32_t overrun, std::uint32_t bufferOverrun) {
    return ErrorCounters{kStart.parity + parity, kStart.frame + frame, kStart.lineBreak + brk,
                         kStart.overrun + overrun, kStart.bufferOverrun + bufferOverrun};
}

// Relies on a default-constructed state having no flag raised; the empty expected values in the
// table rely on the same.
LineErrorState Only(bool LineErrorState::*flag) {
    LineErrorState state;
    state.*flag = true;
    return state;
}

class CombineTest : public testing::TestWithParam<CombineCase> {};

TEST_P(CombineTest, MergesMarksAndCounters) {
    const CombineCase& c = GetParam();
    EXPECT_EQ(CombineLineErrors(c.marks, c.before, c.now), c.expected);
}

// A {false, true} mark says that a byte was bad but not why: a risen frame counter makes it
// framing, otherwise it is parity. CounterWrapStillCounts goes from 0xFFFFFFFF to 0, which a plain
// "now is greater" test would miss. With no earlier snapshot there is nothing to compare, so even
// raised counters give no error.
INSTANTIATE_TEST_SUITE_P(
    Sources, CombineTest,
    testing::Values(
        CombineCase{"NothingNoCounters", {}, std::nullopt, std::nullopt, {}},
        CombineCase{"CountersUnchanged", {}, kStart, kStart, {}},
        CombineCase{"MarkWithoutCountersIsParity",
                    {false, true},
                    std::nullopt,
                    std::nullopt,
                    Only(&LineErrorState::parity)},
        CombineCase{"MarkWithFrameCounterIsFraming",
                    {false, true},
                    kStart,
                    Plus(0, 1, 0, 0, 0),
                    Only(&LineErrorState::framing)},
        CombineCase{"MarkWithParityCounterIsParity",
                    {false, true},
                    kStart,
                    Plus(1, 0, 0, 0, 0),
                    Only(&LineErrorState::parity)},
        CombineCase{"BreakMark",
                    {true, false},
                    std::nullopt,
                    std::nullopt,
                    Only(&LineErrorState::lineBreak)},
        CombineCase{
            "BreakCounter", {}, kStart, Plus(0, 0, 1, 0, 0), Only(&LineErrorState::lineBreak)},
        CombineCase{
            "OverrunCounter", {}, kStart, Plus(0, 0, 0, 2, 0), Only(&LineErrorState::overrun)},
        CombineCase{"BufferOverrunIsReceiveOverflow",
                    {},
                    kStart,
                    Plus(0, 0, 0, 0, 1),
                    Only(&LineErrorState::receiveOverflow)},
        CombineCase{"CounterWrapStillCounts",
                    {},
                    ErrorCounters{0xFFFFFFFF, 0, 0, 0, 0},
                    ErrorCounters{0, 0, 0, 0, 0},
                    Only(&LineErrorState::parity)},
        CombineCase{"NoEarlierCountersNoCompare", {}, std::nullopt, Plus(1, 1, 1, 1, 1), {}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace telvar
