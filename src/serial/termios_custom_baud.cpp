/*
 * Reads the terminal's termios2 record, replaces only the speed, and writes it back.
 */
#include "serial/termios_custom_baud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace telvar {

bool SetTermios2Baud(int fd, std::uint32_t rate) {
    struct termios2 tios {};
    if (ioctl(fd, TCGETS2, &tios) != 0) {
        return false;
    }
    // With BOTHER in a speed field, the kernel takes that rate from c_ispeed or c_ospeed instead
    // of a Bxxx code.
    tios.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    tios.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tios.c_ispeed = rate;
    tios.c_ospeed = rate;
    return ioctl(fd, TCSETS2, &tios) == 0;
}

std::optional<std::uint32_t> ReadTermios2Baud(int fd) {
    struct termios2 tios {};
    if (ioctl(fd, TCGETS2, &tios) != 0) {
        return std::nullopt;
    }
    return tios.c_ospeed;
}

}  // namespace telvar
