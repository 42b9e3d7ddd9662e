#include "pages/selfdial_setup.h"

namespace telvar {
namespace {

float TenthsToSeconds(int tenths) {
    return static_cast<float>(tenths * 0.1);
}
float TenthsToMinutes(int tenths) {
    return static_cast<float>(tenths / 600.0);
}

}  // namespace

void CSelfdialSetup::CorrectCommitted() {
    if (committed.phoneNumber1.empty()) {
        committed.phoneNumber2.clear();
    }
    if (committed.phoneNumber2.empty()) {
        committed.dialOrder = 0;
    }
    if (committed.ackMessage.empty()) {
        committed.resendCount = 1;
    }
}

void CSelfdialSetup::UpdateControls(bool show) {
    CorrectCommitted();
    const SelfDialSettings& c = committed;
    working = {c.enableSelfDial,
               c.phoneNumber1,
               c.phoneNumber2,
               c.dialOrder,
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

void CSelfdialSetup::RestoreFactoryDefaults() {
    committed = factory;  // the factory "Country" included
    ClearFlags();
    UpdateControls(true);
}

}  // namespace telvar
