#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim_options.h"

namespace telvar {

// The modem proper: a Hayes-style command interpreter as the TELVAR modems carry it. It takes
// the host's bytes one at a time and returns what the modem sends back: the echo (while echo is
// on) and the answers to complete command lines. No telephone line is attached, so dialling and
// answering draw "NO CARRIER".
//
// A line runs from the first "AT" (either case) to a carriage return; text before the "AT" is
// ignored, a line without one draws no answer, and line feeds are skipped (so both "\r\n" and
// "\r" end a line). Commands the modem knows draw "OK", any other "ERROR".
class AtCommandModem {
public:
    // Lines starting with one of the faults' errorOn prefixes draw "ERROR" without being carried
    // out; the faults' stored number and unlisted numbers alter what "AT&Z0=" and "AT&V" do, its
    // kept setting holds its value through every command, and with dropStore a line "AT&W0" is
    // neither carried out nor answered, as if the line had lost it.
    AtCommandModem(std::string firmwareText, const SimFaults& faults);

    // A kept setting as the listing writes it, "&K0" or "S24=0"; nothing for a setting this
    // modem does not have or a value beyond its range.
    static std::optional<KeptSetting> ParseKeptSetting(std::string_view text);

    std::string Receive(char byte);

    // True while the text since the last line end is exactly "+++": the escape that a guard
    // time of silence completes.
    bool HoldsEscape() const { return line_ == "+++"; }
    // The guard time has passed after "+++": the pending text is dropped and "OK" answers.
    std::string CompleteEscape();

    // The numbers stored with "AT&Zn=", slots 0 to 3.
    const std::string& StoredNumber(int slot) const { return numbers_.at(slot); }
    bool EchoOn() const { return settings_.at("E") != 0; }
    // The text of the last "AT+MS=" command ("V34,1,300,33600" at power-on).
    const std::string& Modulation() const { return modulation_; }
    int Register(int index) const { return registers_.at(index); }

private:
    enum class Result { kOk = 0, kNoCarrier = 3, kError = 4 };

    std::string EndOfLine();
    std::string Execute(std::string_view original, std::string_view upper);
    bool SetBasic(const std::string& name, std::string_view upper, std::size_t& pos);
    bool SetRegister(std::string_view upper, std::size_t& pos, std::string& info);
    bool Extended(std::string_view upper, std::size_t& pos, std::string& info);
    bool StoreNumber(std::string_view original, std::string_view upper, std::size_t& pos);
    std::string Answer(Result result) const;
    std::string Info(std::string_view text) const;
    std::string ProfileListing() const;
    std::string ProfileBlock(const std::map<std::string, int>& settings,
                             const std::array<int, 100>& registers,
                             const std::string& modulation) const;
    std::string StoredFirstListing() const;
    void StoreProfile();
    void RecallProfile();
    void FactoryReset();
    void HoldKeptSetting();

    static constexpr std::size_t kMaxLine = 255;
    static constexpr std::size_t kMaxNumber = 32;

    std::string firmwareText_;
    std::vector<std::string> errorPrefixes_;
    std::optional<std::string> storedNumber1_;
    bool unlistedNumbers_ = false;
    ListingLayout listingLayout_ = ListingLayout::kSimulator;
    std::optional<KeptSetting> keptSetting_;
    std::string line_;
    bool lineOverflow_ = false;
    std::map<std::string, int> settings_;
    std::array<int, 100> registers_{};
    std::string modulation_;
    // Profile 0, which "AT&W0" stores into and "ATZ" recalls.
    std::map<std::string, int> storedSettings_;
    std::array<int, 100> storedRegisters_{};
    std::string storedModulation_;
    bool dropStore_ = false;
    std::array<std::string, 4> numbers_;
};

}  // namespace telvar
