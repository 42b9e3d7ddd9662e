#include "run_files.h"

#include <poll.h>

#include <fstream>
#include <sstream>

namespace telvar::testing {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string SettingValue(const std::string& text, const std::string& reportKey) {
    const auto slash = reportKey.find('/');
    const std::string key = slash == std::string::npos ? reportKey : reportKey.substr(slash + 1);
    std::size_t from = 0;
    if (slash != std::string::npos) {
        from = text.find("[" + reportKey.substr(0, slash) + "]\r\n");
        if (from == std::string::npos) {
            return "<no section>";
        }
    }
    const std::string start = "\r\n" + key + "=";
    const auto at = text.find(start, from);
    if (at == std::string::npos) {
        return "<missing>";
    }
    const auto value = at + start.size();
    return text.substr(value, text.find("\r\n", value) - value);
}

bool AwaitFileHolds(const std::filesystem::path& path, const std::string& text,
                    std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (ReadFile(path).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        poll(nullptr, 0, 10);
    }
    return true;
}

std::vector<std::string> TranscriptEvents(const std::string& log) {
    constexpr std::size_t kTimeColumn = 9;  // "%8.3f "
    std::vector<std::string> events;
    std::istringstream lines(log);
    bool heading = true;  // the log's first lines say when it began and on which port
    for (std::string line; std::getline(lines, line);) {
        heading = heading && line.starts_with("# ");
        if (heading) {
            continue;
        }
        std::string event = line.substr(std::min(kTimeColumn, line.size()));
        if (event.starts_with("open ")) {
            event = "open PORT" + event.substr(event.find(' ', 5));
        }
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace telvar::testing
