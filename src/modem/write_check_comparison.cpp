#include <string_view>

#include "config/stored_text.h"
#include "modem/trailing_white_space.h"
#include "modem/write_check.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

// Which read-back reports a setting.
enum class Source {
    kStoredNumbers,  // "AT&V", on every modem type
    kSelfDial,       // the self-dial read-back of a TELVAR-2
};

struct CheckedSetting {
    std::string_view key;
    Source source;
    std::string (*value)(const CModemWizardApp&);  // as the file writes it
};

// An empty text shows as "" so that a missing value is seen.
std::string Text(std::string_view text) {
    const std::string shown = WithoutTrailingWhiteSpace(text);
    return shown.empty() ? "\"\"" : QuoteIfReadingAltersIt(EscapeStoredText(shown));
}
std::string Flag(int flag) {
    return std::string(ListText(kBooleanList, flag != 0 ? 1 : 0));
}
std::string Item(ValueList list, int index) {
    return std::string(ListText(list, index));
}
const ComSettings& Com(const CModemWizardApp& app) {
    return app.comSetup.committed;
}
const SelfDialSettings& SelfDial(const CModemWizardApp& app) {
    return app.selfdialSetup.committed;
}

using App = CModemWizardApp;
constexpr CheckedSetting kCheckedSettings[] = {
    {"Baud Rate", Source::kSelfDial, [](const App& a) { return std::to_string(Com(a).baudRate); }},
    {"Parity", Source::kSelfDial, [](const App& a) { return Item(kParityList, Com(a).parity); }},
    {"Data Bits", Source::kSelfDial,
     [](const App& a) { return Item(kDataBitsList, Com(a).dataBits); }},
    {"Stop Bits", Source::kSelfDial,
     [](const App& a) { return Item(kStopBitsList, Com(a).stopBits); }},
    {"Enable Self-Dial", Source::kSelfDial,
     [](const App& a) { return Flag(SelfDial(a).enableSelfDial); }},
    {"Phone Number1", Source::kStoredNumbers,
     [](const App& a) { return Text(SelfDial(a).phoneNumber1); }},
    {"Phone Number2", Source::kStoredNumbers,
     [](const App& a) { return Text(SelfDial(a).phoneNumber2); }},
    {"Dial Order", Source::kSelfDial,
     [](const App& a) { return Item(kDialOrderList, SelfDial(a).dialOrder); }},
    {"Transmit ID", Source::kSelfDial, [](const App& a) { return Flag(SelfDial(a).transmitId); }},
    {"ID Message", Source::kSelfDial, [](const App& a) { return Text(SelfDial(a).idMessage); }},
    {"Send Delay", Source::kSelfDial,
     [](const App& a) { return std::to_string(SelfDial(a).sendDelay); }},
    {"ACK Message", Source::kSelfDial, [](const App& a) { return Text(SelfDial(a).ackMessage); }},
    {"Resend Count", Source::kSelfDial,
     [](const App& a) { return std::to_string(SelfDial(a).resendCount); }},
    {"Resend Delay", Source::kSelfDial,
     [](const App& a) { return std::to_string(SelfDial(a).resendDelay); }},
    {"Retry Count", Source::kSelfDial,
     [](const App& a) { return std::to_string(SelfDial(a).retryCount); }},
    {"Retry Delay", Source::kSelfDial,
     [](const App& a) { return std::to_string(SelfDial(a).retryDelay); }},
    {"Continuous Connection", Source::kSelfDial,
     [](const App& a) { return Flag(SelfDial(a).continuousConnection); }},
    {"Block Until Connection", Source::kSelfDial,
     [](const App& a) { return Flag(SelfDial(a).blockUntilConnection); }},
};

}  // namespace

WriteCheck CompareWithModem(const CModemWizardApp& written, const CModemWizardApp& modem,
                            bool numbersListed) {
    WriteCheck check;
    for (const CheckedSetting& setting : kCheckedSettings) {
        if (setting.source == Source::kSelfDial && written.ModemType() != kTelvar2) {
            continue;
        }
        if (setting.source == Source::kStoredNumbers && !numbersListed) {
            check.notChecked.emplace_back(setting.key);
            continue;
        }
        std::string fileValue = setting.value(written);
        std::string modemValue = setting.value(modem);
        if (fileValue != modemValue) {
            check.differences.push_back(
                {std::string(setting.key), std::move(fileValue), std::move(modemValue)});
        }
    }
    return check;
}

std::string FormatDifference(const CheckDifference& difference) {
    return difference.key + ": " + difference.fileValue + " -> " + difference.modemValue;
}

}  // namespace telvar
