#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "modem/listing/listing_text.h"

namespace telvar {

// A listing's lines from one heading to the next; the part before the first heading has none.
// The text on the heading's own line after the heading is the part's first line.
struct ListingPart {
    std::optional<ListingHeading> heading;
    std::vector<std::string_view> lines;
};

std::vector<ListingPart> ListingParts(const std::vector<std::string_view>& body);

// The parts under the heading.
std::vector<const ListingPart*> PartsUnder(const std::vector<ListingPart>& parts,
                                           ListingHeading heading);

}  // namespace telvar
