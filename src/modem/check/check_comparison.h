#pragma once

#include <initializer_list>
#include <string_view>

#include "modem/check/write_check.h"
#include "pages/configuration.h"
#include "pages/setting_id.h"

namespace telvar {

// What a listing can show of the texts: no white space at their ends for the numbers, none at
// the end for the messages.
void TrimForComparison(Configuration& configuration);

// One setting of a section into the check: compared in the page's words when read is set, a
// difference when the modem holds what no configuration holds, else not checked with why.
void CheckSetting(WriteCheck& check, SettingId setting, const Configuration& written,
                  const Configuration& modem, bool read, Unread why,
                  std::string_view heldOtherwise);

template <class T>
void CheckSetting(WriteCheck& check, SettingId setting, const Configuration& written,
                  const Configuration& modem, const SettingReading<T>& reading) {
    CheckSetting(check, setting, written, modem, reading.value.has_value(), reading.why,
                 reading.heldOtherwise);
}

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The parts of a check one after another, in the order given, as one check.
inline void AppendParts(WriteCheck& to, std::initializer_list<const WriteCheck*> parts) {
    for (const WriteCheck* part : parts) {
        Append(to.checked, part->checked);
        Append(to.differences, part->differences);
        Append(to.notChecked, part->notChecked);
    }
}

}  // namespace telvar
