#include "modem/stored_numbers.h"

#include "link/reply_text.h"
#include "modem/trailing_white_space.h"

namespace telvar {
std::optional<StoredNumbers> ParseStoredNumbers(std::string_view profileListing) {
    const std::string_view text = ReplyText(profileListing);
    const std::size_t first = text.find("0=");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view line = text.substr(first);
    line = line.substr(0, line.find_first_of("\r\n"));
    const std::size_t second = line.find("1=");
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    // The character just before "1=" separates the numbers and belongs to neither.
    const std::size_t firstLength = second >= 3 ? second - 3 : 0;
    return StoredNumbers{WithoutTrailingWhiteSpace(line.substr(2, firstLength)),
                         WithoutTrailingWhiteSpace(line.substr(second + 2))};
}

}  // namespace telvar
