#pragma once

#include <QPlainTextEdit>

namespace telvar::gui {

// A text of a few lines that a configuration file stores as single bytes: a change that brings
// in a character the file cannot hold (beyond Latin-1), typed, pasted or dropped, is taken back
// instead of reaching the file as "?". Subclasses may refuse more.
class ByteTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ByteTextEdit(QWidget* parent);

    // Shows a text from the program, which the checks leave alone.
    void SetShownText(const QString& text);

signals:
    // The user changed the text.
    void edited();

protected:
    // Whether the user's change to typed, from the text last accepted, may stand.
    virtual bool Accepts(const QString& typed, const QString& accepted) const;

private:
    void OnContentsChanged();
    void TakeBack();

    QString accepted_;
    bool setting_ = false;
};

}  // namespace telvar::gui
