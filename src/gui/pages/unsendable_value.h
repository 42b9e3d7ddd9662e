#pragma once

#include <optional>
#include <string>

#include "pages/configuration.h"

namespace telvar::gui {

// The first value of the configuration that the pages would refuse (one an opened file brought
// in): the place of the page that edits it, and the message that names the page and the field.
struct UnsendableValue {
    int pageIndex = 0;
    std::string message;
};

std::optional<UnsendableValue> FindUnsendableValue(const Configuration& configuration);

}  // namespace telvar::gui
