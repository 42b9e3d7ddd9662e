#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace telvar {

// The received lines the terminal shows, oldest first; the oldest drop out beyond 101.
class ResponseList {
public:
    static constexpr std::size_t kMaxLines = 101;

    void Add(std::string line);

    const std::deque<std::string>& Lines() const { return lines_; }
    // Every line ever added, those dropped included: a view that remembers the count it last
    // showed knows how many lines are new.
    std::size_t TotalAdded() const { return totalAdded_; }

private:
    std::deque<std::string> lines_;
    std::size_t totalAdded_ = 0;
};

}  // namespace telvar
