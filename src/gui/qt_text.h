#pragma once

#include <QString>
#include <algorithm>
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

// Whether FromQt keeps every character: one beyond Latin-1 would reach the file or the modem as
// "?".
inline bool HoldsAsBytes(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

}  // namespace telvar::gui
