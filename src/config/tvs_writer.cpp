#include "config/tvs_writer.h"

#include <cstdint>

#include "app/modem_wizard_app.h"
#include "config/file_io.h"
#include "config/private_profile.h"
#include "config/stored_text.h"
#include "config/tvs_sections.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

// The value forms of one section.
class SectionWriter {
public:
    SectionWriter(ProfileDocument& document, std::string_view section)
        : document_(document), section_(section) {}

    void Text(std::string_view key, std::string_view text) {
        Raw(key, QuoteIfReadingAltersIt(FlattenLineBreaks(text)));
    }
    void EscapedText(std::string_view key, std::string_view text) {
        Raw(key, QuoteIfReadingAltersIt(EscapeLineBreaks(text)));
    }
    void Number(std::string_view key, int value) { Raw(key, std::to_string(value)); }
    void List(std::string_view key, ValueList list, int index) { Raw(key, ListText(list, index)); }
    void Boolean(std::string_view key, int flag) { List(key, kBooleanList, flag != 0 ? 1 : 0); }

private:
    void Raw(std::string_view key, std::string_view value) {
        document_.WriteText(section_, key, value);
    }

    ProfileDocument& document_;
    std::string_view section_;
};

// Stored in seconds; the arithmetic wraps as a 32-bit integer so that any index survives a load.
int PowerSaveSeconds(int index) {
    return static_cast<int>((static_cast<std::uint32_t>(index) + 1u) * 5u);
}

void WriteModemSettings(const CModemWizardApp& app, SectionWriter out) {
    const ModemSettings& m = app.modemSetup.committed;
    out.EscapedText("Description", app.description);
    out.List("Modem Type", kModemTypeList, app.ModemType());
    out.Boolean("Power Save", m.powerSave);
    out.Number("Power Save Time", PowerSaveSeconds(m.powerSaveTime));
    out.Boolean("Ignore DTR", m.ignoreDtr);
    out.Boolean("Auto-Answer", m.autoAnswer);
    out.Number("Answer Rings", m.answerRings);
    out.Boolean("Ignore Carrier", m.ignoreCarrier);
    out.Boolean("Disable Correction", m.disableCorrection);
    out.Boolean("Disable Echo", m.disableEcho);
    out.List("Flow Control", kFlowControlList, m.flowControl);
    out.Boolean("Disable Compression", m.disableCompression);
    out.List("Detect Speed", kDetectSpeedList, m.detectSpeed);
    out.Number("Max Speed", m.maxSpeed);
    out.Number("Speed", m.speed);
    out.Text("User String", m.userString);
}

void WriteComSettings(const CModemWizardApp& app, SectionWriter out) {
    const ComSettings& c = app.comSetup.committed;
    out.Number("Device", c.device);
    out.List("Flow Control", kFlowControlList, c.flowControl);
    out.Number("Baud Rate", c.baudRate);
    out.List("Parity", kParityList, c.parity);
    out.List("Data Bits", kDataBitsList, c.dataBits);
    out.List("Stop Bits", kStopBitsList, c.stopBits);
}

void WriteSelfDialSettings(const CModemWizardApp& app, SectionWriter out) {
    const SelfDialSettings& s = app.selfdialSetup.committed;
    out.Text("Country", s.country);
    out.Boolean("Enable Self-Dial", s.enableSelfDial);
    out.Text("Phone Number1", s.phoneNumber1);
    out.Text("Phone Number2", s.phoneNumber2);
    out.List("Dial Order", kDialOrderList, s.dialOrder);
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

void WriteRs485Settings(const CModemWizardApp& app, SectionWriter out) {
    const Rs485Settings& r = app.rs485Setup.committed;
    out.List("RS422/RS485 Mode", kRs485ModeList, r.mode);
    out.Boolean("End Station", r.endStation);
    out.Boolean("Master Station", r.masterStation);
}

}  // namespace

void WriteConfigurationValues(const CModemWizardApp& app, ProfileDocument& document) {
    document.DeleteSection(kModemSection);
    document.DeleteSection(kComSection);
    document.DeleteSection(kSelfDialSection);
    WriteModemSettings(app, SectionWriter(document, kModemSection));
    WriteComSettings(app, SectionWriter(document, kComSection));
    WriteSelfDialSettings(app, SectionWriter(document, kSelfDialSection));
    WriteRs485Settings(app, SectionWriter(document, kRs485Section));
}

std::string SerializeConfiguration(const CModemWizardApp& app) {
    ProfileDocument document;
    WriteConfigurationValues(app, document);
    return document.Bytes();
}

SaveResult SaveConfiguration(CModemWizardApp& app) {
    if (app.currentFileName.empty()) {
        return {SaveStatus::kNoFileName, {}};
    }
    const std::filesystem::path path = app.currentFileName;
    std::string error;
    std::optional<ProfileDocument> document = LoadProfile(path, &error);
    if (document) {
        WriteConfigurationValues(app, *document);
        if (std::optional<std::string> failure = WriteFileAtomically(path, document->Bytes())) {
            error = std::move(*failure);
            document.reset();
        }
    }
    if (!document) {
        return {SaveStatus::kFailed,
                "Could not save the configuration to " + app.currentFileName + ": " + error};
    }
    app.ForEachSettingPage([](SettingPage& page) { page.saved = true; });
    return {};
}

}  // namespace telvar
