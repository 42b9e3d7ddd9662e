/*
 * Cuts a modem's answer down to the lines of its listing and recognises the headings among them.
 * ListingBody splits the answer into lines, finds where the listing starts and stops at the final
 * result; ReadHeading then classifies a single line, trying the known headings before the general
 * form. Lines, words and heading rests are views, so the text they were cut from has to outlive
 * them.
 */
#include "modem/listing/listing_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "link/reply_text.h"

namespace telvar {
namespace {

constexpr std::string_view kBlanks = " \t";

// Result codes a modem may send on its own before it answers.
constexpr std::array<std::string_view, 8> kUnsolicited = {
    "OK", "RING", "NO CARRIER", "NO DIALTONE", "NO DIAL TONE", "BUSY", "NO ANSWER", "+++",
};

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.push_back(text.substr(0, end));
        std::size_t next = end;
        // A CR and the LF right after it are taken together as one line end, so "a\r\n\r\nb" gives
        // "a", "" and "b". A line end at the very end of the text adds no empty line.
        if (next < text.size() && text[next] == '\r') {
            ++next;
        }
        if (next < text.size() && text[next] == '\n') {
            ++next;
        }
        text.remove_prefix(next);
    }
    return lines;
}

// toupper is undefined for negative values, which a plain char above 127 may have, hence the cast
// to unsigned char.
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Upper(x) == Upper(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// "AT&V", "at&v", "&V", with the blanks a terminal may leave.
bool IsEcho(std::string_view line) {
    std::string command;
    for (char c : Trimmed(line)) {
        // Spaces inside the line are dropped too, so "at &v" still matches.
        if (c != ' ') {
            command += Upper(c);
        }
    }
    return command == "AT&V" || command == "&V";
}

bool IsUnsolicited(std::string_view line) {
    const std::string_view text = Trimmed(line);
    // Blank lines count as well, so they do not stop the search for the listing's start. The
    // comparison is exact: a line that merely begins with a code is taken as listing.
    return text.empty() || std::any_of(kUnsolicited.begin(), kUnsolicited.end(),
                                       [text](std::string_view code) { return text == code; });
}

bool IsFinal(std::string_view line) {
    const std::string_view text = Trimmed(line);
    return text == "OK" || text == "ERROR";
}

// The text after a heading's words: after its colon, or after the words alone.
std::string_view AfterWords(std::string_view line, std::size_t wordsEnd) {
    std::string_view rest = line.substr(wordsEnd);
    const std::size_t start = rest.find_first_not_of(kBlanks);
    rest = start == std::string_view::npos ? std::string_view{} : rest.substr(start);
    // One colon is dropped, with or without blanks before it: from "ACTIVE PROFILE : E1 Q0"
    // remains "E1 Q0".
    if (rest.starts_with(':')) {
        rest.remove_prefix(1);
    }
    return Trimmed(rest);
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Where a heading's words end, the number of a numbered one ("STORED PROFILE 1") included.
std::optional<std::size_t> HeadingWordsEnd(std::string_view line, std::string_view name,
                                           bool numbered) {
    if (!StartsWithIgnoringCase(line, name)) {
        return std::nullopt;
    }
    std::size_t end = name.size();
    std::size_t number = line.find_first_not_of(kBlanks, end);
    // A number counts only after a blank (number > end). For "STORED PROFILE 1:" the name ends at
    // 14, the digit stands at 15 and end becomes 16.
    if (numbered && number != std::string_view::npos && number > end && IsDigit(line[number])) {
        while (number < line.size() && IsDigit(line[number])) {
            ++number;
        }
        end = number;
    }
    // The words must stop at a colon, a blank or the line's end; otherwise "ACTIVE PROFILES" or
    // "STORED PROFILE 1A" would pass as headings.
    if (end < line.size() && line[end] != ':' && line[end] != ' ' && line[end] != '\t') {
        return std::nullopt;
    }
    return end;
}

// A stored profile's heading by its number: the one "AT&W0" stores into is profile 0, or the only
// one a modem has, listed without a number.
ListingHeading StoredProfileHeading(std::string_view number) {
    number = Trimmed(number);
    // With only zeros or no digits at all nothing is found, so "", "0" and "00" mean the stored
    // profile, while "10" does not.
    return number.find_first_not_of('0') == std::string_view::npos ? ListingHeading::kStoredProfile
                                                                   : ListingHeading::kOtherProfile;
}

// Words of letters (two at least) and numbers, ending in a colon: a heading of some other part.
bool IsOtherHeading(std::string_view line) {
    if (!line.ends_with(':')) {
        return false;
    }
    const std::string_view words = line.substr(0, line.size() - 1);
    const bool plain = std::all_of(words.begin(), words.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-';
    });
    // Two adjacent letters are demanded so that a setting's name before a colon, such as "S0:", is
    // not taken for a heading.
    const bool twoLetters = std::adjacent_find(words.begin(), words.end(), [](char a, char b) {
                                return std::isalpha(static_cast<unsigned char>(a)) &&
                                       std::isalpha(static_cast<unsigned char>(b));
                            }) != words.end();
    return plain && twoLetters;
}

}  // namespace

std::string_view Trimmed(std::string_view line) {
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        return {};
    }
    // start is a character that is no blank, so find_last_not_of finds one too.
    return line.substr(start, line.find_last_not_of(kBlanks) - start + 1);
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(kBlanks);
        if (start == std::string_view::npos) {
            break;
        }
        // The search begins at start, so several blanks in a row give no empty words.
        const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
        words.push_back(text.substr(start, end - start));
        text.remove_prefix(end);
    }
    return words;
}

std::vector<std::string_view> ListingBody(std::string_view answer) {
    const std::vector<std::string_view> lines = Lines(ReplyText(answer));
    const auto echo = std::find_if(lines.begin(), lines.end(), IsEcho);
    // The line after the echo starts the listing, whatever stood before it. Without an echo, only
    // leading blank lines and known result codes are skipped.
    auto start = echo != lines.end() ? echo + 1
                                     : std::find_if_not(lines.begin(), lines.end(), IsUnsolicited);
    // Searching from start keeps an earlier "OK" from ending the listing: "OK", "AT&V", "E1 Q0",
    // "OK" gives just "E1 Q0". Without a final result the body runs to the last line.
    const auto end = std::find_if(start, lines.end(), IsFinal);
    return {start, end};
}

std::optional<HeadingLine> ReadHeading(std::string_view line) {
    const std::string_view text = Trimmed(line);
    if (auto end = HeadingWordsEnd(text, "ACTIVE PROFILE", false)) {
        return HeadingLine{ListingHeading::kActiveProfile, AfterWords(text, *end)};
    }
    // A default profile is never the stored one, whatever its number.
    if (auto end = HeadingWordsEnd(text, "DEFAULT PROFILE", true)) {
        return HeadingLine{ListingHeading::kOtherProfile, AfterWords(text, *end)};
    }
    for (std::string_view stored : {"USER PROFILE", "STORED PROFILE"}) {
        if (auto end = HeadingWordsEnd(text, stored, true)) {
            return HeadingLine{
                StoredProfileHeading(text.substr(stored.size(), *end - stored.size())),
                AfterWords(text, *end)};
        }
    }
    if (auto end = HeadingWordsEnd(text, "TELEPHONE NUMBERS", false)) {
        return HeadingLine{ListingHeading::kNumbers, AfterWords(text, *end)};
    }
    // Tried last, because "ACTIVE PROFILE:" and the other known headings with a colon fit this
    // form as well.
    if (IsOtherHeading(text)) {
        return HeadingLine{ListingHeading::kOther, {}};
    }
    return std::nullopt;
}

}  // namespace telvar
