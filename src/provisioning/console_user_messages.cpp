#include "provisioning/console_user_messages.h"

#include <istream>
#include <ostream>
#include <string>

#include "provisioning/terminal_text.h"

namespace telvar::cli {

void ConsoleUserMessages::ShowMessage(std::string_view text, MessageIcon) {
    out_ << ShownOn(out_, std::string(text)) << '\n' << std::flush;
}

bool ConsoleUserMessages::AskYesNo(std::string_view question) {
    err_ << question << " [y/N] " << std::flush;
    // One short line is all an answer needs; a longer one is not an answer.
    char line[16] = {};
    if (in_ == nullptr || !in_->getline(line, sizeof line)) {
        err_ << '\n';
        return false;
    }
    const std::string answer = line;
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

}  // namespace telvar::cli
