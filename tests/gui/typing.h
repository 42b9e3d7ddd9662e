#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace telvar::testing {

// Types text key by key as a keyboard layout of any script would: each character arrives as the
// text of a key press. (QTest::keyClicks knows ASCII keys only.)
inline void TypeCharacters(QWidget* widget, const QString& text) {
    for (QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

}  // namespace telvar::testing
