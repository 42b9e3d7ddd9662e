#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace telvar {

// The lines of a modem's answer that carry its listing: after the command's echo ("AT&V",
// "at&v", "&V") and whatever came before it, or after unsolicited result lines ("RING", "NO
// CARRIER" ...) when there is no echo, up to the final "OK" or "ERROR" line. The text ends at its
// first zero byte; CR LF, LF and CR each end a line.
std::vector<std::string_view> ListingBody(std::string_view answer);

// The headings that divide a listing.
enum class ListingHeading {
    kActiveProfile,  // "ACTIVE PROFILE:", in any case, the colon optional
    kStoredProfile,  // the profile "AT&W0" stores into: "STORED PROFILE 0", "USER PROFILE" and
                     // the like, numbered 0 or not numbered at all
    kOtherProfile,   // "DEFAULT PROFILE", "STORED PROFILE 1", "USER PROFILE 1" and the like
    kNumbers,        // "TELEPHONE NUMBERS:"
    kOther,          // any other line of words that ends in a colon
};

struct HeadingLine {
    ListingHeading heading;
    std::string_view rest;  // what follows the heading on its line
};

// The heading a line starts with, if any.
std::optional<HeadingLine> ReadHeading(std::string_view line);

// The line without the blanks (spaces and tabs) at either end.
std::string_view Trimmed(std::string_view line);

// The blank-separated words of a text.
std::vector<std::string_view> Words(std::string_view text);

}  // namespace telvar
