#pragma once

#include <string>

namespace telvar {

class CModemWizardApp;
struct ModemSeams;

// The last wizard page. It keeps no settings; saving and writing into the modem are its
// operations.
class CWriteConfig {
public:
    explicit CWriteConfig(CModemWizardApp& app) : app_(app) {}
    CWriteConfig(const CWriteConfig&) = delete;
    CWriteConfig& operator=(const CWriteConfig&) = delete;

    // The command lines and records of a write, from the committed settings as they stand now.
    // Defined with the modem layer (telvar_modem), which builds them.
    std::string BuildStoredNumberCommand(int slot) const;
    std::string BuildModemOptionsCommand() const;
    std::string BuildModulationCommand(int form) const;
    std::string BuildUserCommand() const;
    std::string BuildIdRecord() const;
    std::string BuildAckRecord() const;
    std::string BuildSelfDialRecord() const;  // with the Self-Dialing page's firmware version
    std::string BuildRS485Record() const;

    // The "Write Configuration to the Modem" button; defined with the modem layer. True when the
    // configuration was written.
    bool OnWriteToModem(const ModemSeams& seams);

private:
    CModemWizardApp& app_;
};

}  // namespace telvar
