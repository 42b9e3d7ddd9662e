#include "pages/value_lists.h"

#include "res/string_table.h"

namespace telvar {

std::string_view ListText(ValueList list, int index) {
    if (index < 0 || index >= list.count) {
        return {};
    }
    return LoadString(list.firstStringId + index);
}

int FindListIndex(ValueList list, std::string_view text, int fallback) {
    for (int index = 0; index < list.count; ++index) {
        if (ListText(list, index) == text) {
            return index;
        }
    }
    return fallback;
}

}  // namespace telvar
