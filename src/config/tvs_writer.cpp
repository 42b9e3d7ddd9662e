#include "config/tvs_writer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "config/file_io.h"
#include "config/private_profile.h"
#include "config/stored_text.h"
#include "pages/configuration_sections.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

// The values of every key, gathered so that the file is written in one pass.
class ConfigurationWrites {
public:
    void Add(std::string_view section, std::string_view key, std::string value) {
        pending_.push_back({section, key, std::move(value)});
    }
    void ApplyTo(ProfileDocument& document) const {
        std::vector<ProfileWrite> writes;
        writes.reserve(pending_.size());
        for (const Pending& p : pending_) {
            writes.push_back({p.section, p.key, p.value});
        }
        document.WriteTexts(writes);
    }

private:
    struct Pending {
        std::string_view section;
        std::string_view key;
        std::string value;
    };
    std::vector<Pending> pending_;
};

// The value forms of one section.
class SectionWriter {
public:
    SectionWriter(ConfigurationWrites& writes, std::string_view section)
        : writes_(writes), section_(section) {}

    void Text(std::string_view key, std::string_view text) {
        Raw(key, QuoteIfReadingAltersIt(FlattenLineBreaks(text)));
    }
    void EscapedText(std::string_view key, std::string_view text) {
        Raw(key, QuoteIfReadingAltersIt(EscapeStoredText(text)));
    }
    void Number(std::string_view key, int value) { Raw(key, std::to_string(value)); }
    void List(std::string_view key, ValueList list, int index) {
        Raw(key, std::string(ListText(list, index)));
    }
    void Boolean(std::string_view key, int flag) { List(key, kBooleanList, flag != 0 ? 1 : 0); }

private:
    void Raw(std::string_view key, std::string value) {
        writes_.Add(section_, key, std::move(value));
    }

    ConfigurationWrites& writes_;
    std::string_view section_;
};

// Stored in seconds; the arithmetic wraps as a 32-bit integer so that any index survives a load.
int PowerSaveSeconds(int index) {
    return static_cast<int>((static_cast<std::uint32_t>(index) + 1u) * 5u);
}

void WriteModemSettings(const Configuration& configuration, SectionWriter out) {
    const ModemSettings& m = configuration.modem;
    out.EscapedText("Description", configuration.description);
    out.List("Modem Type", kModemTypeList, configuration.modemType);
    out.Boolean("Power Save", m.powerSave);
    out.Number("Power Save Time", PowerSaveSeconds(m.powerSaveTime));
    out.Boolean("Ignore DTR", m.ignoreDtr);
    out.Boolean("Auto-Answer", m.autoAnswer);
    out.Number("Answer Rings", m.answerRings);
    out.Boolean("Ignore Carrier", m.ignoreCarrier);
    out.Boolean("Disable Correction", m.disableCorrection);
    out.Boolean("Disable Echo", m.disableEcho);
    out.List("Flow Control", kFlowControlList, ListIndex(m.flowControl));
    out.Boolean("Disable Compression", m.disableCompression);
    out.List("Detect Speed", kDetectSpeedList, ListIndex(m.detectSpeed));
    out.Number("Max Speed", m.maxSpeed);
    out.Number("Speed", m.speed);
    out.Text("User String", m.userString);
}

void WriteComSettings(const Configuration& configuration, SectionWriter out) {
    const ComSettings& c = configuration.com;
    out.Number("Device", c.device);
    out.List("Flow Control", kFlowControlList, ListIndex(c.flowControl));
    out.Number("Baud Rate", c.baudRate);
    out.List("Parity", kParityList, ListIndex(c.parity));
    out.List("Data Bits", kDataBitsList, ListIndex(c.dataBits));
    out.List("Stop Bits", kStopBitsList, ListIndex(c.stopBits));
}

void WriteSelfDialSettings(const Configuration& configuration, SectionWriter out) {
    const SelfDialSettings& s = configuration.selfDial;
    out.Text("Country", s.country);
    out.Boolean("Enable Self-Dial", s.enableSelfDial);
    out.Text("Phone Number1", s.phoneNumber1);
    out.Text("Phone Number2", s.phoneNumber2);
    out.List("Dial Order", kDialOrderList, ListIndex(s.dialOrder));
    out.Boolean("Transmit ID", s.transmitId);
    out.EscapedText("ID Message", s.idMessage);
    out.Number("Send Delay", s.sendDelay);
    out.Text("ACK Message", s.ackMessage);
    out.Number("Resend Count", s.resendCount);
    out.Number("Resend Delay", s.resendDelay);
    out.Boolean("Retry", s.retry);
    out.Number("Retry Count", s.retryCount);
    out.Number("Retry Delay", s.retryDelay);
    out.Boolean("Continuous Connection", s.continuousConnection);
    out.Boolean("Block Until Connection", s.blockUntilConnection);
}

void WriteRs485Settings(const Configuration& configuration, SectionWriter out) {
    const Rs485Settings& r = configuration.rs485;
    out.List("RS422/RS485 Mode", kRs485ModeList, ListIndex(r.mode));
    out.Boolean("End Station", r.endStation);
    out.Boolean("Master Station", r.masterStation);
}

}  // namespace

void WriteConfigurationValues(const Configuration& configuration, ProfileDocument& document) {
    // The RS422/RS485 section keeps whatever else it holds; the others are written afresh.
    constexpr std::string_view kRewritten[] = {kModemSection, kComSection, kSelfDialSection};
    document.DeleteSections(kRewritten);
    ConfigurationWrites writes;
    WriteModemSettings(configuration, SectionWriter(writes, kModemSection));
    WriteComSettings(configuration, SectionWriter(writes, kComSection));
    WriteSelfDialSettings(configuration, SectionWriter(writes, kSelfDialSection));
    WriteRs485Settings(configuration, SectionWriter(writes, kRs485Section));
    writes.ApplyTo(document);
}

std::string SerializeConfiguration(const Configuration& configuration) {
    ProfileDocument document;
    WriteConfigurationValues(configuration, document);
    return document.Bytes();
}

SaveResult SaveConfiguration(CModemWizardApp& app) {
    if (app.currentFileName.empty()) {
        return {SaveStatus::kNoFileName, {}};
    }
    SaveResult saved = SaveConfigurationAs(app.GetConfiguration(), app.currentFileName);
    if (saved.status == SaveStatus::kSaved) {
        app.ForEachSettingPage([](SettingPage& page) { page.saved = true; });
    }
    return saved;
}

SaveResult SaveConfigurationAs(const Configuration& configuration, const std::string& fileName) {
    if (fileName.empty()) {
        return {SaveStatus::kNoFileName, {}};
    }
    const std::filesystem::path path = fileName;
    std::string error;
    std::optional<ProfileDocument> document = LoadProfile(path, &error);
    if (document) {
        WriteConfigurationValues(configuration, *document);
        if (std::optional<std::string> failure = WriteFileAtomically(path, document->Bytes())) {
            error = std::move(*failure);
            document.reset();
        }
    }
    if (!document) {
        return {SaveStatus::kFailed,
                "Could not save the configuration to " + fileName + ": " + error};
    }
    return {};
}

}  // namespace telvar
