#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli_verb.h"
#include "link/modem_seams.h"
#include "pages/configuration.h"
#include "provisioning/console_port_option.h"
#include "provisioning/port_list.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace telvar::cli {

// The file name that stands for standard output: "--save -".
inline constexpr std::string_view kStandardOutputName = "-";

// The most times --retries lets a port be tried again.
inline constexpr int kMostRetries = 100;

// The arguments of the verbs that talk to a modem: [FILE.tvs] [--port PORT]...
// [--ports-from LIST] [--transcript LOG] [--quiet] [--json], for write and check
// [--sheet SHEET.csv] [--check[=strict]] [--report REPORT.csv] [--resume REPORT.csv]
// [--retries N], and for readback and read [--save OUT.tvs | --save-dir DIR].
struct ModemVerbArgs {
    std::optional<std::string> file;
    // The provisioning sheet that names the ports and their configurations instead.
    std::optional<std::string> sheet;
    std::optional<std::string> report;
    std::optional<std::string> resume;
    int retries = 0;
    // Every port named, --port's first, then the list's.
    std::vector<NamedPort> ports;
    // The port when exactly one was named.
    std::optional<PortName> port;
    std::optional<std::string> transcript;
    std::optional<std::string> save;
    std::optional<std::string> saveDir;
    bool quiet = false;
    bool json = false;
    bool check = false;
    // With --check=strict a port whose settings could not all be checked fails too.
    bool strictCheck = false;
};

// Which of the arguments a verb takes: write, readback and check need a file (verify runs on the
// defaults without one, write and check on a sheet whose rows name theirs); readback and read
// save; write and check take --check; write and check run batches from a sheet, with a report,
// resuming and retrying.
struct ModemVerbSyntax {
    bool needsFile;
    bool takesSave;
    bool takesCheck = false;
    bool takesBatch = false;
    // read: the configuration to start from comes with --base instead of as FILE, and the
    // result must be saved.
    bool startsFromBase = false;
    // check: the verb is itself a check, so that --check alone changes nothing and only
    // --check=strict does.
    bool audits = false;
};

inline constexpr ModemVerbSyntax kVerifySyntax{.needsFile = false, .takesSave = false};
inline constexpr ModemVerbSyntax kWriteSyntax{
    .needsFile = true, .takesSave = false, .takesCheck = true, .takesBatch = true};
inline constexpr ModemVerbSyntax kReadBackSyntax{.needsFile = true, .takesSave = true};
inline constexpr ModemVerbSyntax kReadSyntax{
    .needsFile = false, .takesSave = true, .startsFromBase = true};
inline constexpr ModemVerbSyntax kCheckSyntax{
    .needsFile = true, .takesSave = false, .takesCheck = true, .takesBatch = true, .audits = true};

// What the definition of a modem verb parses, before it is checked.
struct ModemVerbWords {
    std::vector<std::string> files;
    std::vector<std::string> ports;
    std::string portsFrom;
    std::string transcript;
    std::string save;
    std::string saveDir;
    bool quiet = false;
    bool json = false;
    std::string check;  // "plain" for --check alone, else the value given
    std::string base;
    std::string sheet;
    std::string report;
    std::string resume;
    std::string retries;
    CLI::Option* sheetGiven = nullptr;
    CLI::Option* reportGiven = nullptr;
    CLI::Option* resumeGiven = nullptr;
    CLI::Option* retriesGiven = nullptr;
    CLI::Option* portsFromGiven = nullptr;
    CLI::Option* transcriptGiven = nullptr;
    CLI::Option* saveGiven = nullptr;
    CLI::Option* saveDirGiven = nullptr;
    CLI::Option* baseGiven = nullptr;
};

// Adds the verb's file and options to its definition.
std::shared_ptr<ModemVerbWords> DefineModemVerbArgs(CLI::App& verb, ModemVerbSyntax syntax);

// Fills args from what was parsed; the problem to report, or nothing.
std::optional<std::string> CheckModemVerbArgs(const ModemVerbWords& words, ModemVerbSyntax syntax,
                                              ModemVerbArgs& parsed);

// Loads a modem verb's file as the wizard's Open does; a missing file, or a folder, is refused.
bool LoadModemVerbFile(Configuration& configuration, const std::string& file, std::ostream& err);

// A modem verb's definition: its arguments, and a runner that checks them (a usage error exits
// with 2) before run takes them.
VerbRunner DefineModemVerb(CLI::App& verb, ModemVerbSyntax syntax,
                           std::function<int(const ModemVerbArgs&, CliStreams)> run);

}  // namespace telvar::cli
