#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace telvar {

// The command box's list: the template entries, then, once a command was sent, a separator and
// the newest 25 commands sent, newest first. Repeats stay.
class CommandHistory {
public:
    static constexpr std::size_t kMaxCommands = 25;
    static constexpr std::size_t kSeparatorLength = 150;
    static constexpr std::array<const char*, 5> kTemplateEntries = {
        "ATE0 - (Echo Off)",
        "ATE1 - (Echo On)",
        "ATD<Phone#> - (Dial Phone#)",
        "AT&V - (View Current Configuration and Profiles)",
        "AT&F<#> - (Restore Factory Default Profile 0 or 1)",
    };

    void Add(std::string command);

    const std::deque<std::string>& Commands() const { return commands_; }
    // The list as the command box shows it, in upper case.
    std::vector<std::string> Entries() const;
    // How many entries the box holds before the first send.
    static std::size_t BaseCount() { return kTemplateEntries.size(); }

private:
    std::deque<std::string> commands_;
};

}  // namespace telvar
