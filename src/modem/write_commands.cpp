#include "modem/write_commands.h"

#include "modem/at_command_builders.h"
#include "modem/rs485_record.h"
#include "modem/self_dial_record.h"
#include "modem/text_records.h"

namespace telvar {

int ModulationForm(std::string_view versionReply) {
    const std::string_view searched = versionReply.substr(0, versionReply.find('\0'));
    return searched.find('P') != std::string_view::npos ? 2 : 1;
}

std::vector<std::string> CommandBlock(const CModemWizardApp& app, int form) {
    const SelfDialSettings& selfDial = app.selfdialSetup.committed;
    const ModemSettings& modem = app.modemSetup.committed;
    return {
        std::string(kCommandModeEscape),       std::string(kFactoryResetCommand),
        std::string(kVersionQueryCommand),     BuildStoredNumberCommand(selfDial, 0),
        BuildStoredNumberCommand(selfDial, 1), BuildModemOptionsCommand(modem),
        BuildModulationCommand(modem, form),   BuildUserCommand(modem),
        std::string(kStoreProfileCommand),
    };
}

std::vector<std::string> MicrocontrollerRecords(const CModemWizardApp& app) {
    const SelfDialSettings& selfDial = app.selfdialSetup.committed;
    const ComSettings& com = app.comSetup.committed;
    switch (app.ModemType()) {
        case kTelvar2:
            return {
                BuildIdRecord(selfDial),
                BuildAckRecord(selfDial),
                BuildSelfDialRecord(selfDial, com, app.selfdialSetup.firmwareVersion),
            };
        case kTelvar3:
            return {BuildRS485Record(app.rs485Setup.committed, com)};
        default:
            return {};
    }
}

std::vector<std::string> WriteCommands(const CModemWizardApp& app, int form) {
    std::vector<std::string> commands = CommandBlock(app, form);
    const std::vector<std::string> records = MicrocontrollerRecords(app);
    commands.insert(commands.end(), records.begin(), records.end());
    if (app.ModemType() == kTelvar2) {
        commands.emplace_back(kStoreProfileCommand);
    }
    return commands;
}

}  // namespace telvar
