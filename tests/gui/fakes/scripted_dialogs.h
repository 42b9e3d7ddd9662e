#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gui/wizard_dialogs.h"

namespace telvar::testing {

// Answers the wizard's dialogs in place of a user and records what was shown. Questions take
// the queued answers (No when none is left); file dialogs take the queued choices (cancelled
// when none is left) and record the path they were started at.
class ScriptedDialogs : public gui::WizardDialogs {
public:
    struct Shown {
        std::string caption;  // empty for the application title
        std::string text;
        MessageIcon icon;
        bool operator==(const Shown&) const = default;
    };

    void ShowMessage(std::string_view text, MessageIcon icon) override;
    bool AskYesNo(std::string_view question) override;
    bool AskYesNo(std::string_view caption, std::string_view question, MessageIcon icon) override;
    std::optional<std::string> AskOpenFileName(const std::string& initialPath) override;
    std::optional<SaveChoice> AskSaveFileName(const std::string& initialPath,
                                              const std::string& description) override;

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::deque<bool> answers;

    std::deque<std::optional<std::string>> openChoices;
    std::deque<std::optional<SaveChoice>> saveChoices;
    std::vector<std::string> openStartedAt;
    std::vector<std::string> saveStartedAt;
    std::vector<std::string> saveDescriptions;  // the description each save dialog was given
};

// Failed expectations show what was shown, not its bytes.
inline void PrintTo(const ScriptedDialogs::Shown& shown, std::ostream* os) {
    *os << "{\"" << shown.caption << "\", \"" << shown.text << "\", icon "
        << static_cast<int>(shown.icon) << "}";
}

}  // namespace telvar::testing
