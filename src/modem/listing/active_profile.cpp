/*
 * Looks up a listed command or register by its key; an empty optional means not listed, which
 * keeps it apart from a listed 0.
 */
#include "modem/listing/active_profile.h"

namespace telvar {

std::optional<int> ActiveProfile::Command(std::string_view name) const {
    const auto found = commands.find(std::string(name));
    return found == commands.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<int> ActiveProfile::Register(int index) const {
    const auto found = registers.find(index);
    return found == registers.end() ? std::nullopt : std::optional<int>(found->second);
}

}  // namespace telvar
