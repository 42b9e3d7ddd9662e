#include "config/tvs_reader.h"

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "app/modem_wizard_app.h"
#include "config/private_profile.h"
#include "config/stored_text.h"
#include "config/tvs_keys.h"
#include "pages/configuration_sections.h"
#include "pages/number_text.h"
#include "pages/value_lists.h"

namespace telvar {
namespace {

// The key forms of one section.
class SectionReader {
public:
    SectionReader(const ProfileDocument& document, std::string_view section)
        : document_(document), section_(section) {}

    std::string Text(std::string_view key, std::string_view defaultText = {}) const {
        return ProfileText(document_, section_, key, defaultText);
    }
    std::uint32_t Number(std::string_view key, std::uint32_t defaultValue) const {
        return ProfileInt(document_, section_, key, defaultValue);
    }
    int NumberText(std::string_view key) const { return LeadingInteger(Text(key, "9600")); }
    int List(ValueList list, std::string_view key, std::string_view defaultText,
             int fallback) const {
        return FindListIndex(list, Text(key, defaultText), fallback);
    }
    template <class Entry>
    Entry List(ValueList list, std::string_view key, std::string_view defaultText,
               int fallback) const {
        return static_cast<Entry>(List(list, key, defaultText, fallback));
    }
    bool Boolean(std::string_view key, std::string_view defaultText, int fallback) const {
        return List(kBooleanList, key, defaultText, fallback) != 0;
    }
    // A delay below the page's minimum is raised to it; the comparison is unsigned, as stored.
    int Delay(std::string_view key, std::uint32_t minimum) const {
        const std::uint32_t value = Number(key, 1);
        return static_cast<int>(value < minimum ? minimum : value);
    }

private:
    const ProfileDocument& document_;
    std::string_view section_;
};

constexpr std::string_view kHardwareFlow = "Hardware (RTS/CTS)";

void ReadModemSettings(Configuration& configuration, const SectionReader& in) {
    configuration.description = UnescapeStoredText(in.Text("Description"));
    configuration.modemType = static_cast<ModemType>(in.List(kModemTypeList, "Modem Type", "", 0));
    ModemSettings& m = configuration.modem;
    m.ignoreDtr = in.Boolean("Ignore DTR", "TRUE", 1);
    m.ignoreCarrier = in.Boolean("Ignore Carrier", "TRUE", 1);
    m.autoAnswer = in.Boolean("Auto-Answer", "TRUE", 1);
    m.answerRings = static_cast<int>(in.Number("Answer Rings", 1));
    m.powerSave = in.Boolean("Power Save", "FALSE", 1);
    // Stored in seconds, kept as the index of (index + 1) * 5 seconds; below 5 this gives -1.
    m.powerSaveTime = static_cast<int>(in.Number("Power Save Time", 5) / 5u - 1u);
    m.disableCorrection = in.Boolean("Disable Correction", "FALSE", 0);
    m.disableEcho = in.Boolean("Disable Echo", "FALSE", 0);
    m.disableCompression = in.Boolean("Disable Compression", "FALSE", 0);
    m.flowControl = in.List<FlowControl>(kFlowControlList, "Flow Control", kHardwareFlow, 1);
    // "TRUE" is no Detect Speed entry, so a missing key lands on the fallback.
    m.detectSpeed = in.List<DetectSpeed>(kDetectSpeedList, "Detect Speed", "TRUE", 0);
    m.maxSpeed = in.NumberText("Max Speed");
    m.speed = in.NumberText("Speed");
    m.userString = in.Text("User String");
}

void ReadComSettings(Configuration& configuration, const SectionReader& in) {
    ComSettings& c = configuration.com;
    c.device = static_cast<int>(in.Number("Device", 0));
    c.flowControl = in.List<FlowControl>(kFlowControlList, "Flow Control", kHardwareFlow, 1);
    c.baudRate = in.NumberText("Baud Rate");
    c.parity = in.List<Parity>(kParityList, "Parity", "None", 2);
    c.dataBits = in.List<DataBits>(kDataBitsList, "Data Bits", "8", 1);
    c.stopBits = in.List<StopBits>(kStopBitsList, "Stop Bits", "1", 0);
}

void ReadSelfDialSettings(Configuration& configuration, const SectionReader& in) {
    SelfDialSettings& s = configuration.selfDial;
    s.country = in.Text("Country");
    s.enableSelfDial = in.Boolean("Enable Self-Dial", "FALSE", 1);
    s.phoneNumber1 = in.Text("Phone Number1");
    s.phoneNumber2 = in.Text("Phone Number2");
    s.dialOrder = in.List<DialOrder>(kDialOrderList, "Dial Order", "First Number Only", 0);
    s.transmitId = in.Boolean("Transmit ID", "FALSE", 1);
    s.idMessage = UnescapeStoredText(in.Text("ID Message"));
    s.sendDelay = in.Delay("Send Delay", 10);
    s.ackMessage = in.Text("ACK Message");
    s.resendCount = static_cast<int>(in.Number("Resend Count", 3));
    s.resendDelay = in.Delay("Resend Delay", 10);
    s.retry = in.Boolean("Retry", "FALSE", 1);
    s.retryCount = static_cast<int>(in.Number("Retry Count", 3));
    s.retryDelay = in.Delay("Retry Delay", 600);
    s.continuousConnection = in.Boolean("Continuous Connection", "FALSE", 1);
    s.blockUntilConnection = in.Boolean("Block Until Connection", "FALSE", 1);
}

void ReadRs485Settings(Configuration& configuration, const SectionReader& in) {
    Rs485Settings& r = configuration.rs485;
    r.mode = in.List<Rs485Mode>(kRs485ModeList, "RS422/RS485 Mode", "", 0);
    r.endStation = in.Boolean("End Station", "FALSE", 0);
    r.masterStation = in.Boolean("Master Station", "FALSE", 0);
}

}  // namespace

void ReadConfigurationValues(Configuration& configuration, const ProfileDocument& document) {
    // One pass over the file answers every key.
    document.Prefetch(kConfigurationKeys);
    ReadModemSettings(configuration, SectionReader(document, kModemSection));
    ReadComSettings(configuration, SectionReader(document, kComSection));
    ReadSelfDialSettings(configuration, SectionReader(document, kSelfDialSection));
    ReadRs485Settings(configuration, SectionReader(document, kRs485Section));
}

Configuration OpenedConfiguration(const ProfileDocument& document) {
    Configuration configuration;
    ReadConfigurationValues(configuration, document);
    CorrectSelfDialSettings(configuration.selfDial);
    return configuration;
}

void LoadConfiguration(CModemWizardApp& app, const ProfileDocument& document) {
    Configuration configuration = app.GetConfiguration();
    ReadConfigurationValues(configuration, document);
    app.TakeConfiguration(configuration);
    app.comSetup.UpdateControls(false);
    app.modemSetup.UpdateControls(false);
    app.selfdialSetup.UpdateControls(false);
    app.rs485Setup.UpdateControls(false);
    app.ForEachSettingPage([](SettingPage& page) {
        page.saved = true;
        page.written = false;
    });
}

namespace {

// The file's content, or nothing with the line for the user.
std::optional<ProfileDocument> OpenDocument(const std::filesystem::path& path, MissingFile missing,
                                            OpenResult& result) {
    std::string error;
    std::optional<ProfileDocument> document;
    std::error_code existence;
    if (missing == MissingFile::kRefuse && !std::filesystem::exists(path, existence) &&
        !existence) {
        error = std::generic_category().message(ENOENT);
    } else {
        document = LoadProfile(path, &error);
    }
    if (!document) {
        result = {false, "Could not open the configuration file " + path.string() + ": " + error};
    }
    return document;
}

}  // namespace

OpenResult OpenConfiguration(CModemWizardApp& app, const std::filesystem::path& path,
                             MissingFile missing) {
    OpenResult result;
    if (const std::optional<ProfileDocument> document = OpenDocument(path, missing, result)) {
        app.currentFileName = path.string();
        LoadConfiguration(app, *document);
    }
    return result;
}

OpenResult OpenConfiguration(Configuration& configuration, const std::filesystem::path& path,
                             MissingFile missing) {
    OpenResult result;
    if (const std::optional<ProfileDocument> document = OpenDocument(path, missing, result)) {
        configuration = OpenedConfiguration(*document);
    }
    return result;
}

}  // namespace telvar
