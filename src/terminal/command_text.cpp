/*
 * Raises command box text byte by byte, tells whether it can be sent, and cuts a listed entry down
 * to its command.
 */
#include "terminal/command_text.h"

namespace telvar {
namespace {

char UpperCase(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    const bool asciiLower = code >= 'a' && code <= 'z';
    // à ... þ without ÷ (0xF7); their capitals lie 0x20 below.
    const bool latin1Lower = code >= 0xE0 && code <= 0xFE && code != 0xF7;
    return asciiLower || latin1Lower ? static_cast<char>(code - 0x20) : byte;
}

}  // namespace

std::string UpperCaseCommand(std::string_view text) {
    std::string upper(text);
    for (char& byte : upper) {
        byte = UpperCase(byte);
    }
    return upper;
}

bool IsSendable(std::string_view text) {
    return !text.empty() && !text.starts_with("----------");
}

std::string_view CommandOfEntry(std::string_view text) {
    // Without " - (" the whole text is kept. The result points into text, so text must outlive it.
    return text.substr(0, text.find(" - ("));
}

}  // namespace telvar
