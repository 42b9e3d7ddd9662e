#pragma once

#include <functional>

#include "link/modem_seams.h"

namespace telvar::gui {

// Runs a modem operation (Verify, Write, Read Back) with the wizard's seams: port, clock,
// progress window and message boxes. Run returns at once; done runs on the GUI thread after the
// operation ended and its closing message was answered, with the operation's result.
class OperationRunner {
public:
    using Operation = std::function<bool(const ModemSeams&)>;
    using Done = std::function<void(bool ok)>;

    virtual ~OperationRunner() = default;
    virtual void Run(Operation operation, Done done) = 0;
    virtual bool IsRunning() const = 0;
};

}  // namespace telvar::gui
