#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace telvar::cli {

// One side of diff: a configuration file, or the configuration a provisioning sheet's row gives a
// port (on the base file its rows stand on, when they have no File of their own).
struct DiffSide {
    bool row = false;
    std::string file;  // a file side
    std::string sheet;
    std::string port;
    std::optional<std::string> base;

    // How the differences name the side: the file as given, or "SHEET.csv[PORT]".
    std::string Name() const;
    bool operator==(const DiffSide&) const = default;
};

// A word of diff's command line, in the order given.
struct DiffWord {
    enum class Kind { kFile, kSheet, kPort, kBase };
    Kind kind;
    std::string value;
};

// The two sides, or the problem with the words. A file word is a side; --sheet starts a row
// side, and the --port and --base after it belong to that row; a further --port after a row's
// port starts another row of the same sheet and base.
struct DiffSides {
    std::vector<DiffSide> sides;
    std::string problem;
};
DiffSides ParseDiffSides(std::span<const DiffWord> words);

}  // namespace telvar::cli
