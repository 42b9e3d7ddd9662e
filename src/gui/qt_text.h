#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace telvar::gui {

// The configuration and the modem speak 8-bit bytes; the windows speak Unicode. Latin-1 maps
// every byte to one character and back, so nothing is lost at the edge.
inline QString ToQt(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace telvar::gui
