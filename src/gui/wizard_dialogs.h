#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pages/user_messages.h"

namespace telvar::gui {

// Everything modal that the wizard shows: message boxes and the file dialogs. The windows ask
// through this seam, so that tests answer in place of a user and nothing blocks.
//
// UserMessages' boxes carry the application title as caption; AskYesNo with a caption of its
// own serves the questions that have one.
class WizardDialogs : public UserMessages {
public:
    using UserMessages::AskYesNo;
    virtual bool AskYesNo(std::string_view caption, std::string_view question,
                          MessageIcon icon) = 0;

    // The open dialog with the description preview, starting at initialPath (a file, or a
    // folder with a pattern); the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> AskOpenFileName(const std::string& initialPath) = 0;

    struct SaveChoice {
        std::string path;
        std::string description;
    };
    // The save dialog with the editable description.
    virtual std::optional<SaveChoice> AskSaveFileName(const std::string& initialPath,
                                                      const std::string& description) = 0;
};

}  // namespace telvar::gui
