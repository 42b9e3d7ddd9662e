#include "terminal/send_plan.h"

#include "link/link_pacing.h"

namespace telvar {
namespace {

// "@@@" calls the microcontroller: each "@" after a silence the modem can tell from typing.
SendPlan MicrocontrollerCall() {
    return {SendStep::Sleep(1200), SendStep::Write("@"), SendStep::Sleep(500),
            SendStep::Write("@"),  SendStep::Sleep(500), SendStep::Write("@")};
}

// The two special sequences are tested first, so they go out without a line end and leave the mode
// alone in either mode.
SendPlan CommandWrites(std::string_view command, TerminalMode& mode) {
    if (command == "@@@") {
        return MicrocontrollerCall();
    }
    if (command == "+++") {
        return {SendStep::Write("+++")};
    }
    // An X or R anywhere counts, so "RESET" leaves as well. Only capitals match: the text must
    // have been raised before, as PrepareSend does.
    const bool leaves = command.find_first_of("XR") != std::string_view::npos;
    if (mode.InMicrocontrollerMode() && leaves) {
        // The mode changes while planning, so it stays changed even if the write later fails.
        mode.LeaveMicrocontroller();
        return {SendStep::Write(std::string(command) + "\r\n")};
    }
    if (mode.InMicrocontrollerMode()) {
        return {SendStep::Write(std::string(command))};
    }
    return {SendStep::Write(std::string(command) + "\r\n")};
}

// Each write goes out in one piece and the silence after it is stretched for the link, so that
// "@@@" keeps its gaps at the modem; the terminal reads as it polls, with no reply window.
void RunStep(const SendStep& step, LinkPacing& pacing) {
    switch (step.kind) {
        case SendStep::Kind::kWrite:
            pacing.Write(step.bytes);
            break;
        case SendStep::Kind::kSleep:
            pacing.Sleep(step.duration);
            break;
        case SendStep::Kind::kPurgeReceive:
            pacing.Port().PurgeReceive();
            break;
        case SendStep::Kind::kPurgeTransmit:
            pacing.Port().PurgeTransmit();
            break;
    }
}

}  // namespace

SendPlan OpeningPlan() {
    return {{SendStep::Kind::kPurgeReceive, {}, {}},
            SendStep::Sleep(50),
            {SendStep::Kind::kPurgeTransmit, {}, {}},
            SendStep::Sleep(50),
            SendStep::Write("+++")};
}

SendPlan PlanCommand(std::string_view command, TerminalMode& mode) {
    SendPlan plan = CommandWrites(command, mode);
    // The pause follows the last write, so it is skipped when a write fails.
    plan.push_back(SendStep::Sleep(100));
    return plan;
}

std::optional<COXSerialCommException> RunSendPlan(const SendPlan& plan, SerialPort& port,
                                                  Clock& clock) {
    LinkPacing pacing(port, clock);
    try {
        for (const SendStep& step : plan) {
            RunStep(step, pacing);
        }
    } catch (const COXSerialCommException& failure) {
        return failure;
    }
    return std::nullopt;
}

}  // namespace telvar
