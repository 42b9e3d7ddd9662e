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

// What the loaded configuration is for. Anything sent to a modem or compared with one must be a
// configuration the pages would take; showing and saving take a file as the wizard opens it.
enum class InputUse { kShow, kSend };

// Loads file into configuration as the wizard's Open does. False after one line on err has said
// why: a refused missing name (followed by refusal, when given, as the reason for refusing it), or
// a file that exists but cannot be read (a folder, no permission). A file with no configuration
// section, and each unknown key of one, is reported on err; for kSend such a file, or one holding
// a value the pages would refuse, is refused.
bool LoadInputConfiguration(Configuration& configuration, const std::string& file,
                            MissingInput missing, std::ostream& err, std::string_view refusal = {},
                            InputUse use = InputUse::kShow);

}  // namespace telvar::cli
