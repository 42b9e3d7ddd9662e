#pragma once

#include <iosfwd>
#include <string>

namespace telvar::cli {

// Text that holds what a modem said, as it goes to stream: on a terminal (standard output or
// error that is one) its control characters but line ends and tabs shown as \xNN, so that no
// escape sequence in an answer acts on the terminal; elsewhere (a file, a pipe) its bytes.
std::string ShownOn(const std::ostream& stream, std::string text);

}  // namespace telvar::cli
