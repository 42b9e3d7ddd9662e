#include "modem_verb_args.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>

#include "input_configuration.h"
#include "option_checks.h"
#include "option_value.h"
#include "pages/field_validation.h"
#include "provisioning/port_failure_hint.h"

namespace telvar::cli {
// No port is opened for a name that is not a file: even a folder is reported as missing.
bool LoadModemVerbFile(Configuration& configuration, const std::string& file, std::ostream& err) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        err << "telvar-cli: " << file << ": no such file\n";
        return false;
    }
    return LoadInputConfiguration(configuration, file, MissingInput::kRefuse, err, {},
                                  InputUse::kSend);
}

namespace {

std::optional<std::string> CheckPorts(const ModemVerbWords& words, ModemVerbArgs& parsed) {
    for (const std::string& port : words.ports) {
        if (port.empty()) {
            return "--port needs " + std::string(kPortNameForms);
        }
        ParsedPortName named = ParsePortName(port);
        if (!named.name) {
            return PortOptionProblem(port, named.problem);
        }
        parsed.ports.push_back({port, std::move(*named.name)});
    }
    if (const auto list = Given(words.portsFromGiven, words.portsFrom)) {
        if (list->empty()) {
            return "--ports-from needs a file name";
        }
        PortListResult listed = ReadPortList(*list);
        if (listed.problem) {
            return listed.problem;
        }
        if (listed.ports.empty()) {
            return *list + ": names no port";
        }
        parsed.ports.insert(parsed.ports.end(), listed.ports.begin(), listed.ports.end());
    }
    if (parsed.ports.size() > kMaxListedPorts) {
        return "--port and --ports-from name " + std::to_string(parsed.ports.size()) +
               " ports; a run writes at most " + std::to_string(kMaxListedPorts);
    }
    if (parsed.ports.size() == 1) {
        parsed.port = parsed.ports.front().option;
    }
    return std::nullopt;
}

std::optional<std::string> CheckSaving(const ModemVerbWords& words, ModemVerbArgs& parsed) {
    parsed.save = Given(words.saveGiven, words.save);
    if (parsed.save && parsed.save->empty()) {
        return "--save needs a file name";
    }
    parsed.saveDir = Given(words.saveDirGiven, words.saveDir);
    if (parsed.saveDir && parsed.saveDir->empty()) {
        return "--save-dir needs a folder";
    }
    if (parsed.save && parsed.saveDir) {
        return "--save and --save-dir cannot be used together";
    }
    // One file cannot hold several modems.
    if (parsed.save && parsed.ports.size() > 1) {
        return "--save takes one port; use --save-dir DIR for several";
    }
    if (parsed.save == kStandardOutputName && words.json) {
        return "--save - prints the configuration; it cannot be used with --json";
    }
    return std::nullopt;
}

std::optional<std::string> CheckFileOption(const CLI::Option* given, const std::string& value,
                                           const char* option, std::optional<std::string>& into) {
    into = Given(given, value);
    if (into && into->empty()) {
        return std::string(option) + " needs a file name";
    }
    return std::nullopt;
}

std::optional<std::string> CheckBatch(const ModemVerbWords& words, ModemVerbArgs& parsed) {
    if (auto problem = CheckFileOption(words.sheetGiven, words.sheet, "--sheet", parsed.sheet)) {
        return problem;
    }
    if (parsed.sheet && (!words.ports.empty() || Given(words.portsFromGiven, words.portsFrom))) {
        return "--sheet names the ports; it cannot be used with --port or --ports-from";
    }
    if (auto problem =
            CheckFileOption(words.reportGiven, words.report, "--report", parsed.report)) {
        return problem;
    }
    if (auto problem =
            CheckFileOption(words.resumeGiven, words.resume, "--resume", parsed.resume)) {
        return problem;
    }
    // The parser has checked the number.
    if (const auto retries = Given(words.retriesGiven, words.retries)) {
        parsed.retries = static_cast<int>(ParseInteger(*retries).value_or(0));
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Where the verb runs when no port is named.
std::string DefaultPort(ModemVerbSyntax syntax) {
    if (syntax.startsFromBase) {
        return "the Device of --base, COM1 without it";
    }
    return syntax.needsFile ? "the file's Device" : "the file's Device, COM1 without a file";
}

}  // namespace

std::shared_ptr<ModemVerbWords> DefineModemVerbArgs(CLI::App& verb, ModemVerbSyntax syntax) {
    auto words = std::make_shared<ModemVerbWords>();
    if (syntax.startsFromBase) {
        words->baseGiven =
            verb.add_option("--base", words->base,
                            "The configuration whose values stand where the modem reports "
                            "none (default: the factory values)")
                ->type_name("BASE.tvs");
    } else {
        verb.add_option("FILE.tvs", words->files,
                        syntax.needsFile ? "Configuration file"
                                         : "Configuration file (factory values without one)");
    }
    verb.add_option("--port", words->ports,
                    "COM1 ... COM9, a device path, rfc2217://HOST:PORT or tcp://HOST:PORT "
                    "(default: " +
                        DefaultPort(syntax) + "); may be repeated")
        ->type_name("PORT")
        ->allow_extra_args(false);
    words->portsFromGiven =
        verb.add_option("--ports-from", words->portsFrom,
                        "A file of ports, one a line (as --port takes them; '#' starts a comment)")
            ->type_name("LIST");
    words->transcriptGiven =
        verb.add_option("--transcript", words->transcript,
                        "Record every byte written and read, with its time, into LOG; with "
                        "several ports, one log each (run.log gives run-COM2.log, ...)")
            ->type_name("LOG");
    if (syntax.takesSave) {
        words->saveGiven = verb.add_option("--save", words->save,
                                           "Save the configuration read into OUT.tvs; with '-', "
                                           "print it on standard output and the messages on "
                                           "standard error")
                               ->type_name("OUT.tvs");
        words->saveDirGiven = verb.add_option("--save-dir", words->saveDir,
                                              "Save each port's configuration into DIR/<port>.tvs")
                                  ->type_name("DIR");
    }
    if (syntax.takesBatch) {
        words->sheetGiven = verb.add_option("--sheet", words->sheet,
                                            "A provisioning sheet: one port a row, and each row's "
                                            "own values for FILE's keys")
                                ->type_name("SHEET.csv");
    }
    if (syntax.takesCheck) {
        const std::string what = syntax.audits ? "The check is what this verb does, so --check "
                                                 "alone changes nothing"
                                               : "After the write, read back what the modem "
                                                 "reports and compare it";
        verb.add_flag("--check{plain}", words->check,
                      what +
                          "; with =strict, a port whose settings could not all be checked "
                          "fails too")
            ->option_text("[=strict]");
    }
    if (syntax.takesBatch) {
        words->reportGiven = verb.add_option("--report", words->report,
                                             "Append a row per port and try to this report")
                                 ->type_name("REPORT.csv");
        words->resumeGiven =
            verb.add_option(
                    "--resume", words->resume,
                    syntax.audits
                        ? "Leave out the ports whose latest row in this report is a check that "
                          "passed with the same configuration"
                        : "Leave out the ports whose latest row in this report is a write that "
                          "succeeded with the same configuration")
                ->type_name("REPORT.csv");
        words->retriesGiven =
            verb.add_option("--retries", words->retries,
                            "Try a port again, 2 s later, after a failure another try may cure, "
                            "at most N times (default: 0)")
                ->type_name("N")
                ->check(WholeNumberUpTo("--retries", kMostRetries));
    }
    verb.add_flag("--quiet", words->quiet, "Print only the closing messages");
    verb.add_flag("--json", words->json, "Print one JSON document instead of the messages");
    return words;
}

std::optional<std::string> CheckModemVerbArgs(const ModemVerbWords& words, ModemVerbSyntax syntax,
                                              ModemVerbArgs& parsed) {
    if (words.files.size() > 1) {
        return "more than one file given";
    }
    if (!words.files.empty()) {
        parsed.file = words.files.front();
    }
    if (syntax.startsFromBase) {
        if (auto problem = CheckFileOption(words.baseGiven, words.base, "--base", parsed.file)) {
            return problem;
        }
    }
    if (auto problem = CheckPorts(words, parsed)) {
        return problem;
    }
    parsed.transcript = Given(words.transcriptGiven, words.transcript);
    if (parsed.transcript && parsed.transcript->empty()) {
        return "--transcript needs a file name";
    }
    if (auto problem = CheckSaving(words, parsed)) {
        return problem;
    }
    parsed.quiet = words.quiet;
    parsed.json = words.json;
    if (!words.check.empty() && words.check != "plain" && words.check != "strict") {
        return "--check takes no value but 'strict', not '" + words.check + "'";
    }
    parsed.check = !words.check.empty() || syntax.audits;
    parsed.strictCheck = words.check == "strict";
    if (auto problem = CheckBatch(words, parsed)) {
        return problem;
    }
    if (syntax.needsFile && !parsed.file && !parsed.sheet) {
        return "no configuration file given";
    }
    if (syntax.startsFromBase && !parsed.save && !parsed.saveDir) {
        return "nowhere to save: give --save OUT.tvs, or --save-dir DIR";
    }
    return std::nullopt;
}

VerbRunner DefineModemVerb(CLI::App& verb, ModemVerbSyntax syntax,
                           std::function<int(const ModemVerbArgs&, CliStreams)> run) {
    auto words = DefineModemVerbArgs(verb, syntax);
    return [words, syntax, run = std::move(run)](CliStreams streams) {
        ModemVerbArgs parsed;
        if (const auto problem = CheckModemVerbArgs(*words, syntax, parsed)) {
            return UsageError(streams, *problem);
        }
        return run(parsed, streams);
    };
}

}  // namespace telvar::cli
