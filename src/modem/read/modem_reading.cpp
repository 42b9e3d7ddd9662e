#include "modem/read/modem_reading.h"

#include "modem/read/answers_into_configuration.h"
#include "modem/read/modem_read_sequence.h"

namespace telvar {
namespace {

std::string Labels(const std::vector<ReadSetting>& settings) {
    std::string text;
    for (const ReadSetting& setting : settings) {
        text += (text.empty() ? "" : ", ") + setting.label;
    }
    return text;
}

std::string Reason(const UnreadSetting& setting) {
    return setting.why == Unread::kHeldOtherwise ? "the modem holds " + setting.modemValue
                                                 : std::string(UnreadText(setting.why));
}

}  // namespace

ModemReading ReadModemConfiguration(const Configuration& configuration, const ModemSeams& seams) {
    const ModemReading reading =
        TakeModemAnswers(ReadModemAnswers(configuration, seams), configuration);
    seams.messages.ShowMessage(ModemReadingSummary(reading), MessageIcon::kNone);
    return reading;
}

std::string ModemReadingSummary(const ModemReading& reading) {
    if (!reading.succeeded) {
        return reading.failure;
    }
    std::string text = reading.identification;
    text += (text.empty() ? "" : "\n") + std::string("Read from the modem: ") +
            Labels(reading.read) + ".";
    if (!reading.notRead.empty()) {
        std::vector<LabelledReason> reasons;
        for (const UnreadSetting& setting : reading.notRead) {
            reasons.push_back({setting.label, Reason(setting)});
        }
        text += "\nNot read: " + LabelsByReason(reasons) + ".";
    }
    return text;
}

}  // namespace telvar
