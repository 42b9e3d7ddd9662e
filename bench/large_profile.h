#pragma once

#include <cstddef>
#include <filesystem>

namespace telvar::bench {

enum class LargeShape {
    kManyLongKeys,   // unknown keys of some 40 bytes each, in an unknown section
    kManyShortKeys,  // the densest index: distinct keys of a few bytes
    kFewHugeLines,   // megabyte lines with no '='
};

// Writes a configuration file of about `size` bytes: the known sections first, then filler of
// the given shape inside "Modem Settings" so that every lookup must pass it. Written in pieces,
// so that making the file does not itself hold it in memory.
void WriteLargeProfile(const std::filesystem::path& file, std::size_t size, LargeShape shape);

// The process's peak resident set so far, in megabytes.
double PeakRssMegabytes();

}  // namespace telvar::bench
