#pragma once

#include "gui/byte_text_edit.h"

namespace telvar::gui {

// A message of a few short lines, Enter starting a new one. The modem keeps its line breaks as
// carriage return and line feed, and the length limit counts both, as the modem does.
class IdMessageEdit : public ByteTextEdit {
    Q_OBJECT
public:
    IdMessageEdit(int maxChars, QWidget* parent);

    // The text with "\r\n" line breaks.
    QString ModemText() const;
    // Shows a text with "\r\n" line breaks, even one beyond the limit.
    void SetModemText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Typing stops at the limit.
    bool Accepts(const QString& typed, const QString& accepted) const override;

private:
    int maxChars_;
};

}  // namespace telvar::gui
