#include "fakes/event_log.h"

#include <algorithm>

namespace telvar::testing {

std::vector<std::string> EventsWithPrefix(const EventLog& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& event : log) {
        if (event.starts_with(prefix)) {
            found.push_back(event.substr(prefix.size()));
        }
    }
    return found;
}

int IndexOf(const EventLog& log, const std::string& event) {
    const auto at = std::find(log.begin(), log.end(), event);
    return at == log.end() ? -1 : static_cast<int>(at - log.begin());
}

}  // namespace telvar::testing
