#pragma once

#include <QPlainTextEdit>

namespace telvar::gui {

// A text of a few lines that a configuration file stores as single bytes: a change that brings
// in what the file cannot hold (a character beyond Latin-1, a control character other than a
// line break), typed, pasted or dropped, is taken back with the beep instead of reaching the file
// as "?". What the user puts in is composed first, so that an accent pasted as a letter and a
// combining mark is taken. Subclasses may refuse more.
class ByteTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ByteTextEdit(QWidget* parent);

    // Shows a text from the program, which the checks leave alone.
    void SetShownText(const QString& text);

signals:
    // The user changed the text.
    void edited();
    // A change of the user's was taken back.
    void refused();

protected:
    // Whether the user's change to typed, from the text last accepted, may stand.
    virtual bool Accepts(const QString& typed, const QString& accepted) const;

private:
    void OnContentsChanged();
    void TakeBack();
    void Show(const QString& text, int cursor);

    QString accepted_;
    bool setting_ = false;
};

}  // namespace telvar::gui
