#pragma once

#include <string>

namespace telvar {

// The characters received since the last line end. One text for the whole run of the program:
// a terminal window that closes leaves it as it is, and the next one goes on from it. The
// program owns it and hands it to every terminal window.
struct PartialLine {
    std::string text;
};

}  // namespace telvar
