#include "option_checks.h"

#include "pages/field_validation.h"

namespace telvar::cli {

CLI::Validator WholeNumberUpTo(std::string option, int most) {
    return CLI::Validator(
        [option = std::move(option), most](const std::string& text) -> std::string {
            const std::optional<long long> number = ParseInteger(text);
            if (!number || *number < 0 || *number > most ||
                text.find_first_of("+-") != std::string::npos) {
                return option + " must be a whole number from 0 to " + std::to_string(most) +
                       ", not '" + text + "'";
            }
            return {};
        },
        "");
}

std::string ValidationProblem(std::string_view parserText) {
    const std::size_t afterName = parserText.find(": ");
    return std::string(afterName == std::string_view::npos ? parserText
                                                           : parserText.substr(afterName + 2));
}

}  // namespace telvar::cli
