#include "terminal/terminal_session.h"

#include <vector>

#include "terminal/command_text.h"

namespace telvar {

std::optional<TerminalSession::Send> TerminalSession::PrepareSend(std::string_view text) {
    const std::string upper = UpperCaseCommand(text);
    if (!IsSendable(upper)) {
        return std::nullopt;
    }
    std::string command(CommandOfEntry(upper));
    SendPlan plan = PlanCommand(command, mode_);
    return Send{std::move(plan), std::move(command)};
}

std::optional<COXSerialCommException> TerminalSession::Poll(SerialPort& port) {
    std::size_t waiting = 0;
    try {
        waiting = port.BytesWaiting();
    } catch (const COXSerialCommException& failure) {
        // After a line error the bytes behind it are read at the next tick; any other failure
        // (a device unplugged, say) repeats on every call and must reach the user.
        if (!IsLineErrorCause(failure.cause)) {
            return failure;
        }
    }
    if (waiting == 0) {
        return std::nullopt;
    }
    std::vector<char> buffer(waiting);
    try {
        const std::size_t read = port.Read(buffer.data(), buffer.size());
        Receive(std::string_view(buffer.data(), read));
    } catch (const COXSerialCommException& failure) {
        return failure;
    }
    return std::nullopt;
}

}  // namespace telvar
