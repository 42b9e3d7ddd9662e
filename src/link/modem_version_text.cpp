#include "link/modem_version_text.h"

#include <cstdio>

#include "link/reply_text.h"

namespace telvar {

std::optional<MicrocontrollerVersion> ParseMicrocontrollerVersion(std::string_view statusReply) {
    const std::string_view text = ReplyText(statusReply);
    const std::size_t marker = text.find("M=");
    if (marker == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view fields = text.substr(marker);
    const auto major = HexByteAt(fields, kMajorVersionOffset);
    const auto minor = HexByteAt(fields, kMinorVersionOffset);
    if (!major || !minor) {
        return std::nullopt;
    }
    return MicrocontrollerVersion{*major, *minor};
}

std::string FormatMicrocontrollerVersion(MicrocontrollerVersion version) {
    char text[32];
    std::snprintf(text, sizeof text, "V%u.%2.2u", version.major, version.minor);
    return text;
}

std::optional<std::string> FirmwareText(std::string_view ati3Reply) {
    const std::string_view text = ReplyText(ati3Reply);
    const std::size_t start = text.find_first_of("VP");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t end = text.find_first_of("\r\n", start);
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

int FirmwareRevision(std::string_view ati3Reply) {
    return ReplyHolds(ati3Reply, "P") ? 2 : 1;
}

std::optional<std::string> FirmwareVersion(std::string_view ati3Reply) {
    const auto firmware = FirmwareText(ati3Reply);
    if (!firmware) {
        return std::nullopt;
    }
    return *firmware + " Rev " + std::to_string(FirmwareRevision(ati3Reply));
}

std::string_view DetectedModemName(DetectedKind kind) {
    switch (kind) {
        case DetectedKind::kSelfDialing:
            return "Self-dialing modem (TELVAR-2)";
        case DetectedKind::kRs485:
            return "Industrial Modem Plus (TELVAR-3)";
        case DetectedKind::kNone:
            break;
    }
    return {};
}

}  // namespace telvar
