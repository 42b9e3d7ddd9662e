#pragma once

#include <optional>

#include "gui/widgets/byte_text_edit.h"

namespace telvar::gui {

// A message of a few short lines, Enter starting a new one. The modem keeps its line breaks as
// carriage return and line feed, and the length limit counts both, as the modem does.
class IdMessageEdit : public ByteTextEdit {
    Q_OBJECT
public:
    IdMessageEdit(int maxChars, QWidget* parent);

    // The text as the modem takes it. A text the page set comes back byte for byte, whatever
    // its line breaks (a lone carriage return or line feed read from a file or a modem
    // included), until the user edits it; what the user typed breaks its lines with "\r\n".
    QString ModemText() const;
    // Shows a text from the page, even one beyond the limit.
    void SetModemText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Typing stops at the limit.
    bool Accepts(const QString& typed, const QString& accepted) const override;

private:
    int maxChars_;
    // The text as the page set it, while the user has not changed it.
    std::optional<QString> setText_;
};

}  // namespace telvar::gui
