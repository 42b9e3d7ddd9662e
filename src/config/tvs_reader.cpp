#include "config/tvs_reader.h"

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "config/private_profile.h"
#include "config/stored_text.h"
#include "config/tvs_keys.h"
#include "pages/number_text.h"
#include "pages/selfdial_setup.h"
#include "pages/settings_table.h"

namespace telvar {
namespace {

// The key forms of the file, each setting's key and list taken from the table of settings.
class SettingReader {
public:
    explicit SettingReader(const ProfileDocument& document) : document_(document) {}

    std::string Text(SettingId id, std::string_view defaultText = {}) const {
        const SettingDescriptor& setting = Setting(id);
        return ProfileText(document_, setting.section, setting.key, defaultText);
    }
    std::uint32_t Number(SettingId id, std::uint32_t defaultValue) const {
        const SettingDescriptor& setting = Setting(id);
        return ProfileInt(document_, setting.section, setting.key, defaultValue);
    }
    int NumberText(SettingId id) const { return LeadingInteger(Text(id, "9600")); }
    template <class Entry>
    Entry List(SettingId id, std::string_view defaultText, int fallback) const {
        return static_cast<Entry>(FindListIndex(Setting(id).list, Text(id, defaultText), fallback));
    }
    bool Boolean(SettingId id, std::string_view defaultText, int fallback) const {
        return List<int>(id, defaultText, fallback) != 0;
    }
    // A delay below the page's minimum is raised to it; the comparison is unsigned, as stored.
    int Delay(SettingId id, std::uint32_t minimum) const {
        const std::uint32_t value = Number(id, 1);
        return static_cast<int>(value < minimum ? minimum : value);
    }

private:
    const ProfileDocument& document_;
};

constexpr std::string_view kHardwareFlow = "Hardware (RTS/CTS)";

using Id = SettingId;

void ReadModemSettings(Configuration& configuration, const SettingReader& in) {
    configuration.description = UnescapeStoredText(in.Text(Id::kDescription));
    configuration.modemType = in.List<ModemType>(Id::kModemType, "", 0);
    ModemSettings& m = configuration.modem;
    m.ignoreDtr = in.Boolean(Id::kIgnoreDtr, "TRUE", 1);
    m.ignoreCarrier = in.Boolean(Id::kIgnoreCarrier, "TRUE", 1);
    m.autoAnswer = in.Boolean(Id::kAutoAnswer, "TRUE", 1);
    m.answerRings = static_cast<int>(in.Number(Id::kAnswerRings, 1));
    m.powerSave = in.Boolean(Id::kPowerSave, "FALSE", 1);
    // Stored in seconds, kept as the index of (index + 1) * 5 seconds; below 5 this gives -1.
    m.powerSaveTime = static_cast<int>(in.Number(Id::kPowerSaveTime, 5) / 5u - 1u);
    m.disableCorrection = in.Boolean(Id::kDisableCorrection, "FALSE", 0);
    m.disableEcho = in.Boolean(Id::kDisableEcho, "FALSE", 0);
    m.disableCompression = in.Boolean(Id::kDisableCompression, "FALSE", 0);
    m.flowControl = in.List<FlowControl>(Id::kModemFlowControl, kHardwareFlow, 1);
    // "TRUE" is no Detect Speed entry, so a missing key lands on the fallback.
    m.detectSpeed = in.List<DetectSpeed>(Id::kDetectSpeed, "TRUE", 0);
    m.maxSpeed = in.NumberText(Id::kMaxSpeed);
    m.speed = in.NumberText(Id::kSpeed);
    m.userString = in.Text(Id::kUserString);
}

void ReadComSettings(Configuration& configuration, const SettingReader& in) {
    ComSettings& c = configuration.com;
    c.device = static_cast<int>(in.Number(Id::kDevice, 0));
    c.flowControl = in.List<FlowControl>(Id::kComFlowControl, kHardwareFlow, 1);
    c.baudRate = in.NumberText(Id::kBaudRate);
    c.parity = in.List<Parity>(Id::kParity, "None", 2);
    c.dataBits = in.List<DataBits>(Id::kDataBits, "8", 1);
    c.stopBits = in.List<StopBits>(Id::kStopBits, "1", 0);
}

void ReadSelfDialSettings(Configuration& configuration, const SettingReader& in) {
    SelfDialSettings& s = configuration.selfDial;
    s.country = in.Text(Id::kCountry);
    s.enableSelfDial = in.Boolean(Id::kEnableSelfDial, "FALSE", 1);
    s.phoneNumber1 = in.Text(Id::kPhoneNumber1);
    s.phoneNumber2 = in.Text(Id::kPhoneNumber2);
    s.dialOrder = in.List<DialOrder>(Id::kDialOrder, "First Number Only", 0);
    s.transmitId = in.Boolean(Id::kTransmitId, "FALSE", 1);
    s.idMessage = UnescapeStoredText(in.Text(Id::kIdMessage));
    s.sendDelay = in.Delay(Id::kSendDelay, 10);
    s.ackMessage = in.Text(Id::kAckMessage);
    s.resendCount = static_cast<int>(in.Number(Id::kResendCount, 3));
    s.resendDelay = in.Delay(Id::kResendDelay, 10);
    s.retry = in.Boolean(Id::kRetry, "FALSE", 1);
    s.retryCount = static_cast<int>(in.Number(Id::kRetryCount, 3));
    s.retryDelay = in.Delay(Id::kRetryDelay, 600);
    s.continuousConnection = in.Boolean(Id::kContinuousConnection, "FALSE", 1);
    s.blockUntilConnection = in.Boolean(Id::kBlockUntilConnection, "FALSE", 1);
}

void ReadRs485Settings(Configuration& configuration, const SettingReader& in) {
    Rs485Settings& r = configuration.rs485;
    r.mode = in.List<Rs485Mode>(Id::kRs485Mode, "", 0);
    r.endStation = in.Boolean(Id::kEndStation, "FALSE", 0);
    r.masterStation = in.Boolean(Id::kMasterStation, "FALSE", 0);
}

}  // namespace

void ReadConfigurationValues(Configuration& configuration, const ProfileDocument& document) {
    // One pass over the file answers every key.
    document.Prefetch(kConfigurationKeys);
    const SettingReader in(document);
    ReadModemSettings(configuration, in);
    ReadComSettings(configuration, in);
    ReadSelfDialSettings(configuration, in);
    ReadRs485Settings(configuration, in);
}

Configuration OpenedConfiguration(const ProfileDocument& document) {
    Configuration configuration;
    ReadConfigurationValues(configuration, document);
    CorrectSelfDialSettings(configuration.selfDial);
    return configuration;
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

OpenResult OpenConfiguration(Configuration& configuration, const std::filesystem::path& path,
                             MissingFile missing) {
    OpenResult result;
    if (const std::optional<ProfileDocument> document = OpenDocument(path, missing, result)) {
        configuration = OpenedConfiguration(*document);
    }
    return result;
}

}  // namespace telvar
