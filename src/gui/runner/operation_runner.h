#pragma once

#include <functional>
#include <utility>

#include "link/modem_seams.h"

namespace telvar::gui {

// How a modem operation ended: whether it succeeded, and what the wizard takes from its outcome
// (written flags, the firmware version, values read). An operation works on a copy of the
// configuration and never touches the wizard; apply does, on the GUI thread.
struct OperationEnd {
    // Not explicit: an operation that leaves nothing to take (Verify, Check) returns its bool.
    OperationEnd(bool succeeded, std::function<void()> take = {})
        : ok(succeeded), apply(std::move(take)) {}
    bool ok = false;
    std::function<void()> apply;
};

// Runs a modem operation (Verify, Write, Read Back) with the wizard's seams: port, clock,
// progress window and message boxes. Run returns at once. Once the operation has ended and its
// closing message was answered, the GUI thread applies what it ended with and then runs done
// with the operation's result.
class OperationRunner {
public:
    using Operation = std::function<OperationEnd(const ModemSeams&)>;
    using Done = std::function<void(bool ok)>;

    virtual ~OperationRunner() = default;
    virtual void Run(Operation operation, Done done) = 0;
    virtual bool IsRunning() const = 0;
};

}  // namespace telvar::gui
