#include "pages/selfdial_setup.h"

#include "pages/field_validation.h"

namespace telvar {
namespace {

float TenthsToSeconds(int tenths) {
    return static_cast<float>(tenths * 0.1);
}
float TenthsToMinutes(int tenths) {
    return static_cast<float>(tenths / 600.0);
}

}  // namespace

void CorrectSelfDialSettings(SelfDialSettings& settings) {
    if (settings.phoneNumber1.empty()) {
        settings.phoneNumber2.clear();
    }
    if (settings.phoneNumber2.empty()) {
        settings.dialOrder = DialOrder::kFirstNumberOnly;
    }
    if (settings.ackMessage.empty()) {
        settings.resendCount = 1;
    }
}

void CSelfdialSetup::CorrectCommitted() {
    CorrectSelfDialSettings(committed);
}

void CSelfdialSetup::UpdateControls(bool show) {
    CorrectCommitted();
    const SelfDialSettings& c = committed;
    working = {c.enableSelfDial,
               c.phoneNumber1,
               c.phoneNumber2,
               ListIndex(c.dialOrder),
               c.transmitId,
               c.idMessage,
               TenthsToSeconds(c.sendDelay),
               c.ackMessage,
               c.resendCount,
               TenthsToSeconds(c.resendDelay),
               c.retry,
               c.retryCount,
               TenthsToMinutes(c.retryDelay),
               c.country,
               c.blockUntilConnection,
               c.continuousConnection};
    if (show) {
        ShowControls();
    }
}

SelfDialEnabling CSelfdialSetup::Enabling() const {
    const SelfDialSettings& c = committed;
    const bool on = c.enableSelfDial != 0;
    const bool id = on && c.transmitId != 0;
    return {on, on && !c.phoneNumber1.empty(), on && !c.phoneNumber2.empty(),
            id, id && !c.ackMessage.empty(),   on && c.retryCount > 0};
}

SelfDialEntries CSelfdialSetup::ShownEntries() const {
    const SelfDialWorking& w = working;
    return {w.enableSelfDial,
            w.transmitId,
            w.retry,
            w.idMessage,
            w.phoneNumber1,
            FormatShortNumber(w.retryDelayMinutes),
            std::to_string(w.retryCount),
            FormatShortNumber(w.resendDelaySeconds),
            std::to_string(w.resendCount),
            w.dialOrder,
            w.phoneNumber2,
            w.ackMessage,
            FormatShortNumber(w.sendDelaySeconds),
            w.continuousConnection,
            w.blockUntilConnection};
}

bool MissingFirstPhoneNumber(const SelfDialSettings& settings) {
    return settings.enableSelfDial != 0 && settings.phoneNumber1.empty();
}

bool CSelfdialSetup::MissingFirstPhoneNumber() const {
    return telvar::MissingFirstPhoneNumber(committed);
}

void CSelfdialSetup::ChooseCountry(std::string_view country) {
    if (committed.country == country) {
        return;
    }
    committed.country = country;
    saved = false;
}

void CSelfdialSetup::RestoreFactoryDefaults(UserMessages& messages) {
    committed = factory;  // the factory "Country" included
    ClearFlags();
    UpdateControls(true);
    ReportFactoryDefaults(messages);
}

}  // namespace telvar
