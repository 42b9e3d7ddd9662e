#include "pages/modem_setup.h"

#include <cstdint>

#include "pages/modem_speeds.h"
#include "pages/number_text.h"
#include "pages/read_config.h"
#include "pages/rs485_setup.h"
#include "pages/selfdial_setup.h"

namespace telvar {
namespace {

int Either(bool forced, int value) {
    return forced ? 1 : value;
}

// A hand-edited file may hold any rings count. The list index wraps as a 32-bit integer does, so
// that an index that matches no entry still commits back to exactly the rings that were loaded.
int RingsIndex(int rings) {
    return static_cast<int>(static_cast<std::uint32_t>(rings) - 1u);
}
int RingsOfIndex(int index) {
    return static_cast<int>(static_cast<std::uint32_t>(index) + 1u);
}

// A list shows no item for an index it does not have, and then gives -1 back.
int ShownIndex(int index, int items) {
    return index >= 0 && index < items ? index : -1;
}

std::string ShownItem(const std::vector<std::string_view>& items, int index) {
    return index >= 0 ? std::string(items[static_cast<std::size_t>(index)]) : std::string();
}

}  // namespace

bool CModemSetup::PortInUse() const {
    return readConfig_.modemType == kTelvar3 && rs485Setup_.committed.mode != Rs485Mode::kDisabled;
}

bool CModemSetup::TwoWire() const {
    return readConfig_.modemType == kTelvar3 &&
           rs485Setup_.committed.mode == Rs485Mode::kTwoWireRs485;
}

void CModemSetup::UpdateControls(bool show) {
    const bool portInUse = PortInUse();
    const bool telvar1 = readConfig_.modemType == kTelvar1;
    working.phoneNumber1 = selfdialSetup_.committed.phoneNumber1;
    working.autoAnswer = committed.autoAnswer;
    working.answerRingsIndex = RingsIndex(committed.answerRings);
    working.ignoreDtr = Either(portInUse, committed.ignoreDtr);
    working.ignoreCarrier = telvar1 ? committed.ignoreCarrier : 0;
    working.disableCorrection = committed.disableCorrection;
    working.disableCompression = committed.disableCompression;
    working.disableEcho = Either(TwoWire(), committed.disableEcho);
    working.flowControl = portInUse ? 0 : ListIndex(committed.flowControl);
    working.powerSave = committed.powerSave;
    working.powerSaveTime = committed.powerSaveTime;
    working.detectSpeed = ListIndex(committed.detectSpeed);
    working.maxSpeedText = std::to_string(committed.maxSpeed);
    working.speedText = std::to_string(committed.speed);
    working.userString = committed.userString;
    if (show) {
        ShowControls();
    }
}

ModemEnabling CModemSetup::Enabling() const {
    const ModemWorking& w = working;
    return {w.powerSave != 0,
            !TwoWire(),
            !PortInUse(),
            readConfig_.modemType == kTelvar1,
            w.disableCorrection == 0,
            w.autoAnswer != 0,
            w.detectSpeed == 0,
            w.detectSpeed == 1};
}

void CModemSetup::CommitControls() {
    const bool portInUse = PortInUse();
    selfdialSetup_.committed.phoneNumber1 = working.phoneNumber1;
    committed.autoAnswer = working.autoAnswer;
    committed.answerRings = RingsOfIndex(working.answerRingsIndex);
    committed.ignoreDtr = Either(portInUse, working.ignoreDtr);
    committed.ignoreCarrier = readConfig_.modemType == kTelvar1 ? working.ignoreCarrier : 0;
    committed.disableCorrection = working.disableCorrection;
    committed.disableCompression =
        Either(working.disableCorrection != 0, working.disableCompression);
    committed.disableEcho = Either(TwoWire(), working.disableEcho);
    committed.flowControl =
        portInUse ? FlowControl::kNone : static_cast<FlowControl>(working.flowControl);
    committed.powerSaveTime = working.powerSaveTime;
    committed.powerSave = working.powerSave;
    committed.detectSpeed = static_cast<DetectSpeed>(working.detectSpeed);
    committed.maxSpeed = LeadingInteger(working.maxSpeedText);
    committed.speed = LeadingInteger(working.speedText);
    committed.userString = working.userString;
    // The Self-Dialing page's flags stay as they are although its "Phone Number1" may change.
    ClearFlags();
    UpdateControls(true);
}

std::vector<std::string_view> CModemSetup::SpeedItems() const {
    return ModemSpeedItems(readConfig_.modemType);
}

int CModemSetup::MaxSpeedItem() const {
    return SpeedItemToSelect(SpeedItems(), working.maxSpeedText);
}

int CModemSetup::SpeedItem() const {
    return SpeedItemToSelect(SpeedItems(), working.speedText);
}

void CModemSetup::Activate() {
    UpdateControls(true);
    const std::vector<std::string_view> items = SpeedItems();
    working.maxSpeedText = ShownItem(items, MaxSpeedItem());
    working.speedText = ShownItem(items, SpeedItem());
    working.answerRingsIndex = ShownIndex(working.answerRingsIndex, kMaxAnswerRings);
    working.powerSaveTime = ShownIndex(working.powerSaveTime, kPowerSaveSteps);
    CommitControls();
}

void CModemSetup::RestoreFactoryDefaults(UserMessages& messages) {
    committed = factory;
    CSelfdialSetup& selfdial = selfdialSetup_;
    selfdial.committed.phoneNumber1 = selfdial.factory.phoneNumber1;
    ClearFlags();
    UpdateControls(true);
    selfdial.ClearFlags();
    selfdial.UpdateControls(false);
    ReportFactoryDefaults(messages);
}

}  // namespace telvar
