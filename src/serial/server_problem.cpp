#include "serial/server_problem.h"

namespace telvar {

std::string NoAnswerWithin(std::chrono::milliseconds waited) {
    return "did not answer within " + SecondsText(waited);
}

std::string ServerProblemText(const ServerProblem& problem) {
    const std::string& particulars = problem.particulars;
    switch (problem.kind) {
        case PortFailureKind::kRefused:
            return "refused the connection";
        case PortFailureKind::kBusyServer:
            return "is in use by another client" +
                   (particulars.empty() ? std::string() : " (\"" + particulars + "\")");
        case PortFailureKind::kHangUp:
            return "closed the connection";
        case PortFailureKind::kNoAnswer:
            if (problem.waited.count() > 0) {
                return NoAnswerWithin(problem.waited);
            }
            break;
        case PortFailureKind::kBadSetting:
            return particulars;
        case PortFailureKind::kFlooded:
            return "flooded the connection with telnet negotiation and read none of the answers";
        default:
            break;
    }
    return "cannot be reached: " + particulars;
}

}  // namespace telvar
