#pragma once

#include <QLineEdit>

namespace telvar::gui {

// A one-line field of a page. Every change the user makes, whatever makes it (typing, pasting,
// dropping, an assistive technology writing into the field), passes the field's validator and is
// signalled as edited(); a change the validator refuses, or any change while the field is
// disabled, is taken back. A text the page shows is
// set as it stands and signals nothing.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);

    // Shows a text of the page's, without moving the cursor of a field being typed into when the
    // text is already there.
    void SetShownText(const QString& text);

signals:
    void edited();

private:
    void OnTextChanged(const QString& text);
    void SetQuietly(const QString& text);

    QString accepted_;
    bool setting_ = false;
};

}  // namespace telvar::gui
