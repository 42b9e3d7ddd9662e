/*
 * Turns port failures into text for the user: the cause selects a message, the port name replaces
 * "%1" in it, and the detail follows on a line of its own.
 */
#include "link/port_failure_text.h"

#include <string_view>

#include "res/string_table.h"

namespace telvar {
namespace {

// The search resumes behind each match in the source, so a port name that itself contains "%1" is
// not replaced again. from must not be empty, or the search would never advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos;
         at = text.find(from, start)) {
        result.append(text.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string_view CauseText(std::int32_t cause) {
    std::string_view text = LoadString(IDS_SERIAL_NO_ERROR + cause);
    // A cause without a message of its own (a stray code) still tells the user something.
    return text.empty() ? LoadString(IDS_SERIAL_NO_ERROR + std::int32_t{kCauseUnknown}) : text;
}

}  // namespace

std::string PortFailureText(const COXSerialCommException& failure, std::size_t capacity) {
    const std::string message = failure.cause == kCauseNone && !failure.detail.empty()
                                    ? std::string("%1:")
                                    : std::string(CauseText(failure.cause));
    std::string text =
        ReplaceAll(message, "%1", failure.portName.empty() ? "Unknown Name" : failure.portName);
    if (!failure.detail.empty()) {
        text += '\n';
        text += failure.detail;
    }
    // Must come before the subtraction below, which would wrap around for 0. A capacity of 256
    // keeps at most 255 characters.
    if (capacity == 0) {
        return {};
    }
    if (text.size() > capacity - 1) {
        text.resize(capacity - 1);
    }
    return text;
}

std::string EscapedFailureText(const std::exception& error) {
    if (const auto* failure = dynamic_cast<const COXSerialCommException*>(&error)) {
        // The largest capacity there is, so the message is not cut.
        return PortFailureText(*failure, std::string::npos);
    }
    return error.what();
}

}  // namespace telvar
