#include "gui/desktop/hand_over_request.h"

#include <cstddef>

namespace telvar::gui {
namespace {

const QByteArray kActivateLine = QByteArrayLiteral("activate\n");
const QByteArray kOpenPrefix = QByteArrayLiteral("open ");
const QByteArray kTokenPrefix = QByteArrayLiteral("token ");
const QByteArray kModePrefix = QByteArrayLiteral("mode ");
// Far above the ids and tokens launchers make. A longer one is no launcher's, and would go to the
// desktop as hundreds of startup-notification messages.
constexpr std::size_t kMaxTokenBytes = 1024;

QByteArray Line(const QByteArray& prefix, const std::string& value) {
    return prefix + QByteArray::fromStdString(value).toPercentEncoding() + '\n';
}

// The value of a line "<prefix><encoded value>\n"; nothing for a line of another kind.
std::optional<std::string> ValueOf(const QByteArray& line, const QByteArray& prefix) {
    if (!line.startsWith(prefix) || !line.endsWith('\n')) {
        return std::nullopt;
    }
    return QByteArray::fromPercentEncoding(line.sliced(prefix.size()).chopped(1)).toStdString();
}

}  // namespace

QByteArray EncodeHandOverRequest(const HandOverRequest& request) {
    QByteArray encoded;
    if (!request.activationToken.empty()) {
        encoded += Line(kTokenPrefix, request.activationToken);
    }
    encoded += request.file.empty() ? kActivateLine : Line(kOpenPrefix, request.file);
    return encoded;
}

QByteArray EncodeModeLine(const std::string& mode) {
    return Line(kModePrefix, mode);
}

std::optional<std::string> DecodeModeLine(const QByteArray& line) {
    return ValueOf(line, kModePrefix);
}

std::optional<HandOverRequest> HandOverRequestReader::Read(const QByteArray& line) {
    if (std::optional<std::string> token = ValueOf(line, kTokenPrefix)) {
        token_ = token->size() <= kMaxTokenBytes ? std::move(*token) : std::string();
        return std::nullopt;
    }
    std::optional<std::string> file =
        line == kActivateLine ? std::optional<std::string>("") : ValueOf(line, kOpenPrefix);
    if (!file) {
        return std::nullopt;
    }
    return HandOverRequest{std::move(*file), std::exchange(token_, {})};
}

}  // namespace telvar::gui
