#include "gui/pages/modem_reading_message.h"

namespace telvar::gui {
namespace {

std::string Reason(const UnreadSetting& setting) {
    return setting.why == Unread::kHeldOtherwise ? "the modem holds " + setting.modemValue
                                                 : std::string(UnreadText(setting.why));
}

std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string ModemReadingMessage(const ModemReading& reading,
                                const std::vector<SettingDifference>& changes) {
    if (!reading.succeeded) {
        return reading.failure;
    }
    std::string text = reading.identification.empty() ? "" : reading.identification + "\n\n";
    text += "Read from the modem: " + Count(reading.read.size(), "setting", "settings") + ", ";
    if (changes.empty()) {
        text += "none of them changed.";
    } else {
        text += Count(changes.size(), "changed:", "changed:");
        for (const SettingDifference& change : changes) {
            text += "\n" + std::string(change.words->label) + ": " + change.first + " -> " +
                    change.second;
        }
    }
    if (!reading.notRead.empty()) {
        text += "\n\nNot read, kept as they were:";
        for (const UnreadSetting& setting : reading.notRead) {
            text += "\n" + setting.label + ": " + Reason(setting);
        }
    }
    return text;
}

}  // namespace telvar::gui
