#pragma once

#include <string>
#include <vector>

namespace telvar::testing {

// One transcript that every recording fake of a test appends to, so a test can check the order
// of what happened across seams (the window gone and the port closed before the message, say).
using EventLog = std::vector<std::string>;

// The events of log that start with prefix, with the prefix removed.
std::vector<std::string> EventsWithPrefix(const EventLog& log, const std::string& prefix);

// Position of the first event equal to event, or -1.
int IndexOf(const EventLog& log, const std::string& event);

}  // namespace telvar::testing
