#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "pages/user_messages.h"

namespace telvar {

inline constexpr std::string_view kFactoryDefaultsLoadedMessage =
    "Factory defaults have been loaded into this program. Remember to write the configuration "
    "data down to the modem.";

// A setting page keeps each of its settings three times:
//   factory   - filled by the application's constructor and never changed afterwards;
//               RestoreFactoryDefaults copies it into committed.
//   committed - the configuration as the rest of the program sees it: the application object
//               gives the four pages' committed values out as one Configuration, which the file
//               writer saves and the modem operations send, and takes one in from a file or a
//               modem.
//   working   - the values in the controls' own form (list index, text, seconds); only the page
//               and its view touch them.
// UpdateControls copies committed into working; CommitControls copies working into committed.
//
// Two flags follow the committed values: saved (they equal the file last saved or opened) and
// written (they reached the modem since they last changed).
class SettingPage {
public:
    SettingPage() = default;
    SettingPage(const SettingPage&) = delete;
    SettingPage& operator=(const SettingPage&) = delete;

    bool saved = true;
    bool written = true;

    void ClearFlags() {
        saved = false;
        written = false;
    }

    // The view registers here to load its controls when UpdateControls runs with show set.
    void SetShowControls(std::function<void()> show) { showControls_ = std::move(show); }

protected:
    void ShowControls() const {
        if (showControls_) {
            showControls_();
        }
    }
    // Every restore button ends with the same reminder.
    static void ReportFactoryDefaults(UserMessages& messages) {
        messages.ShowMessage(kFactoryDefaultsLoadedMessage, MessageIcon::kNone);
    }

private:
    std::function<void()> showControls_;
};

}  // namespace telvar
