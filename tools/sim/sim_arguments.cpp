#include "sim_arguments.h"

#include <charconv>
#include <map>

#include "at_command_modem.h"

namespace telvar {
namespace {

std::optional<std::size_t> Number(const std::string& text, std::size_t highest) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() ||
        value > highest) {
        return std::nullopt;
    }
    return value;
}

// "1.06" is major 1, minor 6, shown again as V1.06; major and minor decimal, each 0 to 255.
bool ParseVersion(const std::string& text, SimOptions& sim) {
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) {
        return false;
    }
    const auto major = Number(text.substr(0, dot), 255);
    const auto minor = Number(text.substr(dot + 1), 255);
    if (!major || !minor) {
        return false;
    }
    sim.microMajor = static_cast<int>(*major);
    sim.microMinor = static_cast<int>(*minor);
    return true;
}

template <typename T>
bool Choose(const std::map<std::string, T>& choices, const std::string& text, T& result) {
    const auto found = choices.find(text);
    if (found == choices.end()) {
        return false;
    }
    result = found->second;
    return true;
}

const std::map<std::string, ModemKind> kKinds = {{"telvar-1", ModemKind::kTelvar1},
                                                 {"telvar-2", ModemKind::kTelvar2},
                                                 {"telvar-3", ModemKind::kTelvar3}};
const std::map<std::string, std::string> kFirmware = {{"rev1", kRev1FirmwareText},
                                                      {"rev2", kRev2FirmwareText}};
const std::map<std::string, CallAnswer> kCallAnswers = {
    {"ok", CallAnswer::kNormal}, {"error", CallAnswer::kError}, {"both", CallAnswer::kBoth}};
const std::map<std::string, ListingLayout> kListingLayouts = {
    {"simulator", ListingLayout::kSimulator}, {"stored-first", ListingLayout::kStoredFirst}};
const std::map<std::string, StatusFault> kStatusFaults = {
    {"full", StatusFault::kNone},           {"none", StatusFault::kNoReply},
    {"no-marker", StatusFault::kNoMarker},  {"short", StatusFault::kShort},
    {"malformed", StatusFault::kMalformed}, {"garbled-settings", StatusFault::kGarbledSettings}};

// Applies one option with its value; false when the value is not one the option takes.
bool Apply(const std::string& option, const std::string& value, SimProgramOptions& result,
           bool& kindGiven) {
    SimOptions& sim = result.sim;
    if (option == "--kind") {
        kindGiven = Choose(kKinds, value, sim.kind);
        return kindGiven;
    }
    if (option == "--link") {
        result.linkPath = value;
        return !value.empty();
    }
    if (option == "--arrivals") {
        result.arrivalsPath = value;
        return !value.empty();
    }
    if (option == "--firmware") {
        return Choose(kFirmware, value, sim.firmwareText);
    }
    if (option == "--ati3") {
        sim.firmwareText = value;
        return value.find_first_of("\r\n") == std::string::npos;
    }
    if (option == "--micro-version") {
        return ParseVersion(value, sim);
    }
    if (option == "--error-on") {
        sim.faults.errorOn.push_back(value);
        return !value.empty();
    }
    if (option == "--call-answer") {
        return Choose(kCallAnswers, value, sim.faults.callAnswer);
    }
    if (option == "--no-ack") {
        sim.faults.unacknowledgedRecords += value;
        return !value.empty();
    }
    if (option == "--status") {
        return Choose(kStatusFaults, value, sim.faults.status);
    }
    if (option == "--status-length") {
        const auto length = Number(value, 1000);
        sim.faults.shortStatusLength = length.value_or(0);
        return length.has_value();
    }
    if (option == "--store-number1") {
        sim.faults.storedNumber1 = value;
        return value.find_first_of("\r\n") == std::string::npos;
    }
    if (option == "--store-send-delay") {
        const auto tenths = Number(value, 0xFFFF);
        sim.faults.storedSendDelay = tenths;
        return tenths.has_value();
    }
    if (option == "--store-setting") {
        sim.faults.keptSetting = AtCommandModem::ParseKeptSetting(value);
        return sim.faults.keptSetting.has_value();
    }
    if (option == "--listing") {
        return Choose(kListingLayouts, value, sim.faults.listingLayout);
    }
    if (option == "--hang-up-after") {
        sim.faults.hangUpAfterBytes = Number(value, 1'000'000'000);
        return sim.faults.hangUpAfterBytes.has_value();
    }
    return false;
}

}  // namespace

const char* const kSimUsage =
    "usage: telvar-modem-sim --kind telvar-1|telvar-2|telvar-3 [--link PATH] [--arrivals FILE]\n"
    "         [--firmware rev1|rev2] [--ati3 TEXT] [--micro-version MAJOR.MINOR]\n"
    "         [--silent] [--error-on COMMAND]... [--call-answer ok|error|both]\n"
    "         [--no-ack LETTERS]\n"
    "         [--status full|none|no-marker|short|malformed|garbled-settings]\n"
    "         [--status-length N] [--hang-up-after BYTES]\n"
    "         [--store-number1 TEXT] [--store-send-delay TENTHS] [--list-no-numbers]\n"
    "         [--store-setting SETTING] [--listing simulator|stored-first] [--drop-store]\n"
    "         [--absent]   (SIGUSR1 plugs the modem in and out)\n"
    "       telvar-modem-sim --help | --version\n";

SimArguments ParseSimArguments(std::span<const std::string> args) {
    SimProgramOptions result;
    bool kindGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--silent") {
            result.sim.faults.silent = true;
            continue;
        }
        if (option == "--list-no-numbers") {
            result.sim.faults.unlistedNumbers = true;
            continue;
        }
        if (option == "--absent") {
            result.startAbsent = true;
            continue;
        }
        if (option == "--drop-store") {
            result.sim.faults.dropStore = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return {std::nullopt, option.starts_with("--") ? option + " needs a value"
                                                           : "unknown argument " + option};
        }
        const std::string& value = args[++i];
        if (!Apply(option, value, result, kindGiven)) {
            return {std::nullopt, "bad argument: " + option + " " + value};
        }
    }
    if (!kindGiven) {
        return {std::nullopt, "--kind is required"};
    }
    return {result, {}};
}

}  // namespace telvar
