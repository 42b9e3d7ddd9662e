#pragma once

#include <cstddef>
#include <string_view>

#include "terminal/partial_line.h"
#include "terminal/response_list.h"
#include "terminal/terminal_mode.h"

namespace telvar {

// Turns received bytes into lines: a carriage return ends a line (and lets the mode see it), a
// line feed is ignored, and a line that grows past kLongestPartialLine characters is shown at
// once as a line of one more. Zero bytes are dropped.
class LineAssembly {
public:
    // Far longer than any line a modem prints (a register listing runs to a few hundred), so
    // that lines show whole; the bound only keeps a line that never ends from growing forever.
    static constexpr std::size_t kLongestPartialLine = 1024;

    LineAssembly(PartialLine& partial, TerminalMode& mode, ResponseList& responses)
        : partial_(partial), mode_(mode), responses_(responses) {}

    void Receive(std::string_view bytes);

private:
    void Take(char byte);
    void EndLine();
    void ShowPartialLine();

    PartialLine& partial_;
    TerminalMode& mode_;
    ResponseList& responses_;
};

}  // namespace telvar
