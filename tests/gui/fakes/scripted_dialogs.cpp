#include "fakes/scripted_dialogs.h"

namespace telvar::testing {
namespace {

template <class T>
T TakeFront(std::deque<T>& queue, T fallback) {
    if (queue.empty()) {
        return fallback;
    }
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

void ScriptedDialogs::ShowMessage(std::string_view text, MessageIcon icon) {
    messages.push_back({{}, std::string(text), icon});
}

bool ScriptedDialogs::AskYesNo(std::string_view question) {
    return AskYesNo({}, question, MessageIcon::kQuestion);
}

bool ScriptedDialogs::AskYesNo(std::string_view caption, std::string_view question,
                               MessageIcon icon) {
    questions.push_back({std::string(caption), std::string(question), icon});
    return TakeFront(answers, false);
}

std::optional<std::string> ScriptedDialogs::AskOpenFileName(const std::string& initialPath) {
    openStartedAt.push_back(initialPath);
    return TakeFront<std::optional<std::string>>(openChoices, std::nullopt);
}

std::optional<gui::WizardDialogs::SaveChoice> ScriptedDialogs::AskSaveFileName(
    const std::string& initialPath, const std::string& description) {
    saveStartedAt.push_back(initialPath);
    saveDescriptions.push_back(description);
    return TakeFront<std::optional<SaveChoice>>(saveChoices, std::nullopt);
}

}  // namespace telvar::testing
