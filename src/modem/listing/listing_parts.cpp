/*
 * Splits a listing's body into parts at its headings and picks out the parts under a given one.
 */
#include "modem/listing/listing_parts.h"

namespace telvar {

std::vector<ListingPart> ListingParts(const std::vector<std::string_view>& body) {
    // Starting with one part without a heading keeps back() valid for lines before the first
    // heading.
    std::vector<ListingPart> parts(1);
    for (std::string_view line : body) {
        if (const auto heading = ReadHeading(line)) {
            parts.push_back({heading->heading, {}});
            if (!heading->rest.empty()) {
                parts.back().lines.push_back(heading->rest);
            }
        } else {
            parts.back().lines.push_back(line);
        }
    }
    return parts;
}

std::vector<const ListingPart*> PartsUnder(const std::vector<ListingPart>& parts,
                                           ListingHeading heading) {
    // The pointers lead into parts, which must outlive them unchanged.
    std::vector<const ListingPart*> under;
    for (const ListingPart& part : parts) {
        if (part.heading == heading) {
            under.push_back(&part);
        }
    }
    return under;
}

}  // namespace telvar
