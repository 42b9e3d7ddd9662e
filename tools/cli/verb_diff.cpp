// telvar-cli diff: the settings two configurations hold otherwise, in the words of the pages.
#include <CLI/CLI.hpp>
#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "cli_verb.h"
#include "diff_sides.h"
#include "input_configuration.h"
#include "pages/configuration.h"
#include "pages/configuration_differences.h"
#include "sheet_ports.h"

namespace telvar::cli {

namespace {

using Kind = DiffWord::Kind;

// Taking a missing file for the defaults, as Open does, would list every setting the other side
// changed as a difference of a file nobody wrote.
constexpr std::string_view kMissingRefusal =
    "diff compares what files hold and does not take a missing one for the defaults";

int LoadSide(const DiffSide& side, Configuration& configuration, CliStreams streams) {
    if (side.row) {
        return LoadSheetRowOf(side.sheet, side.base, side.port, configuration, streams);
    }
    return LoadInputConfiguration(configuration, side.file, MissingInput::kRefuse, streams.err,
                                  kMissingRefusal)
               ? kExitOk
               : kExitUsage;
}

int Diff(const std::vector<DiffWord>& words, CliStreams streams) {
    const DiffSides parsed = ParseDiffSides(words);
    if (!parsed.problem.empty()) {
        return UsageError(streams, parsed.problem);
    }
    const DiffSide& firstSide = parsed.sides[0];
    const DiffSide& secondSide = parsed.sides[1];
    Configuration first;
    Configuration second;
    if (const int status = LoadSide(firstSide, first, streams); status != kExitOk) {
        return status;
    }
    if (const int status = LoadSide(secondSide, second, streams); status != kExitOk) {
        return status;
    }
    const std::vector<SettingDifference> differences = CompareConfigurations(first, second);
    for (const SettingDifference& difference : differences) {
        streams.out << difference.words->label << ": " << firstSide.Name() << " "
                    << difference.first << ", " << secondSide.Name() << " " << difference.second
                    << "\n";
    }
    streams.out << std::flush;
    return differences.empty() ? kExitOk : kExitFailed;
}

// The words in the order given: each option keeps its own values, the parse order says which
// came when.
std::vector<DiffWord> WordsInOrder(const CLI::App& verb,
                                   const std::map<const CLI::Option*, Kind>& kinds) {
    std::vector<DiffWord> words;
    std::map<const CLI::Option*, std::size_t> taken;
    for (const CLI::Option* option : verb.parse_order()) {
        const auto kind = kinds.find(option);
        if (kind != kinds.end()) {
            words.push_back({kind->second, option->results().at(taken[option]++)});
        }
    }
    return words;
}

}  // namespace

VerbRunner DefineDiff(CLI::App& verb) {
    // The parser needs somewhere to put the values; they are read back in order from the options.
    auto values = std::make_shared<std::array<std::vector<std::string>, 4>>();
    std::map<const CLI::Option*, Kind> kinds;
    kinds[verb.add_option("FILE.tvs", (*values)[0], "A configuration file: one side")] =
        Kind::kFile;
    kinds[verb.add_option("--sheet", (*values)[1],
                          "A provisioning sheet: its row for the --port after it is one side")
              ->type_name("SHEET.csv")
              ->allow_extra_args(false)] = Kind::kSheet;
    kinds[verb.add_option("--port", (*values)[2],
                          "The port whose row of the sheet before it to take; another --port "
                          "takes another row of that sheet")
              ->type_name("PORT")
              ->allow_extra_args(false)] = Kind::kPort;
    kinds[verb.add_option("--base", (*values)[3],
                          "The file the sheet's rows stand on when they name no File")
              ->type_name("BASE.tvs")
              ->allow_extra_args(false)] = Kind::kBase;
    verb.footer(
        "Each side is a configuration file, or the row of a provisioning sheet for a port:\n"
        "  diff old.tvs new.tvs\n"
        "  diff station.tvs --sheet plant.csv --base base.tvs --port COM2\n"
        "  diff --sheet plant.csv --port COM2 --port COM3   (two rows of one sheet)\n"
        "Each setting held otherwise is printed as the pages show it, both sides named:\n"
        "  Send ID Delay: old.tvs 3 s, new.tvs 2.5 s\n"
        "Exit status: 0 the same, 1 different, 2 bad usage or a file that cannot be read.\n");
    return [&verb, kinds, values](CliStreams streams) {
        return Diff(WordsInOrder(verb, kinds), streams);
    };
}

int RunDiff(std::span<const std::string> args, CliStreams streams) {
    return RunVerb("diff", args, streams);
}

}  // namespace telvar::cli
