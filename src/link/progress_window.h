#pragma once

#include <memory>
#include <string_view>

#include "serial/link_timing.h"

namespace telvar {

// The progress window of a modem operation: a caption and one bar with the range 0 to an upper
// bound. It only shows that a run is alive; a position above the range shows as a full bar.
// Destroying the object removes the window.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void SetCaption(std::string_view caption) = 0;
    virtual void SetRange(int upper) = 0;
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;
    // The link the run's port is reached over, once it is known and not a local line: a window
    // that shows the time left counts it in. A bar that follows the steps needs nothing, since
    // the steps' waits hold the link.
    virtual void CountLink(const LinkTiming&) {}
};

// Caption of the window before an operation names its phase.
inline constexpr std::string_view kAccessingModemCaption = "Accessing Modem...";

// Shows a progress window over whatever started the operation (the page, or the console).
class ProgressWindowFactory {
public:
    virtual ~ProgressWindowFactory() = default;
    // The window is visible when this returns, captioned kAccessingModemCaption.
    virtual std::unique_ptr<ProgressWindow> Show() = 0;
};

}  // namespace telvar
