#include "diff_sides.h"

namespace telvar::cli {
namespace {

using Kind = DiffWord::Kind;

std::string AddPort(std::vector<DiffSide>& sides, const std::string& port) {
    if (sides.empty() || !sides.back().row) {
        return "--port takes a row of a sheet: give --sheet before it";
    }
    if (!sides.back().port.empty()) {
        DiffSide next = sides.back();
        sides.push_back(std::move(next));
    }
    sides.back().port = port;
    return {};
}

std::string AddBase(std::vector<DiffSide>& sides, const std::string& base) {
    if (sides.empty() || !sides.back().row) {
        return "--base names the file a sheet's rows stand on: give --sheet before it";
    }
    if (sides.back().base) {
        return "--base given twice for one row";
    }
    sides.back().base = base;
    return {};
}

std::string AddWord(std::vector<DiffSide>& sides, const DiffWord& word) {
    if (word.value.empty()) {
        return word.kind == Kind::kPort ? "--port needs a port"
                                        : "a configuration or sheet file name is empty";
    }
    DiffSide side;
    switch (word.kind) {
        case Kind::kFile:
            side.file = word.value;
            sides.push_back(std::move(side));
            return {};
        case Kind::kSheet:
            side.row = true;
            side.sheet = word.value;
            sides.push_back(std::move(side));
            return {};
        case Kind::kPort:
            return AddPort(sides, word.value);
        case Kind::kBase:
            return AddBase(sides, word.value);
    }
    return {};
}

}  // namespace

std::string DiffSide::Name() const {
    return row ? sheet + "[" + port + "]" : file;
}

DiffSides ParseDiffSides(std::span<const DiffWord> words) {
    DiffSides parsed;
    for (const DiffWord& word : words) {
        parsed.problem = AddWord(parsed.sides, word);
        if (!parsed.problem.empty()) {
            return {{}, parsed.problem};
        }
    }
    for (const DiffSide& side : parsed.sides) {
        if (side.row && side.port.empty()) {
            return {{}, "--sheet " + side.sheet + " needs --port to choose the row"};
        }
    }
    if (parsed.sides.size() != 2) {
        return {{}, "diff compares two configurations, not " + std::to_string(parsed.sides.size())};
    }
    return parsed;
}

}  // namespace telvar::cli
