#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "pages/configuration.h"

namespace telvar::cli {

// What a verb does with an input file name that does not exist.
enum class MissingInput {
    // Loads every default, as the wizard's Open does, and says so in one line on err.
    kLoadDefaults,
    // Refuses it ("FILE: no such file"), where going on with the defaults could lose data.
    kRefuse,
};

// Loads file into configuration as the wizard's Open does. False after one line on err has said
// why: a refused missing name (followed by refusal, when given, as the reason for refusing it), or
// a file that exists but cannot be read (a folder, no permission).
bool LoadInputConfiguration(Configuration& configuration, const std::string& file,
                            MissingInput missing, std::ostream& err, std::string_view refusal = {});

}  // namespace telvar::cli
