#pragma once

#include <chrono>
#include <span>
#include <string>
#include <vector>

namespace telvar::cli {

enum class PortPhase { Waiting, Running, Succeeded, Failed };

struct PortProgressState {
    std::string port;     // as named on the command line
    std::string caption;  // the operation's current caption
    PortPhase phase = PortPhase::Waiting;
    std::chrono::milliseconds elapsed{0};   // since the port's run started
    std::chrono::milliseconds expected{0};  // the run's expected length; 0 when unknown
};

// One line per port, without line end or escape codes, each at most `width` columns: the port
// (padded to the longest port name), the caption, a bar and the time left ("0:12 left"; "done" or
// "failed" at the end; no time while the expected length is unknown). When the width is short the
// bar narrows, then the caption gives way, then the bar and the time, and last the start of the
// port's name.
std::vector<std::string> RenderProgressLines(std::span<const PortProgressState> ports, int width);

// The bytes that redraw the block in place: up over the previousLines lines drawn before (none the
// first time), then each line erased and rewritten; the cursor ends below the block.
std::string RedrawBlock(std::span<const std::string> lines, int previousLines);

// For a standard error that is not a terminal: one plain line ending in "\n", such as
// "COM2: Writing Configuration..." or "COM2: done".
std::string PlainPhaseLine(const PortProgressState& port);

}  // namespace telvar::cli
