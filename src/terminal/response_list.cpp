/*
 * Appends and counts a line, then drops the oldest once 102 are held.
 */
#include "terminal/response_list.h"

#include <utility>

namespace telvar {

void ResponseList::Add(std::string line) {
    lines_.push_back(std::move(line));
    ++totalAdded_;
    if (lines_.size() > kMaxLines) {
        lines_.pop_front();
    }
}

}  // namespace telvar
