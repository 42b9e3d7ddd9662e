#pragma once

#include <QString>
#include <optional>

#include "pages/text_entry_rules.h"

namespace telvar::gui {

// A field's text after a change the field takes, and where its cursor goes.
struct EnteredText {
    QString text;
    int cursor = 0;
};

// What a field makes of a change of its text from before to after, cursor left where the change
// left it: what was put in is composed first (a web page's "e" and combining accent become "é",
// which Latin-1 holds) and then taken by the field's rule for text. Nothing when the field
// refuses the change; the unchanged rest of the text is not looked at, so that a text the program
// set, whatever it holds, still takes deletions.
std::optional<EnteredText> TakeEnteredText(const QString& before, const QString& after, int cursor,
                                           FieldLines lines);

}  // namespace telvar::gui
