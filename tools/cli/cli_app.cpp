#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "cli_verb.h"
#include "nearest_word.h"
#include "option_checks.h"
#include "serial/port_name.h"
#include "telvar_version.h"

namespace telvar::cli {
namespace {

std::string MissingValue(const std::string& option) {
    static const std::map<std::string, std::string, std::less<>> kWhat = {
        {"--port", std::string(kPortNameForms)},
        {"--transcript", "a file name"},
        {"--save", "a file name"},
        {"--base", "a file name"},
        {"--ports-from", "a file name"},
        {"--save-dir", "a folder"},
        {"--sheet", "a file name"},
        {"--base", "a file name"},
        {"--report", "a file name"},
        {"--resume", "a file name"},
        {"--retries", "a number"},
    };
    const auto what = kWhat.find(option);
    return option + " needs " + (what == kWhat.end() ? "a value" : what->second);
}

// The long option names a verb (or the program itself) takes.
std::vector<std::string> OptionNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
    }
    return names;
}

std::vector<std::string> VerbNames() {
    std::vector<std::string> names;
    for (const CliVerb& verb : CliVerbs()) {
        names.emplace_back(verb.name);
    }
    return names;
}

// "; did you mean verify?" when a candidate is near enough to the word.
std::string Suggestion(std::string_view word, std::span<const std::string> candidates) {
    const auto nearest = NearestWord(word, candidates);
    return nearest ? "; did you mean " + *nearest + "?" : "";
}

// An unknown word: an option, the verb itself, or an argument too many.
std::string UnknownWord(const CLI::App& app, const std::string& word) {
    const std::vector<CLI::App*> verbs = app.get_subcommands();
    if (word.starts_with("-")) {
        const std::string option = word.substr(0, word.find('='));
        const CLI::App& owner = verbs.empty() ? app : *verbs.front();
        return "unknown option '" + word + "'" + Suggestion(option, OptionNames(owner));
    }
    if (verbs.empty()) {
        return "unknown command '" + word + "'" + Suggestion(word, VerbNames());
    }
    return "unexpected argument '" + word + "'";
}

// The parser's own errors in the words the verbs use for theirs, each naming the offending word.
std::string Problem(const CLI::App& app, const CLI::ParseError& error) {
    const std::string text = error.what();
    const bool noVerb = app.get_subcommands().empty();
    const std::vector<std::string> extras = app.remaining(true);
    if (!extras.empty() && (noVerb || dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr)) {
        return UnknownWord(app, extras.front());
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        return MissingValue(text.substr(0, text.find(':')));
    }
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        return ValidationProblem(text);
    }
    if (noVerb && dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return "no command given";
    }
    return text;
}

// A verb's help in the words of its usage line. A positional's name already says what it takes
// ("FILE.tvs"); the parser's "TEXT ..." after it would add nothing but suggest that several files
// are taken. A flag with an optional value ("--check[=strict]") shows that value, not the one
// the parser gives it when the flag stands alone.
class VerbHelpFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override {
        for (const CliVerb& verb : CliVerbs()) {
            if (app->get_parent() != nullptr && verb.name == app->get_name()) {
                return "Usage: telvar-cli " + std::string(verb.usage) + "\n";
            }
        }
        return CLI::Formatter::make_usage(app, std::move(name));
    }
    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        const std::string name = CLI::Formatter::make_option_name(option, positional);
        return name.substr(0, name.find('{'));
    }
    std::string make_option_opts(const CLI::Option* option) const override {
        if (option->get_positional()) {
            return {};
        }
        if (!option->get_option_text().empty()) {
            return option->get_option_text();
        }
        return CLI::Formatter::make_option_opts(option);
    }
};

int RunVerbLine(std::span<const std::string> args, CliStreams streams) {
    CLI::App app("Reads, writes and checks TELVAR modem configurations.", "telvar-cli");
    app.set_version_flag("--version", "telvar-cli " TELVAR_VERSION);
    app.require_subcommand(1);
    app.formatter(std::make_shared<VerbHelpFormatter>());  // the verbs take it over
    std::map<const CLI::App*, VerbRunner> runners;
    for (const CliVerb& verb : CliVerbs()) {
        CLI::App* command =
            app.add_subcommand(std::string(verb.name), std::string(verb.description));
        runners[command] = verb.define(*command);
    }
    try {
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::Success& done) {
        return app.exit(done, streams.out, streams.err);
    } catch (const CLI::ParseError& error) {
        const std::vector<CLI::App*> verbs = app.get_subcommands();
        const std::string verb = verbs.empty() ? std::string() : verbs.front()->get_name();
        return UsageError({streams.out, streams.err, verb, streams.interrupts},
                          Problem(app, error));
    }
    CLI::App* verb = app.get_subcommands().front();
    return runners.at(verb)({streams.out, streams.err, verb->get_name(), streams.interrupts});
}

}  // namespace

// Output that did not reach its file (a full disk, a closed pipe) is a failed run, however the
// verb itself went.
int RunCli(std::span<const std::string> args, CliStreams streams) {
    const int status = RunVerbLine(args, streams);
    streams.out.flush();
    if (streams.out) {
        return status;
    }
    // Once more, for the system's reason: what the stream could not write is still in its buffer.
    const int earlier = errno;
    streams.out.clear();
    errno = 0;
    streams.out.flush();
    const int error = errno != 0 ? errno : earlier;
    streams.err << "telvar-cli: cannot write the output ("
                << (error != 0 ? std::strerror(error) : "not every byte could be written") << ")\n";
    return status == kExitOk ? kExitFailed : status;
}

int RunVerb(std::string_view name, std::span<const std::string> args, CliStreams streams) {
    std::vector<std::string> line{std::string(name)};
    line.insert(line.end(), args.begin(), args.end());
    return RunCli(line, streams);
}

}  // namespace telvar::cli
