#pragma once

#include <QLineEdit>

#include "gui/widgets/text_entry_validator.h"

namespace telvar::gui {

// A one-line field of a page. Every change the user makes, whatever makes it (typing, pasting,
// dropping, an assistive technology writing into the field), passes the field's rules and is
// signalled as edited(); a change the rules refuse, or any change while the field is disabled,
// is taken back, and a refused change sounds the beep. A text the page shows is set as it stands
// and signals nothing.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);

    // The rules beyond what every field takes (Latin-1 without control characters).
    void SetRules(TextEntryValidator::Rules rules);

    // Shows a text of the page's, without moving the cursor of a field being typed into when the
    // text is already there.
    void SetShownText(const QString& text);

    // The text as the field last took it, from the page or from the user.
    const QString& AcceptedText() const { return accepted_; }

signals:
    void edited();

private:
    void OnTextChanged(const QString& text);
    void SetQuietly(const QString& text);

    QString accepted_;
    bool setting_ = false;
};

}  // namespace telvar::gui
