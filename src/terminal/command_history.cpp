/*
 * Keeps the sent commands newest first, dropping the oldest beyond the limit, and builds the
 * command box's list afresh on request.
 */
#include "terminal/command_history.h"

#include <utility>

#include "terminal/command_text.h"

namespace telvar {

void CommandHistory::Add(std::string command) {
    commands_.push_front(std::move(command));
    if (commands_.size() > kMaxCommands) {
        commands_.pop_back();
    }
}

std::vector<std::string> CommandHistory::Entries() const {
    std::vector<std::string> entries;
    for (const char* entry : kTemplateEntries) {
        // Descriptions are raised too, "(Echo Off)" to "(ECHO OFF)"; stored commands are copied as
        // they stand.
        entries.push_back(UpperCaseCommand(entry));
    }
    if (!commands_.empty()) {
        entries.emplace_back(kSeparatorLength, '-');
        entries.insert(entries.end(), commands_.begin(), commands_.end());
    }
    return entries;
}

}  // namespace telvar
