#include "fakes/fake_modem.h"

#include <cstdio>

namespace telvar::testing {

std::string FakeModem::operator()(std::string_view written) {
    atSigns_ = written == "@" ? atSigns_ + 1 : 0;
    if (atSigns_ == 3) {
        atSigns_ = 0;
        return escapeAnswer;
    }
    if (written == "M") {
        return statusReply;
    }
    if (written == "ATI3\r\n") {
        return ati3Answer;
    }
    if (written == "\r\n") {
        return lineEndAnswer;
    }
    if (written == "X") {
        return exitAnswer;
    }
    if (written == "R") {
        return resetAnswer;
    }
    return {};
}

std::string StatusReply(unsigned major, unsigned minor, std::string_view before) {
    char version[8];
    std::snprintf(version, sizeof version, "%02X%02X", major, minor);
    return std::string(before) + "M=" + std::string(160, '0') + version + "\r\n";
}

}  // namespace telvar::testing
