#include "config/tvs_writer.h"

#include <array>
#include <string>
#include <vector>

#include "config/file_io.h"
#include "config/private_profile.h"
#include "config/stored_text.h"
#include "pages/configuration_sections.h"
#include "pages/settings_table.h"

namespace telvar {
namespace {

using Id = SettingId;

// The order in which a save writes the keys, which is the order they stand in a new file.
constexpr SettingId kWriteOrder[] = {
    Id::kDescription,
    Id::kModemType,
    Id::kPowerSave,
    Id::kPowerSaveTime,
    Id::kIgnoreDtr,
    Id::kAutoAnswer,
    Id::kAnswerRings,
    Id::kIgnoreCarrier,
    Id::kDisableCorrection,
    Id::kDisableEcho,
    Id::kModemFlowControl,
    Id::kDisableCompression,
    Id::kDetectSpeed,
    Id::kMaxSpeed,
    Id::kSpeed,
    Id::kUserString,
    Id::kDevice,
    Id::kComFlowControl,
    Id::kBaudRate,
    Id::kParity,
    Id::kDataBits,
    Id::kStopBits,
    Id::kCountry,
    Id::kEnableSelfDial,
    Id::kPhoneNumber1,
    Id::kPhoneNumber2,
    Id::kDialOrder,
    Id::kTransmitId,
    Id::kIdMessage,
    Id::kSendDelay,
    Id::kAckMessage,
    Id::kResendCount,
    Id::kResendDelay,
    Id::kRetry,
    Id::kRetryCount,
    Id::kRetryDelay,
    Id::kContinuousConnection,
    Id::kBlockUntilConnection,
    Id::kRs485Mode,
    Id::kEndStation,
    Id::kMasterStation,
};

constexpr bool WritesEverySettingOnce() {
    std::array<int, kSettingCount> seen{};
    for (const SettingId id : kWriteOrder) {
        ++seen[IndexOf(id)];
    }
    for (const int count : seen) {
        if (count != 1) {
            return false;
        }
    }
    return true;
}
static_assert(std::size(kWriteOrder) == kSettingCount && WritesEverySettingOnce(),
              "a save writes every setting of the table once");

}  // namespace

std::string StoredText(const SettingDescriptor& setting, const Configuration& configuration) {
    const FieldValue field = setting.field(configuration);
    switch (setting.codec) {
        case FileCodec::kText:
            return QuoteIfReadingAltersIt(FlattenLineBreaks(std::get<std::string_view>(field)));
        case FileCodec::kEscapedText:
            return QuoteIfReadingAltersIt(EscapeStoredText(std::get<std::string_view>(field)));
        case FileCodec::kInteger:
            return std::to_string(std::get<int>(field));
        case FileCodec::kListEntry:
            return std::string(ListText(setting.list, std::get<int>(field)));
        case FileCodec::kFlag:
            return std::string(ListText(kBooleanList, std::get<int>(field) != 0 ? 1 : 0));
    }
    return {};
}

void WriteConfigurationValues(const Configuration& configuration, ProfileDocument& document) {
    // The RS422/RS485 section keeps whatever else it holds; the others are written afresh.
    constexpr std::string_view kRewritten[] = {kModemSection, kComSection, kSelfDialSection};
    document.DeleteSections(kRewritten);
    // The texts are all made before the writes view them.
    std::vector<std::string> texts;
    texts.reserve(kSettingCount);
    std::vector<ProfileWrite> writes;
    writes.reserve(kSettingCount);
    for (const SettingId id : kWriteOrder) {
        texts.push_back(StoredText(Setting(id), configuration));
    }
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const SettingDescriptor& setting = Setting(kWriteOrder[i]);
        writes.push_back({setting.section, setting.key, texts[i]});
    }
    document.WriteTexts(writes);
}

std::string SerializeConfiguration(const Configuration& configuration) {
    ProfileDocument document;
    WriteConfigurationValues(configuration, document);
    return document.Bytes();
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
