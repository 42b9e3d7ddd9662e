/*
 * Turns a terminal command into a list of port actions and carries out such lists. Planning
 * touches neither port nor clock, though PlanCommand may change the mode; RunSendPlan then does
 * the writes, pauses and purges in order.
 */
#include "terminal/send_plan.h"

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

void RunStep(const SendStep& step, SerialPort& port, Clock& clock) {
    switch (step.kind) {
        case SendStep::Kind::kWrite:
            port.Write(step.bytes.data(), step.bytes.size());
            break;
        case SendStep::Kind::kSleep:
            clock.Sleep(step.duration);
            break;
        case SendStep::Kind::kPurgeReceive:
            port.PurgeReceive();
            break;
        case SendStep::Kind::kPurgeTransmit:
            port.PurgeTransmit();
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
    try {
        for (const SendStep& step : plan) {
            RunStep(step, port, clock);
        }
    } catch (const COXSerialCommException& failure) {
        return failure;
    }
    return std::nullopt;
}

}  // namespace telvar
