#include "at_command_modem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

namespace telvar {
namespace {

// The settings the interpreter knows, with their power-on values and their highest value.
struct SettingRange {
    const char* name;
    int factory;
    int highest;
};
constexpr SettingRange kSettings[] = {
    {"E", 1, 1},  {"L", 1, 3},  {"M", 1, 3},  {"Q", 0, 1},   {"V", 1, 1},  {"X", 4, 4},
    {"&C", 1, 1}, {"&D", 2, 3}, {"&K", 3, 6}, {"\\N", 3, 5}, {"%C", 1, 3}, {"%E", 1, 2},
};
// Settings that act at once and are not listed.
constexpr SettingRange kActions[] = {
    {"H", 0, 1}, {"I", 0, 7}, {"Z", 0, 1}, {"&F", 0, 1}, {"&W", 0, 1}, {"&Y", 0, 1},
};

const SettingRange* FindRange(const std::string& name) {
    for (const auto& range : kSettings) {
        if (name == range.name) {
            return &range;
        }
    }
    for (const auto& range : kActions) {
        if (name == range.name) {
            return &range;
        }
    }
    return nullptr;
}

constexpr std::pair<int, int> kRegisterFactory[] = {
    {2, 43}, {3, 13}, {4, 10}, {5, 8}, {6, 2}, {7, 50}, {8, 2}, {9, 6}, {10, 14}, {12, 50},
};
constexpr int kListedRegisters[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 24};

// Up to three decimal digits; none reads as 0 (ATE is ATE0).
int ReadValue(std::string_view upper, std::size_t& pos) {
    int value = 0;
    for (int digits = 0;
         digits < 3 && pos < upper.size() && std::isdigit(static_cast<unsigned char>(upper[pos]));
         ++digits) {
        value = value * 10 + (upper[pos++] - '0');
    }
    return value;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

std::string ThreeDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

}  // namespace

AtCommandModem::AtCommandModem(std::string firmwareText, const SimFaults& faults)
    : firmwareText_(std::move(firmwareText)),
      errorPrefixes_(faults.errorOn),
      storedNumber1_(faults.storedNumber1),
      unlistedNumbers_(faults.unlistedNumbers),
      listingLayout_(faults.listingLayout),
      keptSetting_(faults.keptSetting),
      dropStore_(faults.dropStore) {
    for (auto& prefix : errorPrefixes_) {
        prefix = Upper(prefix);
    }
    FactoryReset();
    HoldKeptSetting();
    StoreProfile();
}

void AtCommandModem::StoreProfile() {
    storedSettings_ = settings_;
    storedRegisters_ = registers_;
    storedModulation_ = modulation_;
}

void AtCommandModem::RecallProfile() {
    settings_ = storedSettings_;
    registers_ = storedRegisters_;
    modulation_ = storedModulation_;
}

std::optional<KeptSetting> AtCommandModem::ParseKeptSetting(std::string_view text) {
    const std::string upper = Upper(text);
    std::size_t pos = 0;
    if (upper.starts_with("S")) {
        pos = 1;
        const int index = ReadValue(upper, pos);
        if (pos == 1 || index >= static_cast<int>(std::tuple_size_v<decltype(registers_)>) ||
            upper.substr(pos, 1) != "=") {
            return std::nullopt;
        }
        ++pos;
        const std::size_t digits = pos;
        const int value = ReadValue(upper, pos);
        if (pos == digits || pos != upper.size() || value > 255) {
            return std::nullopt;
        }
        return KeptSetting{"S" + std::to_string(index), value};
    }
    const std::size_t nameSize =
        upper.starts_with("&") || upper.starts_with("\\") || upper.starts_with("%") ? 2 : 1;
    const std::string name = upper.substr(0, nameSize);
    pos = nameSize;
    const int value = ReadValue(upper, pos);
    const auto known = std::find_if(std::begin(kSettings), std::end(kSettings),
                                    [&name](const SettingRange& r) { return name == r.name; });
    if (known == std::end(kSettings) || pos == nameSize || pos != upper.size() ||
        value > known->highest) {
        return std::nullopt;
    }
    return KeptSetting{name, value};
}

void AtCommandModem::HoldKeptSetting() {
    if (!keptSetting_) {
        return;
    }
    if (keptSetting_->name.starts_with("S")) {
        registers_.at(static_cast<std::size_t>(std::stoi(keptSetting_->name.substr(1)))) =
            keptSetting_->value;
    } else {
        settings_[keptSetting_->name] = keptSetting_->value;
    }
}

void AtCommandModem::FactoryReset() {
    settings_.clear();
    for (const auto& setting : kSettings) {
        settings_[setting.name] = setting.factory;
    }
    registers_.fill(0);
    for (const auto& [index, value] : kRegisterFactory) {
        registers_[index] = value;
    }
    modulation_ = "V34,1,300,33600";
}

std::string AtCommandModem::Receive(char byte) {
    if (byte == '\n') {
        return {};
    }
    std::string out;
    if (EchoOn()) {
        out += byte;
    }
    if (byte == '\r') {
        return out + EndOfLine();
    }
    if (line_.size() < kMaxLine) {
        line_ += byte;
    } else {
        lineOverflow_ = true;
    }
    return out;
}

std::string AtCommandModem::CompleteEscape() {
    line_.clear();
    lineOverflow_ = false;
    return Answer(Result::kOk);
}

std::string AtCommandModem::EndOfLine() {
    const std::string line = std::exchange(line_, {});
    if (std::exchange(lineOverflow_, false)) {
        return Answer(Result::kError);
    }
    const std::string upper = Upper(line);
    const std::size_t start = upper.find("AT");
    if (start == std::string::npos) {
        return {};
    }
    const std::string_view command = std::string_view(upper).substr(start);
    if (dropStore_ && command.substr(0, command.find_last_not_of(' ') + 1) == "AT&W0") {
        return {};
    }
    for (const auto& prefix : errorPrefixes_) {
        if (prefix.starts_with("AT") && command.starts_with(prefix)) {
            return Answer(Result::kError);
        }
    }
    std::string answer = Execute(std::string_view(line).substr(start + 2), command.substr(2));
    HoldKeptSetting();
    return answer;
}

// Commands run from left to right; the first one the modem does not know stops the line with
// "ERROR" (those before it keep their effect, as on the real modem).
std::string AtCommandModem::Execute(std::string_view original, std::string_view upper) {
    std::string info;
    std::size_t pos = 0;
    while (pos < upper.size()) {
        const char letter = upper[pos++];
        bool known = true;
        switch (letter) {
            case ' ':
                break;
            case 'A':
            case 'D':
            case 'O':
                return info + Answer(Result::kNoCarrier);
            case 'S':
                known = SetRegister(upper, pos, info);
                break;
            case '+':
                known = Extended(upper, pos, info);
                break;
            case '&':
            case '\\':
            case '%': {
                if (pos >= upper.size()) {
                    return Answer(Result::kError);
                }
                const std::string name{letter, upper[pos++]};
                if (name == "&Z") {
                    known = StoreNumber(original, upper, pos);
                } else if (name == "&V") {
                    info += Info(ProfileListing());
                } else {
                    known = SetBasic(name, upper, pos);
                }
                break;
            }
            default:
                known = SetBasic(std::string(1, letter), upper, pos);
                if (known && letter == 'I') {
                    info += Info(upper[pos - 1] == '3' ? firmwareText_ : "TELVAR");
                }
                break;
        }
        if (!known) {
            return Answer(Result::kError);
        }
    }
    return info + Answer(Result::kOk);
}

bool AtCommandModem::SetBasic(const std::string& name, std::string_view upper, std::size_t& pos) {
    const SettingRange* range = FindRange(name);
    if (range == nullptr) {
        return false;
    }
    const int value = ReadValue(upper, pos);
    if (value > range->highest) {
        return false;
    }
    if (name == "&F") {
        FactoryReset();
    } else if (name == "&W") {
        StoreProfile();
    } else if (name == "Z") {
        RecallProfile();
    } else if (settings_.contains(name)) {
        settings_[name] = value;
    }
    return true;
}

// "Sn=v" sets a register, "Sn?" shows it, "Sn" alone selects it.
bool AtCommandModem::SetRegister(std::string_view upper, std::size_t& pos, std::string& info) {
    const int index = ReadValue(upper, pos);
    if (index >= static_cast<int>(registers_.size())) {
        return false;
    }
    if (pos < upper.size() && upper[pos] == '=') {
        ++pos;
        const int value = ReadValue(upper, pos);
        if (value > 255) {
            return false;
        }
        registers_[index] = value;
    } else if (pos < upper.size() && upper[pos] == '?') {
        ++pos;
        info += Info(ThreeDigits(registers_[index]));
    }
    return true;
}

// Only "+MS" (modulation) is known; its parameters run to a ";" or the end of the line.
bool AtCommandModem::Extended(std::string_view upper, std::size_t& pos, std::string& info) {
    if (upper.substr(pos, 2) != "MS") {
        return false;
    }
    pos += 2;
    if (pos < upper.size() && upper[pos] == '?') {
        ++pos;
        info += Info("+MS: " + modulation_);
        return true;
    }
    if (pos >= upper.size() || upper[pos] != '=') {
        return false;
    }
    const std::size_t end = std::min(upper.find(';', pos), upper.size());
    const std::string_view parameters = upper.substr(pos + 1, end - pos - 1);
    if (parameters.empty()) {
        return false;
    }
    modulation_ = std::string(parameters);
    pos = end < upper.size() ? end + 1 : end;
    return true;
}

// "&Zn=number": the rest of the line is the number, kept as typed. Numbers are limited to 32
// characters, so that the listing's number line always keeps a space before "1=".
bool AtCommandModem::StoreNumber(std::string_view original, std::string_view upper,
                                 std::size_t& pos) {
    const int slot = ReadValue(upper, pos);
    if (slot >= static_cast<int>(numbers_.size()) || pos >= upper.size() || upper[pos] != '=') {
        return false;
    }
    const std::string_view number = original.substr(pos + 1);
    if (number.size() > kMaxNumber) {
        return false;
    }
    numbers_[slot] = slot == 0 && storedNumber1_ ? *storedNumber1_ : std::string(number);
    pos = upper.size();
    return true;
}

std::string AtCommandModem::Answer(Result result) const {
    if (settings_.at("Q") != 0) {
        return {};
    }
    if (settings_.at("V") == 0) {
        return std::to_string(static_cast<int>(result)) + "\r";
    }
    switch (result) {
        case Result::kOk:
            return "\r\nOK\r\n";
        case Result::kNoCarrier:
            return "\r\nNO CARRIER\r\n";
        case Result::kError:
            break;
    }
    return "\r\nERROR\r\n";
}

std::string AtCommandModem::Info(std::string_view text) const {
    if (settings_.at("V") == 0) {
        return std::string(text) + "\r\n";
    }
    return "\r\n" + std::string(text) + "\r\n";
}

// The listing the read-back parses: the stored numbers come as "0=" and "1=" on one line of
// their own (slot 0 padded, so one space at least stands before "1="), and nothing above them
// holds "0=".
std::string AtCommandModem::ProfileListing() const {
    if (listingLayout_ == ListingLayout::kStoredFirst) {
        return StoredFirstListing();
    }
    std::string listing = "ACTIVE PROFILE:\r\n" + ProfileBlock(settings_, registers_, modulation_) +
                          "\r\nSTORED PROFILE 0:\r\n" +
                          ProfileBlock(storedSettings_, storedRegisters_, storedModulation_);
    if (unlistedNumbers_) {
        return listing.substr(0, listing.size() - 2);
    }
    listing += "\r\nTELEPHONE NUMBERS:\r\n";
    char numberLine[96];
    for (int slot = 0; slot < 4; slot += 2) {
        std::snprintf(numberLine, sizeof numberLine, "%d=%-34s%d=%s\r\n", slot,
                      numbers_[slot].c_str(), slot + 1, numbers_[slot + 1].c_str());
        listing += numberLine;
    }
    listing.resize(listing.size() - 2);
    return listing;
}

// The commands, the registers and the modulation, each on a line of its own.
std::string AtCommandModem::ProfileBlock(const std::map<std::string, int>& settings,
                                         const std::array<int, 100>& registers,
                                         const std::string& modulation) const {
    std::string block;
    for (const auto& setting : kSettings) {
        block += setting.name + std::to_string(settings.at(setting.name)) + " ";
    }
    block.back() = '\r';
    block += "\n";
    for (int index : kListedRegisters) {
        block += "S" + (index < 10 ? "0" + std::to_string(index) : std::to_string(index)) + ":" +
                 ThreeDigits(registers[index]) + " ";
    }
    block.back() = '\r';
    return block + "\n+MS:" + modulation + "\r\n";
}

std::string AtCommandModem::StoredFirstListing() const {
    const auto commands = [](const std::map<std::string, int>& settings, bool apart) {
        std::string line;
        for (const auto& setting : kSettings) {
            const std::string name = setting.name;
            const std::string value = std::to_string(settings.at(name));
            if (name == "Q" && value == "0") {
                line += "QO ";
            } else if (apart && name.size() == 2 && name[0] == '&') {
                line += "& " + name.substr(1) + value + " ";
            } else {
                line += name + value + " ";
            }
        }
        return line + "\r\n";
    };
    const auto registers = [](const std::array<int, 100>& values, const std::string& modulation) {
        std::string lines;
        bool second = false;
        for (int index : kListedRegisters) {
            char entry[16];
            std::snprintf(entry, sizeof entry, "S%02d:%02XH", index, values[index]);
            lines += entry + std::string(second ? " " : "");
            second = !second;
        }
        return lines + "\r\n+MS: " + modulation + ",0,0\r\n";
    };
    std::string listing = "STORED PROFILE 0:\r\n" + commands(storedSettings_, false) +
                          registers(storedRegisters_, storedModulation_) +
                          "\r\nActive Profile\r\n" + commands(settings_, true) +
                          registers(registers_, modulation_);
    if (unlistedNumbers_) {
        return listing.substr(0, listing.size() - 2);
    }
    listing += "\r\nTELEPHONE NUMBERS: &Z0= " + numbers_[0] + " &Z1= " + numbers_[1] +
               "\r\n&Z2= " + numbers_[2] + " &Z3= " + numbers_[3];
    return listing;
}

}  // namespace telvar
