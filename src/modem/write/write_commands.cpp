#include "modem/write/write_commands.h"

#include "modem/self_dial_record.h"
#include "modem/write/at_command_builders.h"
#include "modem/write/rs485_record.h"
#include "modem/write/text_records.h"

namespace telvar {

int ModulationForm(std::string_view versionReply) {
    const std::string_view searched = versionReply.substr(0, versionReply.find('\0'));
    return searched.find('P') != std::string_view::npos ? 2 : 1;
}

std::vector<std::string> CommandBlock(const Configuration& configuration, int form) {
    const SelfDialSettings& selfDial = configuration.selfDial;
    const ModemSettings& modem = configuration.modem;
    return {
        std::string(kCommandModeEscape),       std::string(kFactoryResetCommand),
        std::string(kVersionQueryCommand),     BuildStoredNumberCommand(selfDial, 0),
        BuildStoredNumberCommand(selfDial, 1), BuildModemOptionsCommand(modem),
        BuildModulationCommand(modem, form),   BuildUserCommand(modem),
        std::string(kStoreProfileCommand),
    };
}

std::vector<std::string> MicrocontrollerRecords(const Configuration& configuration) {
    const SelfDialSettings& selfDial = configuration.selfDial;
    const ComSettings& com = configuration.com;
    switch (configuration.modemType) {
        case kTelvar2:
            return {
                BuildIdRecord(selfDial),
                BuildAckRecord(selfDial),
                BuildSelfDialRecord(selfDial, com, configuration.selfDialFirmwareVersion),
            };
        case kTelvar3:
            return {BuildRS485Record(configuration.rs485, com)};
        default:
            return {};
    }
}

std::vector<std::string> WriteCommands(const Configuration& configuration, int form) {
    std::vector<std::string> commands = CommandBlock(configuration, form);
    const std::vector<std::string> records = MicrocontrollerRecords(configuration);
    commands.insert(commands.end(), records.begin(), records.end());
    if (configuration.modemType == kTelvar2) {
        commands.emplace_back(kStoreProfileCommand);
    }
    return commands;
}

}  // namespace telvar
