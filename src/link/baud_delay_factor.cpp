#include "link/baud_delay_factor.h"

namespace telvar {

unsigned BaudDelayFactor(std::uint32_t baudRate) {
    if (baudRate > 9600 || baudRate == 0) {
        // Zero cannot come from a port that opened; treat it as a fast line rather than divide.
        return 1;
    }
    return (9600 - baudRate / 2) / baudRate;
}

}  // namespace telvar
