#include "fakes/recording_messages.h"

namespace telvar::testing {
namespace {

std::string IconSuffix(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kNone:
            return "";
        case MessageIcon::kStop:
            return " [stop]";
        case MessageIcon::kExclamation:
            return " [exclamation]";
        case MessageIcon::kInformation:
            return " [information]";
        case MessageIcon::kQuestion:
            return " [question]";
    }
    return " [?]";
}

}  // namespace

void RecordingMessages::ShowMessage(std::string_view text, MessageIcon icon) {
    shown.emplace_back(text);
    log_.push_back("message " + std::string(text) + IconSuffix(icon));
}

bool RecordingMessages::AskYesNo(std::string_view question) {
    log_.push_back("question " + std::string(question));
    if (answers.empty()) {
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace telvar::testing
