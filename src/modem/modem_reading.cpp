#include "modem/modem_reading.h"

#include "link/kept_messages.h"
#include "modem/answers_into_configuration.h"
#include "modem/check_comparison.h"
#include "modem/modem_read_sequence.h"
#include "modem/readback_sequence.h"

namespace telvar {
namespace {

// Brings every page up to date as Open does; the configuration came from no file.
void ShowAsOpened(CModemWizardApp& app) {
    app.ForEachSettingPage([](auto& page) {
        page.UpdateControls(false);
        page.ClearFlags();
    });
}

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

ModemReading ReadModemConfiguration(CModemWizardApp& app, const ModemSeams& seams) {
    KeptMessages kept;
    CModemWizardApp modem;
    CopyConfiguration(app, modem);
    const ModemAnswers answers =
        ReadModemAnswers(modem, {seams.makePort, seams.clock, seams.progress, kept});
    ModemReading reading = TakeModemAnswers(answers, modem);
    if (reading.succeeded) {
        CopyConfiguration(modem, app);
        ShowAsOpened(app);
    } else {
        reading.failure =
            kept.shown.empty() ? std::string(kReadBackUnsuccessfulMessage) : kept.Joined();
    }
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
