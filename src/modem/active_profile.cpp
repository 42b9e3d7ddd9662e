#include "modem/active_profile.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace telvar {
namespace {

constexpr std::string_view kHeading = "ACTIVE PROFILE:";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

std::optional<int> Number(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        !IsDigit(digits.front())) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(separators);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        parts.push_back(text.substr(start, end - start));
        text.remove_prefix(end);
    }
    return parts;
}

// The lines of text; CR LF, LF and CR each end one.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.push_back(text.substr(0, end));
        std::size_t next = end;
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

// The block's lines, its heading's own line first, up to the blank line or the next heading
// after its entries.
std::vector<std::string_view> BlockLines(std::string_view listing, std::size_t heading) {
    const std::vector<std::string_view> lines = Lines(listing.substr(heading + kHeading.size()));
    std::vector<std::string_view> block;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool blank = lines[i].find_first_not_of(" \t") == std::string_view::npos;
        if (i > 0 && lines[i].ends_with(':')) {
            break;
        }
        if (blank) {
            if (block.empty()) {
                continue;
            }
            break;
        }
        block.push_back(lines[i]);
    }
    return block;
}

bool TakeRegister(std::string_view entry, ActiveProfile& profile) {
    const std::size_t colon = entry.find(':');
    if (entry.size() < 3 || entry.front() != 'S' || colon == std::string_view::npos) {
        return false;
    }
    const auto index = Number(entry.substr(1, colon - 1));
    const auto value = Number(entry.substr(colon + 1));
    if (!index || !value) {
        return false;
    }
    profile.registers.emplace(*index, *value);
    return true;
}

void TakeCommand(std::string_view entry, ActiveProfile& profile) {
    std::size_t letter = 0;
    if (entry.starts_with('&') || entry.starts_with('\\') || entry.starts_with('%')) {
        letter = 1;
    }
    if (entry.size() <= letter + 1 || !IsUpper(entry[letter]) || (letter == 0 && entry[0] == 'S')) {
        return;
    }
    if (const auto value = Number(entry.substr(letter + 1))) {
        profile.commands.emplace(std::string(entry.substr(0, letter + 1)), *value);
    }
}

void TakeModulation(std::string_view line, ActiveProfile& profile) {
    std::string_view fields = line.substr(line.find(':') + 1);
    const std::vector<std::string_view> parts = Split(fields, ", \t");
    if (parts.size() != 4 || profile.modulation) {
        return;
    }
    const auto automatic = Number(parts[1]);
    const auto lowest = Number(parts[2]);
    const auto highest = Number(parts[3]);
    if (automatic && lowest && highest) {
        profile.modulation =
            ReportedModulation{std::string(parts[0]), *automatic, *lowest, *highest};
    }
}

}  // namespace

std::optional<int> ActiveProfile::Command(std::string_view name) const {
    const auto found = commands.find(std::string(name));
    return found == commands.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<int> ActiveProfile::Register(int index) const {
    const auto found = registers.find(index);
    return found == registers.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<ActiveProfile> ParseActiveProfile(std::string_view listing) {
    const std::size_t heading = listing.find(kHeading);
    if (heading == std::string_view::npos) {
        return std::nullopt;
    }
    ActiveProfile profile;
    for (std::string_view line : BlockLines(listing, heading)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start != std::string_view::npos && line.substr(start).starts_with("+MS:")) {
            TakeModulation(line.substr(start), profile);
            continue;
        }
        for (std::string_view entry : Split(line, " \t")) {
            if (!TakeRegister(entry, profile)) {
                TakeCommand(entry, profile);
            }
        }
    }
    return profile;
}

}  // namespace telvar
