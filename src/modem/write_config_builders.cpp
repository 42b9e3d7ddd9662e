// CWriteConfig's builders: each passes the committed settings of the pages it needs.
#include "app/modem_wizard_app.h"
#include "modem/at_command_builders.h"
#include "modem/rs485_record.h"
#include "modem/self_dial_record.h"
#include "modem/text_records.h"

namespace telvar {

std::string CWriteConfig::BuildStoredNumberCommand(int slot) const {
    return telvar::BuildStoredNumberCommand(app_.selfdialSetup.committed, slot);
}

std::string CWriteConfig::BuildModemOptionsCommand() const {
    return telvar::BuildModemOptionsCommand(app_.modemSetup.committed);
}

std::string CWriteConfig::BuildModulationCommand(int form) const {
    return telvar::BuildModulationCommand(app_.modemSetup.committed, form);
}

std::string CWriteConfig::BuildUserCommand() const {
    return telvar::BuildUserCommand(app_.modemSetup.committed);
}

std::string CWriteConfig::BuildIdRecord() const {
    return telvar::BuildIdRecord(app_.selfdialSetup.committed);
}

std::string CWriteConfig::BuildAckRecord() const {
    return telvar::BuildAckRecord(app_.selfdialSetup.committed);
}

std::string CWriteConfig::BuildSelfDialRecord() const {
    return telvar::BuildSelfDialRecord(app_.selfdialSetup.committed, app_.comSetup.committed,
                                       app_.selfdialSetup.firmwareVersion);
}

std::string CWriteConfig::BuildRS485Record() const {
    return telvar::BuildRS485Record(app_.rs485Setup.committed, app_.comSetup.committed);
}

}  // namespace telvar
