#pragma once

#include <cstddef>
#include <string_view>

#include "terminal/partial_line.h"
#include "terminal/response_list.h"
#include "terminal/terminal_mode.h"

namespace telvar {

// Turns received bytes into lines: a carriage return ends a line (and lets the mode see it), a
// line feed is ignored, and a line that grows past 80 characters is shown at once as a line of
// 81. Zero bytes are dropped.
class LineAssembly {
public:
    static constexpr std::size_t kLongestPartialLine = 80;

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
