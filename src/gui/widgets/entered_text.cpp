/*
 * Isolates what a change put into a text, composes and filters that part alone, and joins it to
 * the untouched text on either side.
 */
#include "gui/widgets/entered_text.h"

#include <algorithm>
#include <string_view>

namespace telvar::gui {
namespace {

std::u16string_view Units(const QString& text) {
    // The view borrows the string's buffer and must not outlive or survive a change of it. The
    // composed temporary below lasts until TakeInsertion has returned a string of its own.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

std::optional<EnteredText> TakeEnteredText(const QString& before, const QString& after, int cursor,
                                           FieldLines lines) {
    const Insertion at =
        FindInsertion(Units(before), Units(after), static_cast<std::size_t>(std::max(cursor, 0)));
    const auto begin = static_cast<qsizetype>(at.begin);
    const QString inserted = after.mid(begin, static_cast<qsizetype>(at.end) - begin);
    const std::optional<std::u16string> taken =
        TakeInsertion(Units(inserted.normalized(QString::NormalizationForm_C)), lines);
    if (!taken) {
        return std::nullopt;
    }
    const QString kept = QString::fromStdU16String(*taken);
    if (kept == inserted) {
        return EnteredText{after, cursor};
    }
    // The cursor goes after the kept text, since its length may have changed: two units inserted
    // at 1 and composed into one put it at 2.
    return EnteredText{after.left(begin) + kept + after.mid(static_cast<qsizetype>(at.end)),
                       static_cast<int>(begin + kept.size())};
}

}  // namespace telvar::gui
