#pragma once

#include <string>
#include <string_view>

namespace telvar::testing {

// A modem reduced to fixed answers, for a ScriptedPort's responder: the answer to the third "@"
// in a row, to "M", to "ATI3", to a bare line end, to "X" and to "R". Anything else draws
// nothing.
struct FakeModem {
    std::string escapeAnswer;
    std::string statusReply;
    std::string ati3Answer;
    std::string lineEndAnswer;
    std::string exitAnswer;
    std::string resetAnswer;

    std::string operator()(std::string_view written);

private:
    int atSigns_ = 0;
};

// A status reply with "M=" followed by 160 zero digits and then the two version bytes.
std::string StatusReply(unsigned major, unsigned minor, std::string_view before = {});

}  // namespace telvar::testing
