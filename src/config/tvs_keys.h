#pragma once

#include <array>
#include <string_view>

#include "config/profile_document.h"
#include "pages/configuration_sections.h"

namespace telvar {

// Every key of a configuration file, section by section, in the order the reader takes them.
inline constexpr std::array<ProfileDocument::SectionAndKey, 41> kConfigurationKeys = {{
    {kModemSection, "Description"},
    {kModemSection, "Modem Type"},
    {kModemSection, "Ignore DTR"},
    {kModemSection, "Ignore Carrier"},
    {kModemSection, "Auto-Answer"},
    {kModemSection, "Answer Rings"},
    {kModemSection, "Power Save"},
    {kModemSection, "Power Save Time"},
    {kModemSection, "Disable Correction"},
    {kModemSection, "Disable Echo"},
    {kModemSection, "Disable Compression"},
    {kModemSection, "Flow Control"},
    {kModemSection, "Detect Speed"},
    {kModemSection, "Max Speed"},
    {kModemSection, "Speed"},
    {kModemSection, "User String"},
    {kComSection, "Device"},
    {kComSection, "Flow Control"},
    {kComSection, "Baud Rate"},
    {kComSection, "Parity"},
    {kComSection, "Data Bits"},
    {kComSection, "Stop Bits"},
    {kSelfDialSection, "Country"},
    {kSelfDialSection, "Enable Self-Dial"},
    {kSelfDialSection, "Phone Number1"},
    {kSelfDialSection, "Phone Number2"},
    {kSelfDialSection, "Dial Order"},
    {kSelfDialSection, "Transmit ID"},
    {kSelfDialSection, "ID Message"},
    {kSelfDialSection, "Send Delay"},
    {kSelfDialSection, "ACK Message"},
    {kSelfDialSection, "Resend Count"},
    {kSelfDialSection, "Resend Delay"},
    {kSelfDialSection, "Retry"},
    {kSelfDialSection, "Retry Count"},
    {kSelfDialSection, "Retry Delay"},
    {kSelfDialSection, "Continuous Connection"},
    {kSelfDialSection, "Block Until Connection"},
    {kRs485Section, "RS422/RS485 Mode"},
    {kRs485Section, "End Station"},
    {kRs485Section, "Master Station"},
}};

// The texts whose carriage returns and line feeds are stored as backslash r and backslash n.
constexpr bool HoldsEscapedLineBreaks(std::string_view section, std::string_view key) {
    return (section == kModemSection && key == "Description") ||
           (section == kSelfDialSection && key == "ID Message");
}

}  // namespace telvar
