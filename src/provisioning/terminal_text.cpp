#include "provisioning/terminal_text.h"

#include <unistd.h>

#include <iostream>

#include "link/byte_escape.h"

namespace telvar::cli {

std::string ShownOn(const std::ostream& stream, std::string text) {
    const int fd = &stream == &std::cout   ? STDOUT_FILENO
                   : &stream == &std::cerr ? STDERR_FILENO
                                           : -1;
    return fd >= 0 && ::isatty(fd) == 1 ? ControlCharactersShown(text) : text;
}

}  // namespace telvar::cli
